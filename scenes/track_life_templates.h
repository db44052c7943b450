// The life of the track, as the segment templates and the pool see it: the pool templates of the
// collectibles, pickups, mystery box, biker and effects, and the pieces a segment builder adds
// (environment trigger volumes, scenery, the biker on a biker marker).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

class GameObject;
class ObjectPool;
class SplineComputer;
struct TrackLifeContent;

// Templates "Coin", "CoinBag", "MysteryBox", "Biker", "Float", "Magnet", "Speed" and one per effect of
// the content. The builders copy what they need, so `c` need not outlive the pool.
void RegisterTrackLifeTemplates(ObjectPool& pool, const TrackLifeContent& c);

// A trigger volume reporting `event` (an EnvironmentEvent name) when the rider's environment sensor
// enters it; `centre` and `size` in the segment root's local space. An unknown name adds nothing.
GameObject* AddEnvironmentTrigger(GameObject& segmentRoot, const std::string& event, Vec2 centre, Vec2 size);

// The sceneries a segment template may name.
inline constexpr std::array<std::string_view, 3> SCENERY_NAMES{"Forest", "Village", "Platform"};

// The look beside the path: "Forest" (trees), "Village" (houses) or "Platform" (a deck under the
// path), standing on the ground given by the path's local points. Empty adds nothing.
void AddScenery(GameObject& segmentRoot, const std::string& scenery, const std::vector<Vec2>& groundPoints);

// Gives a biker spawner marker its projection cache and its biker, who rides `path` from the marker
// when the activator reaches it. Without content the default look is used.
void ConfigureBikerMarker(GameObject& marker, SplineComputer* path, const TrackLifeContent* c = nullptr);

// Builds the track's objects: the scene's initial terrain and every segment template of the pool, with
// their paths, terrain colliders, junctions, entry triggers, gaps and element spawners.
#pragma once

#include <vector>

#include "platform/core/math.h"

class GameObject;
class ObjectPool;
class Scene;
class SplineComputer;
struct GameContent;
struct SegmentTemplate;

namespace track_templates {

// Height of the path at local x, interpolated from its points (for placing things on it).
float PathHeight(const std::vector<Vec2>& points, float x);

// Lays a ridable path on `object`: its computer, its terrain collider (layer "Segment") and its look.
SplineComputer& AddPath(GameObject& object, const std::vector<Vec2>& points);

// The start of the track (not pooled, never despawned). Returns its root.
GameObject& BuildInitialTerrain(Scene& scene, GameObject* parent, float fromX, float toX);

// One segment template on a fresh root (the pool names the root after the template).
void BuildSegment(GameObject& root, const SegmentTemplate& segment, const GameContent& content);

// Rocks and the other element templates the spawners put out.
void RegisterElementTemplates(ObjectPool& pool);
void RegisterSegmentTemplates(ObjectPool& pool, const GameContent& content);

}  // namespace track_templates

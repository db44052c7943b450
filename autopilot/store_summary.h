// The store's part of the headless summary: funds, what is owned and worn, upgrade levels,
// consumable counts, and how long each powerup lasts at its level.
#pragma once

#include <nlohmann/json.hpp>

class Engine;
class Scene;

void WriteStoreSummary(Engine& engine, Scene& scene, nlohmann::json& summary);

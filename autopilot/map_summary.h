// The summary's `map`: where the marker stands, the last unlocked level, every playable level's state,
// stars and fresh mark, and every blocker's state.
#pragma once

#include <nlohmann/json.hpp>

class LevelMapPackage;
class WorldVariableStore;
struct MapConfig;

// `stars` is the world variable "Stars" as it stands.
nlohmann::json MapSummary(const LevelMapPackage& package, const MapConfig& map, const WorldVariableStore& variables);

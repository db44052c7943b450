// The run scene "Game": the rider with every component she carries, the track and its pool, the follow
// camera, the interface, and the run graph that moves the run through its states.
#pragma once

class Engine;
class Scene;
struct GameContent;

namespace game_scene {

constexpr const char* NAME = "Game";

// Configures the world variables and registers "Game"; `content` must outlive the engine.
void Register(Engine& engine, const GameContent& content);
// Builds the scene's objects (what the registered builder runs).
void Build(Scene& scene, const GameContent& content);

}  // namespace game_scene

// Adds the missions to the run scene: the mission system on the rider's data, the environment event
// tracker its goals count on, the in-run mission list and the completion notification.
#pragma once

class MissionSystem;
struct GameSceneParts;
struct MissionContent;

// Call while the scene is being built, after the interface (the Canvas) and before the run graph, which
// binds parts.missions. `content` must outlive the scene. Sets parts.missions and returns it.
MissionSystem* BuildMissions(GameSceneParts& parts, const MissionContent& content);

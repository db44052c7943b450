// The run scene's sky: the sun-and-moon rig turning far from the track with its seven time triggers,
// the ambience that blends the render colours by the phase of the day, and the sun, moon and
// scrolling background layers drawn relative to the camera.
#pragma once

class AmbientHandler;
struct GameSceneParts;
struct SkyContent;

// Call after the rider is built (the layers read her follower). Returns the ambience handler.
AmbientHandler* BuildSky(GameSceneParts& parts, const SkyContent& sky);

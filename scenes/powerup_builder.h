// The run scene's powerups: the effects on the rider (magnet, float, boost tuning), the controller
// that runs them, and the heads-up timers under the interface canvas.
#pragma once

class PowerupController;
struct GameSceneParts;
struct PowerupContent;

// Call after the rider and the interface (the "Canvas") are built. The run graph runs SetupPowerups
// with the returned controller at the start of a run. Null without a rider.
PowerupController* BuildPowerups(GameSceneParts& parts, const PowerupContent& c);

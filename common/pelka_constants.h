// The one table of message types, world-variable names and preference keys shared across the game.
#pragma once

// Holds compile-time strings only, so code that sends, looks up or stores under one of them shares
// a single spelling. The text is what counts at run time, not the member name, and the two can
// differ: HIDE_TRICK is "HideTrickDisplay".
struct PelkaConstants {
  static constexpr const char* SPAWN_SEGMENT = "SpawnSegment";
  static constexpr const char* DESPAWN_SEGMENT = "DespawnSegment";
  static constexpr const char* OBSTACLE_COLLISION = "ObstacleCollision";
  static constexpr const char* POWERUP_ACTIVATED = "PowerupActivated";
  static constexpr const char* POWERUP_DEACTIVATED = "PowerupDeactivated";
  static constexpr const char* MAGNET_ACTIVATED = "MagnetActivated";
  static constexpr const char* MAGNET_DEACTIVATED = "MagnetDeactivated";
  static constexpr const char* MISSION_NOTIF = "missionNotification";
  static constexpr const char* REQUEST_MISSION_DETAILS = "RequestMissionDetails";
  static constexpr const char* CHECK_MISSION_STATUS = "CheckMissionStatus";
  static constexpr const char* SEND_MISSION_DETAILS = "SendMissionDetails";
  static constexpr const char* DISPLAY_TRICK = "DisplayTrick";
  static constexpr const char* HIDE_TRICK = "HideTrickDisplay";
  static constexpr const char* GLOBAL_TRICK = "GlobalTrick";
  static constexpr const char* GLOBAL_JUMP = "GlobalJump";
  // TimeEventFrom reads this message's data as an enum value, a number from 0 to 6, or a phase
  // name.
  static constexpr const char* TIME_CHANGED = "TimeChanged";
  static constexpr const char* WORLD_SCORE = "Score";
  static constexpr const char* WORLD_DISTANCE = "Distance";
  static constexpr const char* WORLD_ACCUMULATED_DISTANCE = "AccumulatedDistance";
  // A preference key: with a different text, a value saved under the old one is no longer found.
  static constexpr const char* PREFS_LEVEL = "CurrentLevel";
  // EnvironmentEventData builds the data for this message.
  static constexpr const char* ENVIRONMENT_TRIGGER = "env";
  static constexpr const char* FALL_GAP = "fg";
  static constexpr const char* REVERT_OFFSET = "ro";
};

struct PickableConstants {
  static constexpr const char* SPAWN_MYSTERY_BOX = "SpawnMysteryBox";
  static constexpr const char* PENDING_MYSTERY_BOX = "PendingMysteryBox";
};

// Names of the run blackboard's track variables.
#pragma once

// Holds compile-time string keys and needs no instance. Each text must match the variable's name
// on the blackboard, so renaming one side alone breaks the lookup.
struct TrackVariables {
  static constexpr const char* SEGMENT_PREFABS = "segmentPrefabs";
  static constexpr const char* TUTORIAL_SEGMENTS = "tutorialSegments";
  static constexpr const char* DEFAULT_SPLINE_TRANSFORM = "defaultSplineTransform";
  static constexpr const char* DEFAULT_SPLINE_COMPUTER = "defaultSplineComputer";
  static constexpr const char* DEFAULT_NODE_CONNECTIONS_HANDLER = "defaultNodeConnectionsHandler";
  // The text ends in Transform, which the constant's name leaves out.
  static constexpr const char* SPAWNED_SEGMENTS = "spawnedSegmentsTransform";
};

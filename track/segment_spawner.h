// Lays segments at the end of the track: draws a template (or takes the tutorial's next), places it so
// its path starts where the newest path ends, and joins the two paths through the junction.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class Blackboard;
class NodeConnectionsHandler;
class SegmentController;
class SplineComputer;
class SplineNode;
struct Message;

class SegmentSpawner : public Component {
 public:
  // Random draws that may fail in a row before the spawner gives up on this request.
  static constexpr int MAX_DRAWS = 32;

  Blackboard* blackboard = nullptr;
  int segmentPrefabsCount = 0;
  bool spawnedOnce = false;
  std::string segmentName;
  float splineYOffset = 0;
  GameObject* splineTrans = nullptr;
  SegmentController* segmentCtrler = nullptr;
  SplineComputer* splineComp = nullptr;
  SplineComputer* childSplineComp = nullptr;
  Vec3 lastPtPos{};
  NodeConnectionsHandler* nodeConnectionsHandler = nullptr;
  SplineNode* node = nullptr;
  // Segments laid since the spawner started.
  int segmentsLaid = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SpawnSegment(const Message& message);
  void SpawnSpecificSegmenet(int index);
  void UpdateNodePosition();

 private:
  // Lays `templateName`, or a random draw when it is null. False when the pool gave nothing.
  bool Lay(const std::string* templateName);
  const std::vector<std::string>* Templates(const char* variable) const;
  SplineComputer* EndPath(SegmentController* controller, GameObject* root, SplineComputer* rootPath);
};

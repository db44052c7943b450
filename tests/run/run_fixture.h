// Shared fixture of the run tests: an engine with one empty scene, and a host that runs one task.
#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/graph_builder.h"
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_point.h"

class RunFixture : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  RunFixture() {
    engine.scenes().Register("T", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("T");
  }

  GameObject& Make(const char* name, GameObject* parent = nullptr) { return scene->CreateObject(name, parent); }

  // A path through the given world points on its own object.
  SplineComputer* MakePath(const std::vector<Vec3>& positions, const char* name = "path") {
    GameObject& o = Make(name);
    auto* path = o.AddComponent<SplineComputer>();
    std::vector<SplinePoint> pts;
    for (Vec3 p : positions) pts.emplace_back(p);
    path->SetPoints(pts);
    return path;
  }

  // A host whose graph is the one task; the task is returned for its parameters to be set.
  template <class T>
  T* MakeTask(BehaviourGraphHost*& host) {
    host = Make("graph").AddComponent<BehaviourGraphHost>();
    T* task = nullptr;
    host->SetGraph(GraphBuilder::ActionInto<T>(task));
    host->StopGraph();
    return task;
  }

  // Runs the host's graph once from the start (one tick).
  static void RunOnce(BehaviourGraphHost& host) {
    host.Restart();
    host.Tick();
  }

  void Steps(int n, float dt = FRAME) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }

  Engine engine;
  Scene* scene = nullptr;
};

// Shared fixture of the track and powerup tests: an engine with one empty scene, helpers to build
// objects, a pool, physics movers and message recorders.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/pool/object_pool.h"

class TrackFixture : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  TrackFixture() {
    engine.scenes().Register("T", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("T");
  }

  GameObject& Make(const std::string& name, GameObject* parent = nullptr, Vec3 at = {}) {
    GameObject& o = scene->CreateObject(name, parent);
    o.transform().SetLocalPosition(at);
    return o;
  }

  ObjectPool& Pool() {
    if (!pool) pool = Make("Pool").AddComponent<ObjectPool>();
    return *pool;
  }

  // An object with a kinematic body and a small trigger, on `layer`, that tests move by hand.
  GameObject& Mover(const std::string& name, int layer, Vec3 at, Vec2 size = {0.5f, 0.5f}) {
    scene->BeginBuild();
    GameObject& o = Make(name, nullptr, at);
    o.SetLayer(layer);
    auto* body = o.AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->SetGravityScale(0);
    o.AddComponent<BoxCollider>(size)->SetTrigger(true);
    scene->EndBuild();
    return o;
  }

  // Every message of `type` seen from now on, as (sender, data text).
  struct Received {
    const void* sender;
    std::string text;
  };
  std::vector<Received>& Record(const std::string& type) {
    auto& list = recorded.emplace_back();
    list.type = type;
    std::vector<Received>* out = &list.messages;
    engine.messageBus().Listen(type, this, [out](const Message& m) { out->push_back({m.sender, m.data.Text()}); });
    return list.messages;
  }

  void Steps(int n, float dt = FRAME) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  // Runs frames until `seconds` of game time have passed since the call.
  void RunFor(double seconds) {
    double end = engine.time().time() + seconds - 1e-6;
    while (engine.time().time() < end) engine.Step(FRAME);
  }

  struct Recording {
    std::string type;
    std::vector<Received> messages;
  };

  // Declared first so it outlives the engine, whose teardown may still deliver messages.
  std::deque<Recording> recorded;
  Engine engine;
  Scene* scene = nullptr;
  ObjectPool* pool = nullptr;
};

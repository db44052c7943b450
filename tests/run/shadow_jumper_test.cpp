#include "run/shadow_jumper.h"

#include <gtest/gtest.h>

#include "common/pelka_layers.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_layers.h"
#include "run_fixture.h"

namespace {

class ShadowJumperTest : public RunFixture {
 protected:
  static constexpr Vec3 SHADOW_HOME{0.2f, 0.02f, 0.2f};

  ShadowJumperTest() {
    scene->BeginBuild();
    // Flat from 0 to 10, up to a crest at 20, down to 30; then a gap; then flat again from 40.
    MakeGround({{0, 0}, {10, 0}, {20, 4}, {30, -4}});
    MakeGround({{40, -4}, {60, -4}});
    rider = &Make("pelka");
    GameObject& shadowObject = Make("shadow", rider);
    shadowObject.transform().SetLocalPosition(SHADOW_HOME);
    shadow = shadowObject.AddComponent<ShadowJumper>();
    scene->EndBuild();
    Steps(1, Time::DEFAULT_FIXED_STEP);
  }

  void MakeGround(const std::vector<Vec2>& points) {
    GameObject& o = Make("ground");
    o.SetLayer(PelkaLayers::SEGMENT);
    o.AddComponent<MeshCollider>(points);
  }

  // Jumps at `from`, flies to `to` and lets one physics step pass.
  void Fly(Vec3 from, Vec3 to) {
    rider->transform().SetPosition(from);
    shadow->OnPlayerJump(true);
    rider->transform().SetPosition(to);
    Steps(1, Time::DEFAULT_FIXED_STEP);
  }

  Vec3 ShadowAt() const { return shadow->transform().position(); }
  float ShadowScale() const { return shadow->transform().localScale().x; }
  float ShadowTilt() const {
    float z = shadow->transform().eulerAngles().z;
    return z > 180 ? z - 360 : z;
  }

  GameObject* rider = nullptr;
  ShadowJumper* shadow = nullptr;
};

TEST_F(ShadowJumperTest, LiesOnTheGroundBelowHerAlongItsSlope) {
  struct Case {
    const char* where;
    Vec3 from, to;
    float groundY;
    float tilt;  // degrees
  };
  // After the crest she comes down lower than she took off: the shadow is on the slope below her,
  // not at her take-off height or above it.
  const Case cases[] = {
      {"flat", {3, 0, 0}, {5, 2.5f, 0}, 0, 0},
      {"uphill", {8, 0, 0}, {15, 3, 0}, 2, 21.8f},
      {"past the crest", {20, 4, 0}, {26, 1, 0}, -0.8f, -38.66f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Fly(c.from, c.to);
    EXPECT_NEAR(ShadowAt().x, c.to.x, 1e-3f);
    EXPECT_NEAR(ShadowAt().y, c.groundY + ShadowJumper::LIFT, 0.01f);
    EXPECT_NEAR(ShadowTilt(), c.tilt, 0.2f);
    EXPECT_NEAR(ShadowScale(), ShadowJumper::ScaleAt(c.to.y - c.groundY), 1e-4f);
    shadow->OnPlayerJump(false);
  }
}

TEST_F(ShadowJumperTest, HigherFlightGivesASmallerShadowAndAGapNone) {
  EXPECT_FLOAT_EQ(ShadowJumper::ScaleAt(0), 1);
  EXPECT_LT(ShadowJumper::ScaleAt(4), ShadowJumper::ScaleAt(1));
  EXPECT_FLOAT_EQ(ShadowJumper::ScaleAt(100), ShadowJumper::MIN_SCALE);
  Fly({30, -4, 0}, {35, -3, 0});
  EXPECT_FLOAT_EQ(ShadowScale(), 0) << "nothing below her over the gap";
}

TEST_F(ShadowJumperTest, LandingPutsTheShadowBackUnderHer) {
  Fly({20, 4, 0}, {26, 1, 0});
  shadow->OnPlayerJump(false);
  EXPECT_EQ(shadow->transform().localPosition(), SHADOW_HOME);
  EXPECT_FLOAT_EQ(ShadowScale(), 1);
  rider->transform().SetPosition({5, 4, 0});
  Steps(1, Time::DEFAULT_FIXED_STEP);
  EXPECT_EQ(shadow->transform().localPosition(), SHADOW_HOME) << "no jump, no movement";
}

}  // namespace

#include "run/shadow_jumper.h"

#include <gtest/gtest.h>

#include "run_fixture.h"

namespace {

class ShadowJumperTest : public RunFixture {
 protected:
  static constexpr Vec3 SHADOW_HOME{0.2f, -0.5f, 1};

  ShadowJumperTest() {
    rider = &Make("pelka");
    GameObject& shadowObject = Make("shadow", rider);
    shadowObject.transform().SetLocalPosition(SHADOW_HOME);
    shadow = shadowObject.AddComponent<ShadowJumper>();
  }

  void PhysicsStep() { Steps(1, Time::DEFAULT_FIXED_STEP); }
  Vec3 ShadowLocal() const { return shadow->transform().localPosition(); }

  GameObject* rider = nullptr;
  ShadowJumper* shadow = nullptr;
};

TEST_F(ShadowJumperTest, DropsThreeUnitsPerUnitOfRiseInHundredths) {
  struct Case {
    float rise;
    float height;
  };
  // The middle three land on a half hundredth and go to the even neighbour.
  const Case cases[] = {{1, -3}, {0.25f, -0.75f}, {0.5f / 300, 0}, {4.5f / 300, -0.04f}, {12.5f / 300, -0.12f},
                        {-0.1f, 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rise);
    rider->transform().SetPosition({3, 0, 0});
    shadow->OnPlayerJump(true);
    rider->transform().SetPosition({5, c.rise, 0});
    PhysicsStep();
    EXPECT_FLOAT_EQ(ShadowLocal().x, SHADOW_HOME.x);
    EXPECT_FLOAT_EQ(ShadowLocal().z, SHADOW_HOME.z);
    EXPECT_NEAR(ShadowLocal().y, c.height, 1e-6f);
    shadow->OnPlayerJump(false);
  }
}

TEST_F(ShadowJumperTest, LandingPutsTheShadowBack) {
  shadow->OnPlayerJump(true);
  rider->transform().SetPosition({0, 2, 0});
  PhysicsStep();
  shadow->OnPlayerJump(false);
  EXPECT_EQ(ShadowLocal(), SHADOW_HOME);
  rider->transform().SetPosition({0, 4, 0});
  PhysicsStep();
  EXPECT_EQ(ShadowLocal(), SHADOW_HOME) << "no jump, no movement";
}

}  // namespace

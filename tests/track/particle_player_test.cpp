/*
 * Checks where and when a pooled effect appears when it is started directly, after a delay, by
 * becoming visible or by a behaviour graph task. The fixture registers one effect, "Spark", with a
 * lifetime of 0.5 s, after which it returns to the pool; the tests read the pool's count and the
 * parent and pose of the live object. Game time moves only through Steps and RunFor, so checks
 * with neither between them see the same moment.
 */
#include "track/particle_player.h"

#include <gtest/gtest.h>

#include "platform/flow/behaviour_graph.h"
#include "platform/flow/graph_builder.h"
#include "track/on_render_trigger.h"
#include "track/particle_effect.h"
#include "track/particle_player_controller.h"
#include "track_fixture.h"

namespace {

class ParticlePlayerTest : public TrackFixture {
 protected:
  ParticlePlayerTest() {
    Pool().RegisterTemplate("Spark", ObjectPool::RootBuilder([](GameObject& root) {
                              root.AddComponent<ParticleEffect>()->lifetime = 0.5f;
                            }));
  }

  // Returns the first active match in the scene's object order, or null, so a test that looks for
  // a newer effect must first put the older one back in the pool.
  GameObject* LastSpark() const {
    for (const auto& o : scene->objects())
      if (o->name() == "Spark" && o->activeInHierarchy()) return o.get();
    return nullptr;
  }
};

TEST_F(ParticlePlayerTest, PlaysUnderTheContainerAtOnceOrLaterTurned) {
  GameObject& container = Make("vfx", nullptr, {5, 1, 0});
  auto* player = Make("player", nullptr, {9, 9, 0}).AddComponent<ParticlePlayer>();
  player->vfxContainer = &container;
  player->PlayParticle("Spark");
  GameObject* spark = LastSpark();
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->parent(), &container);
  EXPECT_EQ(spark->transform().position(), (Vec3{5, 1, 0}));
  EXPECT_EQ(spark->transform().rotation(), Quat{});
  Steps(40);  // the effect's 0.5 s are over: back in the pool
  EXPECT_EQ(Pool().SpawnedCount("Spark"), 0);

  player->PlayParticle("Spark", 0.3f);
  // The two waits straddle the 0.3 s delay: nothing at 0.25 s, one effect at 0.35 s, still well
  // inside its lifetime.
  RunFor(0.25);
  EXPECT_EQ(Pool().SpawnedCount("Spark"), 0);
  RunFor(0.1);
  ASSERT_EQ(Pool().SpawnedCount("Spark"), 1);
  Vec3 e = LastSpark()->transform().eulerAngles();
  EXPECT_NEAR(e.x, 270, 1e-3);  // -90 about x
}

TEST_F(ParticlePlayerTest, APooledPlayerUsesItsPresentParent) {
  Pool().RegisterTemplate("Coin",
                          ObjectPool::RootBuilder([](GameObject& root) { root.AddComponent<ParticlePlayer>(); }));
  GameObject& first = Make("first", nullptr, {1, 0, 0});
  GameObject& second = Make("second", nullptr, {2, 0, 0});
  GameObject* coin = Pool().Spawn("Coin", {}, {}, &first);
  coin->GetComponent<ParticlePlayer>()->PlayParticle("Spark");
  EXPECT_EQ(LastSpark()->parent(), &first);
  Pool().Despawn(*coin);
  // With the old effect inactive, LastSpark finds the new one; a parent remembered from the first
  // spawn would show up as first instead of second.
  Pool().Despawn(*LastSpark());
  coin = Pool().Spawn("Coin", {}, {}, &second);
  coin->GetComponent<ParticlePlayer>()->PlayParticle("Spark");
  EXPECT_EQ(LastSpark()->parent(), &second);
}

TEST_F(ParticlePlayerTest, RenderTriggerPlaysOncePerAppearance) {
  Pool().RegisterTemplate("Box", ObjectPool::RootBuilder([](GameObject& root) {
                            auto* trigger = root.AddComponent<OnRenderTrigger>();
                            trigger->particlePlayer = root.AddComponent<ParticlePlayer>();
                            trigger->particleName = "Spark";
                          }));
  GameObject& marker = Make("marker");
  GameObject* box = Pool().Spawn("Box", {}, {}, &marker);
  EXPECT_EQ(Pool().SpawnedCount("Spark"), 1);
  auto* trigger = box->GetComponent<OnRenderTrigger>();
  trigger->OnBecameVisible();  // the frontend sees it too: still one
  EXPECT_EQ(Pool().SpawnedCount("Spark"), 1);
  trigger->OnBecameInvisible();
  // Becoming invisible re-arms the trigger. No frame has run since the first effect, so both are
  // live and the count adds up to 2.
  trigger->OnBecameVisible();
  EXPECT_EQ(Pool().SpawnedCount("Spark"), 2);
}

TEST_F(ParticlePlayerTest, ControllerTaskSpawnsAndFinishesOrFailsWithoutContainer) {
  GameObject& container = Make("vfx", nullptr, {3, 0, 0});
  auto* host = Make("graph").AddComponent<BehaviourGraphHost>();
  ParticlePlayerController* task = nullptr;
  host->SetGraph(GraphBuilder::ActionInto<ParticlePlayerController>(task));
  // Stopped so that the task can be filled in first; the listener is added after the stop, so
  // results holds just the two restarts below.
  host->StopGraph();
  std::vector<bool> results;
  host->onGraphFinished.Add([&](bool ok) { results.push_back(ok); });
  task->particleName = std::string("Spark");
  host->Restart();
  host->Tick();
  EXPECT_EQ(Pool().SpawnedCount("Spark"), 0);
  task->vfxContainer = &container;
  host->Restart();
  host->Tick();
  EXPECT_EQ(Pool().SpawnedCount("Spark"), 1);
  EXPECT_EQ(LastSpark()->parent(), &container);
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

}  // namespace

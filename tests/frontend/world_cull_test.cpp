// The world's collection keeps what it learnt of each shape from frame to frame; whatever changes a
// shape's place, reach or standing must show in the next picture.
#include <functional>

#include <gtest/gtest.h>

#include "offscreen_fixture.h"

namespace {

class WorldCullTest : public OffscreenFixture {
 public:
  using OffscreenFixture::engine;
  using OffscreenFixture::Render;

 protected:
  // A camera on the origin and a rock under a holder, `at` from it.
  void Build(Vec3 at) {
    scene->BeginBuild();
    MakeCamera({0, 0}, 6);
    holder = &scene->CreateObject("holder");
    shape = &scene->CreateObject("shape", holder);
    shape->transform().SetLocalPosition(at);
    look = shape->AddComponent<ShapeRenderer>();
    look->kind = ShapeKind::Rock;
    look->size = {2, 2};
    scene->EndBuild();
    engine.Step(1 / 60.0f);
  }

  // Pixels the shape changes in this frame's picture: drawn with it, then without it.
  int ShapePixels() {
    Render();
    std::vector<unsigned char> with = pixels;
    ShapeKind kind = look->kind;
    look->kind = ShapeKind::None;
    Render();
    look->kind = kind;
    int changed = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
      changed += (pixels[i] != with[i] || pixels[i + 1] != with[i + 1] || pixels[i + 2] != with[i + 2]) ? 1 : 0;
    return changed;
  }

  GameObject* holder = nullptr;
  GameObject* shape = nullptr;
  ShapeRenderer* look = nullptr;
};

struct Change {
  const char* name;
  Vec3 start;
  std::function<void(WorldCullTest&, GameObject& holder, GameObject& shape, ShapeRenderer& look)> apply;
  bool drawnAfter;
};

class WorldCullChanges : public WorldCullTest, public ::testing::WithParamInterface<Change> {};

TEST_P(WorldCullChanges, TheNextPictureShowsTheChange) {
  const Change& change = GetParam();
  Build(change.start);
  // Two frames, so the shape is known (culled or drawn) before it changes.
  Render();
  Render();
  change.apply(*this, *holder, *shape, *look);
  EXPECT_EQ(ShapePixels() > 100, change.drawnAfter);
}

const Vec3 FAR_OFF{40, 0, 0};
const Vec3 IN_VIEW{0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    KeptBetweenFrames, WorldCullChanges,
    ::testing::Values(
        Change{"Unchanged", FAR_OFF, [](auto&, auto&, auto&, auto&) {}, false},
        Change{"MovedIntoView", FAR_OFF, [](auto&, auto&, GameObject& s, auto&) { s.transform().SetPosition({}); },
               true},
        Change{"ItsHolderMovedIntoView", FAR_OFF,
               [](auto&, GameObject& h, auto&, auto&) { h.transform().SetPosition({-40, 0, 0}); }, true},
        Change{"GrownToReachTheView", FAR_OFF, [](auto&, auto&, auto&, ShapeRenderer& l) { l.size = {70, 70}; },
               true},
        Change{"ScaledToReachTheView", FAR_OFF,
               [](auto&, auto&, GameObject& s, auto&) { s.transform().SetLocalScale({35, 35, 1}); }, true},
        Change{"SwitchedOffMovedAndOn", FAR_OFF,
               [](auto&, auto&, GameObject& s, auto&) {
                 s.SetActive(false);
                 s.transform().SetPosition({});
                 s.SetActive(true);
               },
               true},
        Change{"MovedOutOfView", IN_VIEW,
               [](auto&, auto&, GameObject& s, auto&) { s.transform().SetPosition(FAR_OFF); }, false},
        Change{"ItsHolderBecameACanvas", IN_VIEW, [](auto&, GameObject& h, auto&, auto&) { h.AddComponent<Canvas>(); },
               false},
        Change{"ItsHolderGotASwitchedOffCanvas", IN_VIEW,
               [](auto&, GameObject& h, auto&, auto&) { h.AddComponent<Canvas>()->SetEnabled(false); }, false},
        Change{"ItsHoldersSwitchedOffCanvasWent", IN_VIEW,
               [](WorldCullTest& t, GameObject& h, auto&, auto&) {
                 auto* canvas = h.AddComponent<Canvas>();
                 canvas->SetEnabled(false);
                 t.Render();
                 canvas->Destroy();
                 t.engine.Step(1 / 60.0f);
               },
               true}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(WorldCullTest, ASceneLoadedAgainIsNotTakenForTheOneBefore) {
  // The same objects built the same way, the shape far off, then in view: were the new scene taken
  // for the old one at the same address, what was kept of the old shape would hide the new one.
  Build(FAR_OFF);
  Render();
  Render();
  scene = &engine.scenes().LoadSceneNow("T");
  Build(IN_VIEW);
  EXPECT_GT(ShapePixels(), 100);
}

}  // namespace

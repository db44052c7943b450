// The map's parts that need no level profile: node numbering, icon states and their parts, the marker
// and the movers.
#include <string>

#include <gtest/gtest.h>

#include "levelmap/map_icon_property.h"
#include "levelmap/map_icon_state.h"
#include "levelmap/map_movers.h"
#include "levelmap/map_node_group.h"
#include "levelmap/your_here.h"
#include "platform/flow/fsm_state.h"
#include "platform/flow/state_machine.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_text.h"
#include "tests/ui/ui_fixture.h"
#include "ui/screen_utilities.h"

namespace {

using namespace BraceUI;

class MapPartsTest : public UiFixture {
 protected:
  // A null parent puts the object straight under the canvas. The position is local to the parent,
  // so a nested object's place in an outer object is the sum of the offsets on the way up.
  GameObject& Make(const std::string& name, GameObject* parent = nullptr, Vec2 at = {}) {
    GameObject& o = scene->CreateObject(name, parent ? parent : canvas);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    return o;
  }
};

TEST_F(MapPartsTest, NodesAreNumberedOnFromTheOffset) {
  auto* group = Make("World").AddComponent<MapNodeGroup>();
  std::vector<UiText*> labels;
  for (int i = 0; i < 3; ++i) {
    GameObject& n = Make("Node", &group->gameObject());
    auto* node = n.AddComponent<MapNode>();
    node->textMesh = n.AddComponent<UiText>();
    labels.push_back(node->textMesh);
    group->nodes.push_back(node);
  }
  // A node without a label is skipped, not a crash.
  group->nodes.push_back(Make("Bare", &group->gameObject()).AddComponent<MapNode>());
  // The bare node counts as well: three labelled nodes plus one without a label make four.
  EXPECT_EQ(group->Count(), 4);
  // A label reads the node's index plus one plus the offset. With no offset index 0 shows 1; with
  // offset 10 it shows 11 and index 2 shows 13. A second call replaces the earlier text, so
  // renumbering is repeatable.
  group->RefreshIndex();
  EXPECT_EQ(labels[0]->text(), "1");
  EXPECT_EQ(labels[2]->text(), "3");
  group->RefreshIndex(10);
  EXPECT_EQ(labels[0]->text(), "11");
  EXPECT_EQ(labels[1]->text(), "12");
  EXPECT_EQ(labels[2]->text(), "13");
}

TEST_F(MapPartsTest, TheMarkerGoesToTheIconsNodeInTheContentAndIsDrawnOnTop) {
  GameObject& content = Make("Content");
  // The offsets are chosen so that the icon's place in the content differs from its local
  // position. The icon sits at the node's origin, so in the content it is at x 0 + 120 = 120 and y
  // -500 + 40 = -460. A marker that copied the node's local position would land at y 40.
  GameObject& world = Make("World", &content, {0, -500});
  GameObject& node = Make("Node", &world, {120, 40});
  auto* icon = Make("Icon", &node).AddComponent<UiButton>();
  GameObject& markerObject = Make("Marker", &content);
  // Created after the marker, this sibling keeps the marker from being last to begin with. Without
  // it the sibling index check below would pass even if nothing reordered the children.
  Make("Later", &content);
  auto* marker = markerObject.AddComponent<YourHere>();
  markerObject.AddComponent<LastSiblingSetter>();
  auto* pin = Make("Pin", &markerObject).AddComponent<UiElement>();
  marker->elements = {pin};
  // The pin has to be inactive before the move, otherwise finding it active afterwards would not
  // show that GoToTarget brought it back.
  pin->Hide(true);
  Frames(1);
  ASSERT_FALSE(pin->gameObject().activeSelf());

  // Without a tween the callback runs before GoToTarget returns.
  bool arrived = false;
  marker->GoToTarget(*icon, false, [&] { arrived = true; });
  EXPECT_TRUE(arrived);
  EXPECT_FLOAT_EQ(markerObject.transform().localPosition().x, 120);
  EXPECT_FLOAT_EQ(markerObject.transform().localPosition().y, -460);
  EXPECT_TRUE(pin->gameObject().activeSelf());
  EXPECT_EQ(markerObject.transform().GetSiblingIndex(), content.transform().childCount() - 1);

  // Tweened, it arrives after its duration and only then calls back.
  world.transform().SetLocalPosition({0, 300, 0});
  marker->tweenDuration = 0.5f;
  arrived = false;
  marker->GoToTarget(*icon, true, [&] { arrived = true; });
  EXPECT_FALSE(arrived);
  // Half of the 0.5 s duration has passed. The checks only ask for a position strictly between
  // start and end, so they hold whatever easing curve the tween uses.
  Seconds(0.25f);
  EXPECT_FALSE(arrived);
  float halfway = markerObject.transform().localPosition().y;
  EXPECT_GT(halfway, -460);
  EXPECT_LT(halfway, 340);
  // This brings the total to 0.6 s, a little over the duration, so rounding of frame times cannot
  // leave the tween unfinished.
  Seconds(0.35f);
  EXPECT_TRUE(arrived);
  EXPECT_FLOAT_EQ(markerObject.transform().localPosition().y, 340);
}

TEST_F(MapPartsTest, TheContentMoverPlacesAtOnceOrTweens) {
  auto* move = Make("Content").AddComponent<MapMove>();
  move->time = 0.4f;
  // With a third argument the mover goes to the negated coordinates, and a duration of 0 places it
  // there without a frame being stepped: (100, 50) ends at (-100, -50).
  move->LocalMove(100, 50, 0);
  EXPECT_FLOAT_EQ(move->transform().localPosition().x, -100);
  EXPECT_FLOAT_EQ(move->transform().localPosition().y, -50);
  // The two-argument form takes its duration from the time field and goes to the coordinates as
  // given, not negated. From x -100 it travels to x 100 in 0.4 s, so after one frame it is still
  // short of the end.
  move->LocalMove(100, 50);
  Frames(1);
  EXPECT_LT(move->transform().localPosition().x, 100);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(move->transform().localPosition().x, 100);
  EXPECT_FLOAT_EQ(move->transform().localPosition().y, 50);
  // The sign is flipped for a tweened three-argument move as well, so (10, 20) ends at (-10, -20).
  // Callers must not swap the two forms without also changing the sign.
  move->LocalMove(10, 20, 0.2f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(move->transform().localPosition().x, -10);
  EXPECT_FLOAT_EQ(move->transform().localPosition().y, -20);
}

TEST_F(MapPartsTest, DragMoversFollowTheDrag) {
  auto* screenMove = Make("Screen", nullptr, {5, 5}).AddComponent<NavScreenMove>();
  // The screen takes the whole drag on both axes: 5 + 30 = 35 and 5 - 10 = -5.
  screenMove->MoveRelative({30, -10});
  EXPECT_FLOAT_EQ(screenMove->transform().localPosition().x, 35);
  EXPECT_FLOAT_EQ(screenMove->transform().localPosition().y, -5);
  auto* cameraMove = Make("Camera", nullptr, {1, 2}).AddComponent<NavCameraMove>();
  // The camera moves against the drag, at a hundredth of its length, and only sideways: x becomes
  // 1 - 250 / 100 = -1.5, while the vertical drag of 80 leaves y at 2.
  cameraMove->MoveRelative({250, 80});
  EXPECT_FLOAT_EQ(cameraMove->transform().localPosition().x, -1.5f);
  EXPECT_FLOAT_EQ(cameraMove->transform().localPosition().y, 2);
}

// Counts what a state does to it.
class CountingProperty : public MapIconProperty {
 public:
  int shows = 0, hides = 0;
  void Show() override { ++shows; }
  void Hide() override { ++hides; }
};

TEST_F(MapPartsTest, AStateLoadsAndShowsItsPartsHidesTheOthersAndStartsItsTransitions) {
  auto* state = Make("State").AddComponent<MapIconState>();
  auto* shown = Make("Shown").AddComponent<CountingProperty>();
  auto* hidden = Make("Hidden").AddComponent<CountingProperty>();
  // The null entry stands for an unfilled slot in the list; Load and Show both have to step over
  // it.
  state->shownProperties = {shown, nullptr};
  state->hiddenProperties = {hidden};
  state->levelNumber = Make("Number").AddComponent<UiText>();
  GameObject& on = Make("On");
  GameObject& off = Make("Off");
  // Each object starts in the opposite of its expected end state, so both ShowObjects and
  // HideObjects must really change something.
  on.SetActive(false);
  state->shownObjects = {&on};
  state->hiddenObjects = {&off};
  auto* fsm = Make("Transition").AddComponent<StateMachineHost>();
  // BEGIN is the one event that leads out of Idle, so finding the machine in Playing later shows
  // that PlayTransitionFSM sent it.
  fsm->AddState("Idle").AddTransition("BEGIN", "Playing");
  fsm->AddState("Playing");
  state->transitionFSM = {fsm};
  Frames(1);

  state->Load("W1_3");
  EXPECT_EQ(shown->levelName, "W1_3");
  EXPECT_EQ(hidden->levelName, "");
  state->SetLevelNumber(3);
  EXPECT_EQ(state->levelNumber->text(), "3");
  // One call drives both property lists. The zero count of shows on the hidden part rules out a
  // state that shows everything first and then hides some of it.
  state->Show();
  EXPECT_EQ(shown->shows, 1);
  EXPECT_EQ(hidden->hides, 1);
  EXPECT_EQ(hidden->shows, 0);
  state->ShowObjects();
  state->HideObjects();
  EXPECT_TRUE(on.activeSelf());
  EXPECT_FALSE(off.activeSelf());
  state->PlayTransitionFSM();
  Frames(1);
  EXPECT_EQ(fsm->activeStateName(), "Playing");
}

TEST_F(MapPartsTest, CoShowWaitsForTheStatesFirstFrame) {
  GameObject& o = Make("State");
  auto* state = o.AddComponent<MapIconState>();
  auto* shown = Make("Shown").AddComponent<CountingProperty>();
  state->shownProperties = {shown};
  EXPECT_FALSE(state->onStarted);
  // The component has not had its first frame yet, so the request is held back instead of being
  // dropped: no show is counted now, and exactly one after the frames have run.
  state->CoShow();
  EXPECT_EQ(shown->shows, 0);
  Frames(2);
  EXPECT_TRUE(state->onStarted);
  EXPECT_EQ(shown->shows, 1);
  // Disabled it is no longer started; enabled again, it is at once.
  o.SetActive(false);
  EXPECT_FALSE(state->onStarted);
  o.SetActive(true);
  EXPECT_TRUE(state->onStarted);
}

TEST_F(MapPartsTest, ACanvasPropertyShowsItsElementAnimatedAndHidesItAtOnce) {
  GameObject& o = Make("Look");
  auto* element = o.AddComponent<UiElement>();
  // Half a second is long enough for the animation to be still under way after three frames, with
  // presence below 1.
  element->showDuration = 0.5f;
  auto* look = o.AddComponent<MapIconCanvasProperty>();
  look->Hide();
  EXPECT_FALSE(o.activeSelf());
  look->Show();
  EXPECT_TRUE(o.activeSelf());
  Frames(3);
  EXPECT_TRUE(element->isAnimating());
  EXPECT_LT(element->presence(), 1);
  // This hide comes in the middle of the show animation and still has to switch the object off
  // without waiting for a frame.
  look->Hide();
  EXPECT_FALSE(o.activeSelf());
}

}  // namespace

// The interface framework's moving parts: tips, the one-time tutorial, the list cascade, element
// actions under pause, event counting, form rules, rich text, web links and touch-sized layouts.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levelmap/title_screen_enabler.h"
#include "platform/audio/sound_manager.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/graph_builder.h"
#include "platform/flow/state_machine.h"
#include "platform/levelmap/level_map_package.h"
#include "platform/storage/preferences.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/stack_layout.h"
#include "platform/ui/tab_view.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_screen_anchor.h"
#include "platform/ui/ui_text.h"
#include "platform/view/follow_camera.h"
#include "tests/ui/ui_fixture.h"
#include "ui/element_show_hide.h"
#include "ui/event_bridges.h"
#include "ui/event_system_destroy.h"
#include "ui/input_field_forms.h"
#include "ui/list_cascade.h"
#include "ui/player_settings.h"
#include "ui/screen_utilities.h"
#include "ui/tab_pages.h"
#include "ui/tips.h"
#include "ui/tutorial_flow.h"

namespace {

// Drives interface components through a shared engine, scene and canvas: a test adds what it
// needs, sets the public fields, lets frames or seconds pass, and then reads callbacks, text,
// visibility or preferences. Parts that read their fields on waking are created between BeginBuild
// and EndBuild. Many effects arrive a frame or an animation later, so the waits between an action
// and its check are part of each such test. Handlers capture local variables by reference, so
// those locals have to outlive the frames that are run.
class FrameworkTest : public UiFixture {};

TEST_F(FrameworkTest, TipsAreChosenByWeight) {
  TipsConfig config{{{"light", 100}, {"heavy", 300}}};
  std::map<std::string, int> seen;
  // Weights of 100 and 300 should give about 1000 light and 3000 heavy tips, a ratio of 3. The
  // bounds of 2.6 and 3.4 leave room for chance, as they allow about 2890 to 3090 heavy draws.
  for (int i = 0; i < 4000; ++i) ++seen[config.Fetch().tip];
  double ratio = static_cast<double>(seen["heavy"]) / seen["light"];
  EXPECT_GT(ratio, 2.6);
  EXPECT_LT(ratio, 3.4);
}

TEST_F(FrameworkTest, ABackslashNInATipIsALineBreak) {
  // The input holds two characters, a backslash and an n, as a tip typed into a config would. A
  // backslash at the very end has nothing after it and stays as it is.
  EXPECT_EQ(TipsSpawner::WithLineBreaks("one\\ntwo"), "one\ntwo");
  EXPECT_EQ(TipsSpawner::WithLineBreaks("ends with \\"), "ends with \\");
}

TEST_F(FrameworkTest, TipsCycleShownForTheDurationHiddenForTheCooldownUntilEnded) {
  TipsConfig config{{{"tip", 100}}};
  auto* spawner = scene->CreateObject("Tips").AddComponent<TipsSpawner>();
  spawner->config = &config;
  spawner->duration = 5;
  spawner->cooldown = 10;
  std::vector<std::pair<char, double>> log;
  spawner->OnSpawned.Add([&](const std::string&) { log.push_back({'S', engine.time().time()}); });
  spawner->OnDespawned.Add([&] { log.push_back({'D', engine.time().time()}); });
  spawner->ForceStart();
  // The tip shows at 0 s and hides at 5 s, and the cooldown would end at 15 s. At 7 s the cycle is
  // therefore in its cooldown, and ForceEnd still raises OnDespawned although no tip is up.
  Seconds(7);
  spawner->ForceEnd();
  // Runs on to 27 s, well past the 15 s at which a cycle that was still alive would show its next
  // tip.
  Seconds(20);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].first, 'S');
  EXPECT_EQ(log[1].first, 'D');
  EXPECT_NEAR(log[1].second, 5, 0.05);
  EXPECT_EQ(log[2].first, 'D');  // ForceEnd's; no tip at 15 s
  EXPECT_NEAR(log[2].second, 7, 0.05);
}

TEST_F(FrameworkTest, AOneTimeTutorialIsSkippedTheNextTimeItWakes) {
  // Each call builds a new flow with the same tutorial name, so both share the preference
  // Intro_COMPLETED. That stored value, not the object, is what carries over.
  auto make = [&] {
    // Built like a scene, so the flow wakes with its name set.
    scene->BeginBuild();
    GameObject& o = scene->CreateObject("Tutorial");
    auto* graph = o.AddComponent<BehaviourGraphHost>();
    // The graph must wait for GoStart; started on waking, it would run before the flow has decided
    // whether to skip.
    graph->startOnEnable = false;
    graph->SetGraph(GraphBuilder::WaitEvent("Done"));
    auto* flow = o.AddComponent<TutorialFlow>();
    flow->tutorialName = "Intro";
    flow->owner = graph;
    scene->EndBuild();
    return flow;
  };
  TutorialFlow* flow = make();
  Frames(1);
  int started = 0, skipped = 0;
  flow->OnStarted.Add([&] { ++started; });
  // The first flow counts skips too, so the total of 1 at the end shows both that the first run
  // was not skipped and that the second was.
  flow->OnSkipped.Add([&] { ++skipped; });
  flow->GoStart();
  Frames(1);
  // Ends the graph's only wait, and with the graph finished the flow stores the tutorial as
  // completed.
  flow->owner->SendEvent("Done");
  Frames(3);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(engine.preferences().GetInt("Intro_COMPLETED"), 1);
  TutorialFlow* again = make();
  Frames(1);
  again->OnSkipped.Add([&] { ++skipped; });
  again->GoStart();
  EXPECT_EQ(skipped, 1);
  // Puts the stored value back to 0, so the tutorial counts as not completed again.
  again->Reset();
  EXPECT_EQ(engine.preferences().GetInt("Intro_COMPLETED"), 0);
}

TEST_F(FrameworkTest, ACascadeShowsOneAfterAnotherAndTwiceRaisesCompleteTwice) {
  scene->BeginBuild();
  auto* cascade = canvas->AddComponent<ListCascadeInMotion>();
  std::vector<UiElement*> elements;
  for (int i = 0; i < 3; ++i) {
    GameObject& o = scene->CreateObject("Item" + std::to_string(i), canvas);
    auto* e = o.AddComponent<UiElement>();
    e->elementName = "Item";
    e->startHidden = true;
    // Even strictly one after another, three shows of 0.2 s take 0.6 s and fit into the 0.8 s
    // waited below.
    e->showDuration = 0.2f;
    elements.push_back(e);
    cascade->elements.push_back(&o);
  }
  scene->EndBuild();
  Frames(1);
  int complete = 0;
  cascade->OnCascadeComplete.Add([&] { ++complete; });
  cascade->CascadeIn();
  // After three frames only the start of the cascade has run: the first item is visible and the
  // last is not.
  Frames(3);
  EXPECT_TRUE(elements[0]->isVisible());
  EXPECT_FALSE(elements[2]->isVisible());
  Seconds(0.8f);
  EXPECT_TRUE(elements[2]->isVisible());
  EXPECT_EQ(complete, 1);
  // Hides the items without an animation, so the second cascade starts from hidden items again.
  for (UiElement* e : elements) e->Hide(true);
  cascade->CascadeIn();
  Seconds(0.8f);
  // The first run raised the event once and the second raises it twice, 1 + 2 = 3, so a listener
  // must cope with more than one call per run.
  EXPECT_EQ(complete, 3);
}

TEST_F(FrameworkTest, ADelayedShowInGameTimeWaitsOutAPauseAndInRealTimeDoesNot) {
  for (bool realTime : {false, true}) {
    scene->BeginBuild();
    GameObject& o = scene->CreateObject("Panel", canvas);
    auto* e = o.AddComponent<UiElement>();
    e->startHidden = true;
    auto* fsm = scene->CreateObject("Flow").AddComponent<StateMachineHost>();
    auto& show = fsm->AddState("Show").AddAction<ShowElementAction>();
    show.uIElement = &o;
    show.delay = 0.5f;
    show.realTime = realTime;
    scene->EndBuild();
    // With a time scale of 0 game time stands still while a second of real time passes, twice the
    // delay of 0.5 s. Only the real-time show can come due.
    engine.time().SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(e->isVisible(), realTime) << (realTime ? "real time" : "game time");
    // The engine is shared by both rounds, so the clock has to run normally again before the next
    // one.
    engine.time().SetTimeScale(1);
  }
}

TEST_F(FrameworkTest, CheckEventCountMatchesNamesInAnyCaseAndTriggersOnTheCount) {
  auto* graph = scene->CreateObject("Graph").AddComponent<BehaviourGraphHost>();
  bool reached = false;
  auto condition = std::make_unique<CheckEventCount>();
  condition->eventName = "tap";
  condition->eventCount = 2;
  // Read here because the condition is moved into the graph just below and the local pointer is
  // empty after that.
  EXPECT_EQ(condition->Description(), "[tap] x 2");
  graph->SetGraph(
      GraphBuilder::Sequence(GraphBuilder::WaitUntil(std::move(condition)), GraphBuilder::Do([&] { reached = true; })));
  // Lets the graph reach its wait first, so that the event finds a condition that is already
  // counting.
  Frames(2);
  graph->SendEvent("TAP");
  Frames(2);
  EXPECT_FALSE(reached);
  graph->SendEvent("TAP");
  Frames(2);
  EXPECT_TRUE(reached);
}

TEST_F(FrameworkTest, TheCharacterCounterColoursByLimit) {
  struct Case {
    int limit;
    std::string text;
    std::string shown;
    char colour;  // z zero, l less, e equal
  };
  // Equality is tested before emptiness: with a limit of 0 an empty text has reached its limit and
  // gets the equal colour, not the zero one. A text longer than the limit, 3/0, falls through to
  // the less colour.
  const Case cases[] = {{11, "", "0/11", 'z'},
                        {11, "12345", "5/11", 'l'},
                        {11, "12345678901", "11/11", 'e'},
                        {0, "", "0/0", 'e'},
                        {0, "abc", "3/0", 'l'}};
  for (const Case& c : cases) {
    GameObject& o = scene->CreateObject("Field", canvas);
    auto* field = o.AddComponent<UiInputField>();
    field->characterLimit = c.limit;
    auto* label = o.AddComponent<UiText>();
    auto* count = o.AddComponent<InputFieldCount>();
    count->inputField = field;
    count->textMesh = label;
    count->zeroColor = {0, 0, 1, 1};
    count->lessThanColor = {0, 1, 0, 1};
    count->equalColor = {1, 0, 0, 1};
    Frames(1);
    count->OnInputFieldValueChanged(c.text);
    EXPECT_EQ(label->text(), c.shown);
    Color want = c.colour == 'z' ? count->zeroColor : c.colour == 'l' ? count->lessThanColor : count->equalColor;
    // Red and green are enough to tell the three colours apart: zero has (0, 0), less has (0, 1)
    // and equal has (1, 0).
    EXPECT_EQ(label->color.r, want.r) << c.shown;
    EXPECT_EQ(label->color.g, want.g) << c.shown;
  }
}

TEST_F(FrameworkTest, TheSubmitButtonNeedsExactlyTheRequiredLengthAndTheTerms) {
  GameObject& o = scene->CreateObject("Form", canvas);
  auto* button = o.AddComponent<UiButton>();
  auto* form = o.AddComponent<FormSubmitButton>();
  form->button = button;
  form->characterRequirement = 10;
  form->needTermsAndCondition = true;
  // Ten characters meet the length, but the terms are still open, so the button stays off.
  form->OnInputFieldValueChanged("0123456789");
  EXPECT_FALSE(button->interactable);
  form->OnToggleValueChanged(true);
  EXPECT_TRUE(button->interactable);
  // Eleven characters switch the button off again: the requirement is an exact length, not a
  // minimum.
  form->OnInputFieldValueChanged("0123456789A");
  EXPECT_FALSE(button->interactable);
}

TEST_F(FrameworkTest, AnInputFieldKeepsToItsLimitInCharacters) {
  auto* field = scene->CreateObject("Field", canvas).AddComponent<UiInputField>();
  field->characterLimit = 3;
  int changes = 0;
  field->onValueChanged.Add([&](const std::string&) { ++changes; });
  // Two characters but four bytes in UTF-8, so a limit counted in bytes would already cut this
  // text.
  field->Append("ää");
  // Only one place is left, so the ö goes in and the k is dropped.
  field->Append("ök");
  EXPECT_EQ(field->text(), "ääö");
  field->Backspace();
  EXPECT_EQ(field->text(), "ää");
  // One change for each Append, including the shortened one, and one for the Backspace, which
  // takes off the whole ö and not a single byte.
  EXPECT_EQ(changes, 3);
}

TEST_F(FrameworkTest, RichTextTagsGiveStyledRunsAndUnknownTagsStayText) {
  auto runs = RichText::Parse("a<b>b</b><color=#FF0000>c</color><size=50%>d</size><br>e\n\nf <i>g", 40);
  ASSERT_EQ(runs.size(), 7u);
  EXPECT_FALSE(runs[0].bold);
  EXPECT_TRUE(runs[1].bold);
  EXPECT_TRUE(runs[2].hasColor);
  EXPECT_FLOAT_EQ(runs[2].color.r, 1);
  EXPECT_FLOAT_EQ(runs[3].sizeScale, 0.5f);
  // The lineBreak flag sits on the run that starts a new line, not on the one that ends the old
  // one. So "e" carries it for the br tag, the two newlines after it give an empty run for the
  // blank line, and "f" starts the last line.
  EXPECT_TRUE(runs[4].lineBreak);
  EXPECT_EQ(runs[4].text, "e");
  EXPECT_TRUE(runs[5].lineBreak);
  EXPECT_EQ(runs[5].text, "");
  // The i tag is not known to the parser, so it stays in the text and does not split the run.
  EXPECT_EQ(runs[6].text, "f <i>g");
  EXPECT_TRUE(runs[6].lineBreak);
  EXPECT_EQ(RichText::Plain("<b>Tap</b> to jump.<br>Swipe"), "Tap to jump.\nSwipe");
}

TEST_F(FrameworkTest, OnlyWebAddressesMayBeOpened) {
  // An address passes if it starts with http or https in any letter case, has something after the
  // slashes and contains no spaces. Another scheme, or a character before the scheme, is refused.
  const std::pair<const char*, bool> cases[] = {{"https://pelka.example/rate", true},
                                                {"HTTP://pelka.example", true},
                                                {"file:///etc/passwd", false},
                                                {"javascript:alert(1)", false},
                                                {"https://", false},
                                                {"-https://x", false},
                                                {"https://x.example/a b", false},
                                                {"https://x.example/\"; rm -rf ~", false}};
  for (auto [url, ok] : cases) EXPECT_EQ(HyperlinkDispatcher::IsWebUrl(url), ok) << url;
}

TEST_F(FrameworkTest, ButtonsAreTouchTargetsOnAPhoneAndKeepTheirLookOnADesktop) {
  auto* screen = canvas->GetComponent<UiScreenCanvas>();
  GameObject& rows = scene->CreateObject("Rows", canvas);
  auto* stack = rows.AddComponent<UiStackLayout>();
  stack->rowHeight = 100;
  for (int i = 0; i < 8; ++i) scene->CreateObject("Row" + std::to_string(i), &rows).AddComponent<UiButton>();
  GameObject& b = scene->CreateObject("Button", canvas);
  b.AddComponent<UiButton>();
  auto* anchor = b.AddComponent<UiScreenAnchor>();
  // The anchor works with two lower bounds, 100 units and a touch target in millimetres, and the
  // button has to meet the larger of them on each screen.
  anchor->baseHeight = 100;
  anchor->minHeightMm = UiScreenAnchor::TOUCH_TARGET_MM;
  struct Screen {
    Vec2 pixels;
    float dpi;
  };
  for (Screen s :
       {Screen{{1280, 720}, 96}, Screen{{720, 1280}, 320}, Screen{{2520, 1080}, 400}, Screen{{1024, 768}, 132}}) {
    screen->SetScreen(s.pixels, s.dpi);
    // Sizes depend on the screen, so the layouts have to be applied again after each SetScreen
    // before anything is measured.
    ApplyLayouts(*canvas);
    // Units times pixels per unit gives pixels, and dividing by dpi gives inches. At 320 dpi, for
    // example, a height of 320 pixels is one inch, or 25.4 mm.
    float mm = b.GetComponent<UiButton>()->size.y * screen->pixelsPerUnit() / s.dpi * UiScreenCanvas::MM_PER_INCH;
    EXPECT_GE(mm, UiScreenAnchor::TOUCH_TARGET_MM - 0.01f) << s.pixels.x << "x" << s.pixels.y;
    EXPECT_GE(b.GetComponent<UiButton>()->size.y, 100);
    // Every row stays on the screen.
    float bottom = -screen->size().y * 0.5f;
    for (Transform* row : rows.transform().children())
      EXPECT_GE(row->localPosition().y - stack->effectiveRowHeight() * 0.5f, bottom - 0.5f)
          << s.pixels.x << "x" << s.pixels.y;
  }
}

TEST_F(FrameworkTest, TabPagesReportOneChangeAFrameLateWithThePageBefore) {
  scene->BeginBuild();
  GameObject& view = scene->CreateObject("Tabs", canvas);
  auto* tabs = view.AddComponent<UiTabView>();
  std::vector<TabPageEventListener*> pages;
  for (int i = 0; i < 3; ++i)
    pages.push_back(scene->CreateObject("Page" + std::to_string(i), &view).AddComponent<TabPageEventListener>());
  auto* dispatcher = view.AddComponent<TabPageEventDispatcher>();
  dispatcher->tabView = tabs;
  scene->EndBuild();
  std::vector<std::pair<int, int>> changes;
  dispatcher->OnPageChanged.Add([&](int32_t a, int32_t b) { changes.push_back({a, b}); });
  int entered = 0, exited = 0;
  // Page 2 listens to the dispatcher and turns the pair of pages into its own events: entered when
  // it is the new page, exited when it is the old one.
  dispatcher->OnPageChanged.Add(pages[2], &TabPageEventListener::PageChanged);
  pages[2]->OnPageEntered.Add([&] { ++entered; });
  pages[2]->OnPageExited.Add([&] { ++exited; });
  // Gives the dispatcher a frame to take page 0 as its starting point.
  Frames(1);
  // Both changes fall within one frame and end on the page where they began. The dispatcher
  // compares pages from frame to frame, so nothing is reported.
  tabs->SetPage(2);
  tabs->SetPage(0);
  Frames(2);
  EXPECT_TRUE(changes.empty());
  tabs->SetPage(2);
  Frames(2);
  tabs->SetPage(1);
  Frames(2);
  // Each pair is the page before and the page after.
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 2}, {2, 1}}));
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(exited, 1);
}

TEST_F(FrameworkTest, ScrollCentringStaysWithinTheContent) {
  GameObject& view = scene->CreateObject("Scroll", canvas);
  auto* scroll = view.AddComponent<UiScrollView>();
  scroll->viewport = {800, 600};
  scroll->contentLength = 2000;
  GameObject& content = scene->CreateObject("Content", &view);
  GameObject& item = scene->CreateObject("Item", &content);
  auto* centre = view.AddComponent<UiScrollCenter>();
  centre->scrollView = scroll;
  // With a content of 2000 and a view 600 high, offsets run from 0 to 1400. An item at -1000 is
  // centred at 1000 - 300 = 700; at -100 the result would be -200 and becomes 0; at -1950 it would
  // be 1650 and becomes 1400.
  const std::pair<float, float> cases[] = {{-1000, 700}, {-100, 0}, {-1950, 1400}};
  for (auto [y, offset] : cases) {
    item.transform().SetLocalPosition({0, y, 0});
    centre->CenterOn(item);
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), offset) << y;
  }
}

TEST_F(FrameworkTest, TheTitleShowsExactlyWhenTheArgumentsAskForIt) {
  // The whole flag is needed but may stand among other arguments; "-show" alone is only its
  // beginning and does not count.
  const std::pair<const char*, bool> cases[] = {
      {"-show_title", true}, {"level=3 -show_title fast", true}, {"", false}, {"-show", false}};
  for (auto [arguments, shown] : cases) {
    scene->BeginBuild();
    GameObject& title = scene->CreateObject("Title", canvas);
    auto* enabler = scene->CreateObject("Enabler").AddComponent<TitleScreenEnabler>();
    enabler->titleScreen = &title;
    // The arguments are set before EndBuild, so they are in place when the enabler wakes. They
    // replace those of the round before.
    engine.levelMap().SetLevelArguments(arguments);
    scene->EndBuild();
    Frames(1);
    EXPECT_EQ(title.activeSelf(), shown) << arguments;
  }
}

TEST_F(FrameworkTest, SettingsOutOfRangeReadAsDefaultsAndApplyToSoundAnimationsAndCamera) {
  Preferences& prefs = engine.preferences();
  prefs.SetInt(PlayerSettings::MUSIC_VOLUME, 250);
  prefs.SetInt(PlayerSettings::SFX_VOLUME, 30);
  prefs.SetBool(PlayerSettings::SCREEN_SHAKE, false);
  prefs.SetBool(PlayerSettings::REDUCED_MOTION, true);
  PlayerSettings s = PlayerSettings::Load(prefs);
  // 250 lies outside the volume range, so the default is used; the value is not cut down to the
  // top of the range.
  EXPECT_EQ(s.musicVolume, PlayerSettings{}.musicVolume);
  EXPECT_EQ(s.sfxVolume, 30);
  // The camera has to exist before Apply, which passes the screen shake setting on to it.
  auto* camera = scene->CreateObject("Camera").AddComponent<FollowCamera>();
  s.Apply(engine);
  // Volumes are stored in percent and handed to the sound manager as fractions: 30 becomes 0.3.
  EXPECT_FLOAT_EQ(engine.sound().effectsVolume(), 0.3f);
  EXPECT_TRUE(engine.uiElements().instantAnimations);
  camera->Shake(2, 1);
  // With screen shake off, the request to shake leaves a strength of 0.
  EXPECT_FLOAT_EQ(camera->shakeStrength(), 0);
  // A step stops at the ends of the range: 95 goes up to 100, and 5 goes down to 0.
  EXPECT_EQ(PlayerSettings::StepVolume(95, 1), 100);
  EXPECT_EQ(PlayerSettings::StepVolume(5, -1), 0);
}

}  // namespace

namespace {

class ScreenUtilitiesTest : public UiFixture {};

TEST_F(ScreenUtilitiesTest, TheWidthCameraKeepsItsTargetWidthAcrossScreens) {
  // The target width follows the proportions and the orientation, not the pixel count alone: 1536
  // / 2048 = 0.75 gives 720 in portrait, while the narrower 1080 / 1920 = 0.5625 gives 640.
  EXPECT_EQ(ScaleWidthCamera::TargetWidthFor({1536, 2048}, ScreenOrientation::Portrait), 720);
  EXPECT_EQ(ScaleWidthCamera::TargetWidthFor({1080, 1920}, ScreenOrientation::Portrait), 640);
  EXPECT_EQ(ScaleWidthCamera::TargetWidthFor({1536, 2048}, ScreenOrientation::Landscape), 1140);
  EXPECT_EQ(ScaleWidthCamera::TargetWidthFor({1920, 1080}, ScreenOrientation::Landscape), 960);
  // The height for a width of 640 is 640 * 1920 / 1080 = 1137.8, rounded to 1138. Half of that
  // over 100 pixels per unit is 5.69; without the rounding it would be 5.689.
  EXPECT_FLOAT_EQ(ScaleWidthCamera::OrthographicSizeFor({1080, 1920}, 640, 100), 5.69f);
}

TEST_F(ScreenUtilitiesTest, AStillRectangleReportsNothingAndAMovedOneItsDelta) {
  auto* watcher = scene->CreateObject("Rect", canvas).AddComponent<AnchoredPositionDelta>();
  std::vector<Vec2> deltas;
  watcher->OnPositionDelta.Add([&](Vec2 d) { deltas.push_back(d); });
  // The first frames must not report the starting position as a move.
  Frames(3);
  EXPECT_TRUE(deltas.empty());
  watcher->transform().SetLocalPosition({5, -2, 0});
  // Two frames but one report: the new position becomes the reference, so the second frame sees no
  // movement.
  Frames(2);
  ASSERT_EQ(deltas.size(), 1u);
  EXPECT_FLOAT_EQ(deltas[0].x, 5);
  EXPECT_FLOAT_EQ(deltas[0].y, -2);
}

}  // namespace

TEST_F(FrameworkTest, TypedTextGoesToTheFocusedFieldOnlyAndALineBreakSubmitsIt) {
  auto* other = scene->CreateObject("Other", canvas).AddComponent<UiInputField>();
  auto* field = scene->CreateObject("Field", canvas).AddComponent<UiInputField>();
  std::vector<std::string> submitted;
  field->onSubmit.Add([&](const std::string& t) { submitted.push_back(t); });
  // No field has the focus, so this text is lost. It is not kept for later either, as the field's
  // text further down shows.
  engine.gestures().QueueText("lost");
  Frames(1);
  EXPECT_EQ(field->text(), "");

  field->focused = true;
  // Longer than one gesture holds, cut between characters; a tab is dropped.
  engine.gestures().QueueText("Zażółć gęślą jaźń\tsię rano\n");
  // Queued after the line break and handled in the same frame, but in order: the full text is
  // submitted first, and then the erase takes the last letter from the field. Submitting does not
  // empty the field.
  engine.gestures().QueueErase();
  Frames(1);
  EXPECT_EQ(other->text(), "");
  EXPECT_EQ(submitted, std::vector<std::string>{"Zażółć gęślą jaźńsię rano"});
  EXPECT_EQ(field->text(), "Zażółć gęślą jaźńsię ran");
}

TEST_F(FrameworkTest, TheRegistryKnowsWhichElementsAreAnimatingWhileTheyAre) {
  auto make = [&](const char* name) {
    auto* e = scene->CreateObject(name, canvas).AddComponent<UiElement>();
    e->elementName = name;
    e->showDuration = 0.5f;
    return e;
  };
  UiElement* a = make("A");
  UiElement* b = make("B");
  Frames(1);
  const UiElementRegistry& registry = engine.uiElements();
  EXPECT_TRUE(registry.animating().empty());
  a->Show();
  b->Show();
  // Elements are listed as soon as Show is called, with no frame in between.
  EXPECT_EQ(registry.animating().size(), 2u);
  // An element destroyed in the middle of its animation has to leave the list, or the registry
  // would keep a dangling pointer.
  b->gameObject().Destroy();
  Frames(1);
  EXPECT_EQ(registry.animating(), std::vector<UiElement*>{a});
  Seconds(0.6f);
  EXPECT_TRUE(registry.animating().empty());
  // An instant show has no animation and so does not enter the list.
  a->Show(true);
  EXPECT_TRUE(registry.animating().empty());
}

TEST_F(FrameworkTest, TheLoadTraceCountsTheScenesLoadedWhileItIsActive) {
  engine.scenes().Register("Other", [](Scene&) {});
  // Created in the persistent scene, so the trace survives the scene loads that it counts.
  GameObject& holder = engine.scenes().persistentScene().CreateObject("EventSystem");
  auto* trace = holder.AddComponent<EventSystemDestroy>();
  engine.scenes().LoadSceneNow("Other");
  EXPECT_EQ(trace->loadsSeen(), 1);
  // While its object is inactive the trace counts nothing, so the next load leaves it at 1.
  holder.SetActive(false);
  engine.scenes().LoadSceneNow("T");
  EXPECT_EQ(trace->loadsSeen(), 1);
}

// Notifications as the flows use them: numbered buttons, button events into machines and graphs, the
// one on-screen flag, the queue, and the back key that closes the dialog in front before anything else.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/graph_builder.h"
#include "platform/flow/state_machine.h"
#include "tests/ui/ui_fixture.h"
#include "ui/notification_actions.h"
#include "ui/notification_show_hide.h"

namespace {

// Exercises dialogs from request to dismissal, both straight through the service and through the
// state machine and graph actions that use it. A request names a template, its buttons and their
// callbacks; the service shows it at once or queues it, and Top gives the dialog in front. The
// back key closes that dialog first and reaches the screen only when nothing holds it, which
// CountBacks makes visible. Hiding and showing take time, so tests wait a few tenths of a second
// before they look at the next state.
class NotificationsTest : public UiFixture {};

TEST_F(NotificationsTest, ShowHideNamesItsButtonsByIndex) {
  auto* showHide = scene->CreateObject("ShowHide").AddComponent<NotificationShowHide>();
  showHide->buttonCount = 3;
  showHide->Show("Dialog");
  ASSERT_NE(showHide->currentNotification(), nullptr);
  EXPECT_EQ(showHide->currentNotification()->buttons(), (std::vector<std::string>{"button_0", "button_1", "button_2"}));
  showHide->Hide();
  // Hiding is animated, and the notification is let go only once that has ended.
  Seconds(0.5f);
  EXPECT_EQ(showHide->currentNotification(), nullptr);
  showHide->Hide();  // nothing left to hide
}

TEST_F(NotificationsTest, ActionSendsTheEventOfTheButtonPressedAndNoneForButtonsWithout) {
  auto* fsm = scene->CreateObject("Flow").AddComponent<StateMachineHost>();
  FsmState& ask = fsm->AddState("Ask");
  auto& show = ask.AddAction<ShowNotificationAction>();
  show.prefabName = "Dialog";
  show.buttonNames = {"First", "Second"};
  // Shorter than the list of names: events pair with buttons by index, so "Second" has none.
  show.buttonEvents = {"FirstPressed"};
  ask.AddTransition("FirstPressed", "Done");
  fsm->AddState("Done");
  Frames(2);
  Notification* n = service->Top();
  ASSERT_NE(n, nullptr);
  // The button without an event closes its dialog and sends nothing, so the machine stays in Ask.
  n->PressButton(1);
  Frames(2);
  EXPECT_EQ(fsm->activeStateName(), "Ask");
  // A new one for the first button.
  fsm->SetState("Ask");
  Frames(2);
  service->Top()->PressButton(0);
  Frames(2);
  EXPECT_EQ(fsm->activeStateName(), "Done");
}

TEST_F(NotificationsTest, TaskWithoutEventsStillShowsItsButtonsAndEndsAtOnce) {
  auto* graph = scene->CreateObject("Graph").AddComponent<BehaviourGraphHost>();
  ShowNotificationTask* task = nullptr;
  // The wait for an event that is not sent keeps the graph alive after the task, so the sequence
  // does not end during the test.
  graph->SetGraph(GraphBuilder::Sequence(GraphBuilder::ActionInto(task), GraphBuilder::WaitEvent("Never")));
  // The task already sits in the graph but has not run, so its fields can still be set before the
  // first frame.
  task->name = "Dialog";
  task->buttonNames = {"A", "B"};
  Frames(2);
  ASSERT_NE(service->Top(), nullptr);
  EXPECT_EQ(service->Top()->buttons(), (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(service->Top()->data().buttonCallbacks.empty());
}

TEST_F(NotificationsTest, ATemplateMakesOnlyTheButtonsItHasAndKeepsEventsWithTheirNames) {
  std::vector<std::string> pressed;
  NotificationRequest r;
  r.templateName = "Confirm";
  r.buttonNames = {"Maybe", "Yes", "No"};
  r.buttonCallbacks = {[&] { pressed.push_back("Maybe"); }, [&] { pressed.push_back("Yes"); },
                       [&] { pressed.push_back("No"); }};
  Notification* n = service->Show(r);
  ASSERT_NE(n, nullptr);
  // The template has no Maybe button, so that name is dropped together with its callback. Indexes
  // count the buttons actually made: button 1 is "No", although index 1 in the request was "Yes".
  EXPECT_EQ(n->buttons(), (std::vector<std::string>{"Yes", "No"}));
  n->PressButton(1);
  EXPECT_EQ(pressed, (std::vector<std::string>{"No"}));
}

TEST_F(NotificationsTest, HidingASecondMarkedNotificationClearsTheOneFlagSoTheBackFilterSpeaksAgain) {
  int backs = 0;
  CountBacks(backs);
  NotificationRequest r;
  r.templateName = "Dialog";
  Notification* first = service->Show(r);
  Notification* second = service->Show(r);
  Frames(1);
  EXPECT_TRUE(NotificationShown::isShown);
  second->Hide(true);
  Seconds(0.5f);
  EXPECT_TRUE(service->Contains(first));
  // The flag is a single bool shared by all marked notifications, not a count, so hiding the
  // second clears it while the first is still up.
  EXPECT_FALSE(NotificationShown::isShown);
  engine.gestures().QueueBack();
  Frames(1);
  EXPECT_EQ(backs, 1);
}

TEST_F(NotificationsTest, BackHeldForThreeFramesWithNothingOpenRaisesThreeTimes) {
  int backs = 0;
  CountBacks(backs);
  for (int i = 0; i < 3; ++i) {
    // Each queued back is an event of its own and is not merged with the one of the frame before.
    engine.gestures().QueueBack();
    Frames(1);
  }
  EXPECT_EQ(backs, 3);
}

TEST_F(NotificationsTest, BackClosesOnlyTheDialogInFrontAndLeavesTheScreenAlone) {
  int backs = 0;
  CountBacks(backs);
  NotificationRequest r;
  r.templateName = "Dialog";
  r.title = "below";
  service->Show(r);
  r.title = "front";
  service->Show(r);
  // Lets both dialogs finish appearing before the key is pressed.
  Seconds(0.4f);
  engine.gestures().QueueBack();
  Seconds(0.4f);
  ASSERT_NE(service->Top(), nullptr);
  EXPECT_EQ(service->Top()->data().title, "below");
  EXPECT_EQ(service->shownCount(), 1u);
  EXPECT_EQ(backs, 0);
}

TEST_F(NotificationsTest, WithOneDialogAtATimeBackClosesItAndOnlyThenReachesTheScreen) {
  int backs = 0;
  CountBacks(backs);
  NotificationRequest r;
  r.templateName = "Dialog";
  service->Show(r);
  // Both requests use the same struct; only the second is queued, and it comes up after the first
  // has closed.
  r.addToQueue = true;
  service->Show(r);
  Seconds(0.4f);
  for (int closed = 1; closed <= 2; ++closed) {
    engine.gestures().QueueBack();
    // Long enough for the closing dialog to go and the queued one to take its place, so the next
    // back finds a dialog again.
    Seconds(0.5f);
    EXPECT_EQ(backs, 0) << closed;
  }
  EXPECT_EQ(service->Top(), nullptr);
  engine.gestures().QueueBack();
  Frames(1);
  EXPECT_EQ(backs, 1);
}

TEST_F(NotificationsTest, QueuedNotificationsWaitTheirTurnAndAreNotKept) {
  NotificationRequest r;
  r.templateName = "Dialog";
  r.title = "one";
  ASSERT_NE(service->Show(r), nullptr);
  r.addToQueue = true;
  r.title = "two";
  // A queued request returns null because no notification exists yet. An unknown template returns
  // null too, so the result alone does not tell the two apart.
  EXPECT_EQ(service->Show(r), nullptr);
  r.title = "three";
  EXPECT_EQ(service->Show(r), nullptr);
  EXPECT_EQ(service->queuedCount(), 2u);
  std::vector<std::string> order;
  for (int i = 0; i < 3; ++i) {
    Notification* top = service->Top();
    ASSERT_NE(top, nullptr);
    order.push_back(top->data().title);
    // Hiding the dialog in front makes room for the next in the queue, and each turn of the loop
    // reads the title before it does so.
    top->Hide(true);
    Seconds(0.4f);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(service->Top(), nullptr);
}

TEST_F(NotificationsTest, APositiveLifetimeHidesItselfAndCallsTheHideCallback) {
  bool hidden = false;
  NotificationRequest r;
  r.templateName = "Dialog";
  r.lifetime = 1;
  r.onHide = [&] { hidden = true; };
  service->Show(r);
  // At 0.8 s the lifetime of 1 s has not run out. The second wait ends at 1.8 s, which leaves time
  // for the hide itself before the callback is checked.
  Seconds(0.8f);
  EXPECT_FALSE(hidden);
  Seconds(1.0f);
  EXPECT_TRUE(hidden);
  EXPECT_EQ(service->Top(), nullptr);
}

TEST_F(NotificationsTest, HideActionWithNothingStoredStaysUnfinished) {
  auto* fsm = scene->CreateObject("Flow").AddComponent<StateMachineHost>();
  FsmState& s = fsm->AddState("Hide");
  auto& hide = s.AddAction<HideNotificationAction>();
  // The variable "saved" is bound but no notification was stored in it, so the action has nothing
  // to hide and does not report itself finished.
  hide.notification.BindTo(fsm->variables(), "saved");
  Frames(2);
  EXPECT_FALSE(hide.finished());
}

TEST_F(NotificationsTest, AnUnknownTemplateShowsNothing) {
  NotificationRequest r;
  r.templateName = "Nope";
  EXPECT_EQ(service->Show(r), nullptr);
  // A failed request leaves nothing behind in the service.
  EXPECT_EQ(service->shownCount(), 0u);
}

}  // namespace

/*
 * Shows and hides interface elements, by name through the engine or, in ElementVisibilityAction,
 * by reference with an optional delay and events. That action goes from OnEnter or OnUpdate to
 * Execute, which subscribes to the element and starts the change; Started and Finished then send
 * the events, and OnExit unsubscribes. HideContainer and ElementSetterListener both work through
 * an ElementShowHide, one hiding by timer and the other changing its stored name.
 */
#include "ui/element_show_hide.h"

#include "platform/core/game_object.h"
#include "platform/core/message_bus.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_element.h"

void ElementShowHide::Show() { engine().uiElements().Show(elementName); }
void ElementShowHide::Hide() { engine().uiElements().Hide(elementName); }
void ElementShowHide::Show(const std::string& name) { engine().uiElements().Show(name); }
void ElementShowHide::Hide(const std::string& name) { engine().uiElements().Hide(name); }

void ElementShowTask::OnExecute() {
  engine().uiElements().Show(elementName);
  EndAction(true);
}

void UIHideElementTask::OnExecute() {
  engine().uiElements().Hide(elementName);
  EndAction(true);
}

UiElement* ElementVisibilityAction::Element() const {
  return uIElement ? uIElement->GetComponent<UiElement>() : nullptr;
}

void ElementVisibilityAction::OnEnter() {
  if (delay <= 0) {
    Execute();
    return;
  }
  startTime = engine().time().unscaledTime();
  timer = 0;
}

void ElementVisibilityAction::OnUpdate() {
  if (delay <= 0 || isExecuted) return;
  // Real time is measured from startTime, while game time adds up frame by frame. With a delay of
  // 0.5 and frames of 0.2 s, the timer reads 0.2, 0.4, 0.6 and the third update executes.
  timer = realTime ? static_cast<float>(engine().time().unscaledTime() - startTime)
                   : timer + static_cast<float>(engine().time().deltaTime());
  if (timer >= delay) Execute();
}

void ElementVisibilityAction::Execute() {
  isExecuted = true;
  UiElement* e = Element();
  // Without an element no notification could ever arrive, so the action finishes here and sends
  // neither event.
  if (!e) {
    Finish();
    return;
  }
  bool wantsStart = !startedEvent.empty(), wantsFinish = !finishEvent.empty();
  Event<>& finished = show ? e->onShowFinished : e->onHideFinished;
  // Subscribed before Show or Hide is called, so a notification raised inside that call is not
  // missed.
  if (wantsFinish) finished.Add(this, &ElementVisibilityAction::Finished);
  if (wantsStart && show) e->onShowStarted.Add(this, &ElementVisibilityAction::Started);
  // Set before the change starts, because Started and Finished ignore calls while it is false.
  // With neither event named, the action does not wait for the animation.
  waiting = wantsStart || wantsFinish;
  if (show)
    e->Show(isInstantAction);
  else
    e->Hide(isInstantAction);
  // Hiding has no start notification: it starts as it is asked for.
  if (wantsStart && !show) Started();
  if (!waiting) Finish();
}

void ElementVisibilityAction::Started() {
  if (!waiting) return;
  SendEvent(startedEvent);
  // With no finish event to send, the start is the last thing waited for; otherwise Finished ends
  // the action.
  if (finishEvent.empty()) {
    waiting = false;
    Finish();
  }
}

void ElementVisibilityAction::Finished() {
  if (!waiting) return;
  waiting = false;
  SendEvent(finishEvent);
  Finish();
}

void ElementVisibilityAction::OnExit() {
  // Leaving the state drops the wait first, so a late notification sends nothing.
  waiting = false;
  if (UiElement* e = Element()) {
    e->onShowFinished.Remove(this, &ElementVisibilityAction::Finished);
    e->onHideFinished.Remove(this, &ElementVisibilityAction::Finished);
    e->onShowStarted.Remove(this, &ElementVisibilityAction::Started);
  }
}

void HideContainer::Update() {
  // Hidden once as the spell ends: hiding again each frame would restart the hide animation.
  if (timer >= HIDE_AFTER) return;
  // Counting stops at the limit, so another hide needs ResetTimer with a smaller value:
  // ResetTimer(1.5f) leaves about 0.5 s.
  timer += static_cast<float>(engine().time().deltaTime());
  if (timer >= HIDE_AFTER && uiElementshowHide) uiElementshowHide->Hide(elementName);
}

void ElementSetterDispatcher::SendMessage(const std::string& elementId) {
  engine().messageBus().Publish(ELEMENT_SET, this, MessageData(elementId));
}

void ElementSetterListener::OnEnable() {
  engine().messageBus().Listen(ElementSetterDispatcher::ELEMENT_SET, this, &ElementSetterListener::OnElementSet);
}

void ElementSetterListener::OnDisable() {
  engine().messageBus().StopListening(ElementSetterDispatcher::ELEMENT_SET, this, &ElementSetterListener::OnElementSet);
}

void ElementSetterListener::OnElementSet(const Message& message) {
  // Changes only the stored name; nothing is shown or hidden until a later call to Show or Hide.
  if (showHide) showHide->SetElementName(message.data.Text());
}

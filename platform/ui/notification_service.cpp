/*
 * Turns requests into dialog objects under the service's own object and sees each one through to
 * its end. Show either queues a request or hands it to Build, which runs the template's callbacks,
 * wires the clicks and records the notification in `shown`. A button press, an expired lifetime or
 * a direct call leads to Notification::Hide; when that is done, Finished drops the record, tells
 * the listeners and lets the next queued request in. The `hiding` flag lets a hide start only
 * once, and life tokens guard the stored pointers against destroyed notifications.
 */
#include "platform/ui/notification_service.h"

#include <algorithm>
#include <utility>

#include "platform/core/engine_core.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"

bool NotificationTemplate::Accepts(std::string_view name) const {
  return acceptedButtons.empty() ||
         std::find(acceptedButtons.begin(), acceptedButtons.end(), name) != acceptedButtons.end();
}

void Notification::PressButton(size_t index) {
  // Clicks that arrive during the hide animation are dropped, so a callback does not run again
  // while the dialog leaves.
  if (hiding || index >= madeButtons.size()) return;
  // The callback may show another notification; it goes on top of this one,
  // which then hides.
  size_t k = requestIndex[index];
  // The template may refuse names, so the click is mapped back to the request: with names A, B, C
  // and B refused, button 1 is C and runs callback 2.
  if (k < request.buttonCallbacks.size() && request.buttonCallbacks[k]) request.buttonCallbacks[k]();
  Hide(true);
}

void Notification::Hide(bool hideAndDestroy) {
  if (hiding) return;
  hiding = true;
  UiElement* element = GetComponent<UiElement>();
  // Finished comes before Destroy because it still reads this notification. Without hideAndDestroy
  // the object stays, with `hiding` still set.
  auto done = [this, hideAndDestroy] {
    if (service) service->Finished(*this);
    if (hideAndDestroy) gameObject().Destroy();
  };
  // No hide animation can be waited for here, so the ending runs at once.
  if (!element || !gameObject().activeInHierarchy()) {
    gameObject().SetActive(false);
    done();
    return;
  }
  element->onHideFinished.Add(done, this);
  element->Hide();
}

void Notification::Update() {
  if (hiding || request.lifetime <= 0) return;
  UiElement* element = GetComponent<UiElement>();
  // The countdown starts only at full presence, and its unscaled time keeps it running while game
  // time is slowed or paused.
  if (element && element->presence() < 1) return;
  shownFor += static_cast<float>(core().time().unscaledDeltaTime());
  if (shownFor >= request.lifetime) Hide(true);
}

void NotificationService::RegisterTemplate(std::string name, NotificationTemplate t) {
  templates[std::move(name)] = std::move(t);
}

bool NotificationService::HasTemplate(std::string_view name) const { return templates.find(name) != templates.end(); }

Notification* NotificationService::Show(NotificationRequest request) {
  if (!HasTemplate(request.templateName)) {
    Log::Warn("No notification template named {}", request.templateName);
    return nullptr;
  }
  // A waiting queue holds a new request back even with nothing on top, as happens while Finished
  // runs its callbacks; otherwise it would overtake older ones. Requests without addToQueue skip
  // all this and go on top.
  if (request.addToQueue && (Top() || !queue.empty())) {
    queue.push_back(std::move(request));
    return nullptr;
  }
  return Build(std::move(request));
}

Notification* NotificationService::Build(NotificationRequest request) {
  // Show has checked the name and templates are never removed, so the lookup also holds for
  // requests that waited in the queue.
  const NotificationTemplate& t = templates.find(request.templateName)->second;
  GameObject& root = gameObject().scene().CreateObject(request.templateName, &gameObject());
  auto* element = root.AddComponent<UiElement>();
  element->elementName = request.templateName + "#" + std::to_string(++serial);
  element->animation = UiAnimationKind::Pop;
  if (t.buildBody) t.buildBody(root, request);
  auto* n = root.AddComponent<Notification>();
  n->service = this;
  size_t count = 0;
  for (const std::string& name : request.buttonNames)
    if (t.Accepts(name)) ++count;
  size_t made = 0;
  for (size_t i = 0; i < request.buttonNames.size(); ++i) {
    const std::string& name = request.buttonNames[i];
    if (!t.Accepts(name) || !t.buildButton) continue;
    std::string text =
        i < request.buttonTexts.size() && !request.buttonTexts[i].empty() ? request.buttonTexts[i] : name;
    // `made` advances even when the builder returns null, so it can run ahead of madeButtons; the
    // click therefore uses its own index.
    GameObject* b = t.buildButton(root, name, text, made++, count);
    UiButton* button = b ? b->GetComponent<UiButton>() : nullptr;
    if (!button) continue;
    size_t index = n->madeButtons.size();
    n->madeButtons.push_back(name);
    n->requestIndex.push_back(i);
    button->onClick.Add([n, index] { n->PressButton(index); }, n);
  }
  // Moved only after the loop, which still reads names and texts from it.
  n->request = std::move(request);
  shown.push_back({n, n->lifeToken()});
  element->Show();
  onShown.Invoke(*n);
  return n;
}

void NotificationService::Hide(Notification* notification, bool hideAndDestroy) {
  if (notification) notification->Hide(hideAndDestroy);
}

Notification* NotificationService::Top() const {
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (!it->life.expired() && !it->notification->isHiding()) return it->notification;
  return nullptr;
}

size_t NotificationService::shownCount() const {
  return static_cast<size_t>(std::count_if(
      shown.begin(), shown.end(), [](const Live& l) { return !l.life.expired() && !l.notification->isHiding(); }));
}

bool NotificationService::Contains(const Notification* notification) const {
  return std::any_of(shown.begin(), shown.end(),
                     [notification](const Live& l) { return !l.life.expired() && l.notification == notification; });
}

Notification* NotificationService::FindShown(const GameObject* object) const {
  for (const Live& l : shown)
    if (!l.life.expired() && &l.notification->gameObject() == object) return l.notification;
  return nullptr;
}

void NotificationService::Finished(Notification& n) {
  // Expired entries go too: their notifications were destroyed without a finished hide.
  std::erase_if(shown, [&n](const Live& l) { return l.life.expired() || l.notification == &n; });
  n.service = nullptr;
  std::function<void()> onHide = std::move(n.request.onHide);
  onHidden.Invoke(n);
  if (onHide) onHide();
  // Comes last because the callbacks above may show a notification themselves; Top is then set and
  // the queue keeps waiting.
  ShowNextQueued();
}

void NotificationService::ShowNextQueued() {
  if (queue.empty() || Top()) return;
  NotificationRequest next = std::move(queue.front());
  queue.pop_front();
  Build(std::move(next));
}

void NotificationService::OnDestroy() {
  // A notification may outlive the service; with the pointer cleared, its hide no longer calls
  // back into it.
  for (Live& l : shown)
    if (!l.life.expired()) l.notification->service = nullptr;
  shown.clear();
  queue.clear();
}

NotificationService* NotificationService::Find(EngineCore& engine) {
  // The service of the scene loaded last wins: that is the screen in front.
  NotificationService* found = nullptr;
  for (const auto& scene : engine.scenes().loadedScenes())
    if (auto* s = scene->FindObjectOfType<NotificationService>()) found = s;
  return found;
}

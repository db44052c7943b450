// The interface animation package's notifications: dialogs built from named
// templates with a title, a message, an icon and named buttons, shown at once
// or queued behind the one on screen.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/life_token.h"

class GameObject;
class NotificationService;

struct NotificationRequest {
  std::string templateName;
  // Seconds after the show animation until it hides itself; zero or less keeps
  // it until hidden.
  float lifetime = -1;
  bool addToQueue = false;
  std::string title;
  std::string message;
  std::string icon;
  std::vector<std::string> buttonNames;
  // Index-aligned with buttonNames; a missing or empty text shows the button's
  // name.
  std::vector<std::string> buttonTexts;
  // Index-aligned with buttonNames; buttons beyond the callbacks have none.
  std::vector<std::function<void()>> buttonCallbacks;
  std::function<void()> onHide;
};

// One notification on screen: the root object a template built. Pressing any of
// its buttons runs that button's callback and hides it.
class Notification : public Component {
 public:
  const std::string& templateName() const { return request.templateName; }
  const NotificationRequest& data() const { return request; }
  // The names of the buttons the template made, in order.
  const std::vector<std::string>& buttons() const { return madeButtons; }
  bool isHiding() const { return hiding; }

  void PressButton(size_t index);
  void Hide(bool hideAndDestroy = true);

  void Update() override;

 private:
  friend class NotificationService;
  NotificationService* service = nullptr;
  NotificationRequest request;
  std::vector<std::string> madeButtons;
  std::vector<size_t> requestIndex;  // the request's index of each button made
  float shownFor = 0;
  bool hiding = false;
};

// What a template builds: the dialog's look under `root` (background, title,
// message, icon) and one button object per name it accepts, returned in the
// order of the request's names (null = no button).
struct NotificationTemplate {
  // Names the template has buttons for; empty accepts any name.
  std::vector<std::string> acceptedButtons;
  std::function<void(GameObject& root, const NotificationRequest& request)> buildBody;
  std::function<GameObject*(GameObject& root, const std::string& name, const std::string& text, size_t index,
                            size_t count)>
      buildButton;
  bool Accepts(std::string_view name) const;
};

// Lives on an interface root (a canvas); notifications are built as its
// children.
class NotificationService : public Component {
 public:
  void RegisterTemplate(std::string name, NotificationTemplate t);
  bool HasTemplate(std::string_view name) const;

  // The notification shown, or null when it was queued behind another or the
  // template is unknown.
  Notification* Show(NotificationRequest request);
  void Hide(Notification* notification, bool hideAndDestroy = true);
  // The notification drawn on top (the latest shown that is not hiding), or
  // null.
  Notification* Top() const;
  size_t shownCount() const;
  // Whether this notification is one of the live ones on screen (a stored
  // pointer may be stale).
  bool Contains(const Notification* notification) const;
  Notification* FindShown(const GameObject* object) const;
  size_t queuedCount() const { return queue.size(); }
  // Forgets the notifications waiting behind the one on screen (their screen is going away).
  void DropQueued() { queue.clear(); }

  Event<Notification&> onShown;
  Event<Notification&> onHidden;

  static NotificationService* Find(EngineCore& engine);

  void OnDestroy() override;

 private:
  friend class Notification;
  Notification* Build(NotificationRequest request);
  void Finished(Notification& n);
  void ShowNextQueued();

  struct Live {
    Notification* notification;
    LifeToken life;
  };
  std::map<std::string, NotificationTemplate, std::less<>> templates;
  std::vector<Live> shown;
  std::deque<NotificationRequest> queue;
  int serial = 0;
};

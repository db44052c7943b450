// Pieces shared by the menu screens and the run's pause screen: a screen canvas
// with its notification service and templates, full-screen panels, big touch
// buttons, the settings panel, and the state action that shows one panel for as
// long as its state lasts.
#pragma once

#include <functional>
#include <string>

#include "platform/core/math.h"
#include "platform/flow/state_action.h"

class GameObject;
class Scene;
class UiButton;
class UiText;

namespace menu_parts {

// Notification templates every screen canvas has.
inline constexpr const char* DIALOG = "Dialog";               // title, message, any buttons (an Ok dialog)
inline constexpr const char* CONFIRM = "Confirm";             // title, message, "Yes" and "No"
inline constexpr const char* BANNER = "MissionBanner";        // a message at the top, hides itself
inline constexpr const char* RATE_PROMPT = "RatePrompt";      // "Rate", "Later", "No"
inline constexpr const char* ABOUT = "About";                 // the game's own title and text, a "Back" button
inline constexpr const char* HINT = "Hint";                   // a title and a tip, no buttons; its flow hides it
inline constexpr const char* STICKY_DIALOG = "StickyDialog";  // a dialog only its buttons close, not the back key

inline const Color BACKDROP{0.04f, 0.06f, 0.13f, 0.92f};
inline const Color BLUE{0.2f, 0.55f, 0.9f, 1};
inline const Color GREEN{0.2f, 0.65f, 0.35f, 1};
inline const Color ORANGE{0.85f, 0.45f, 0.2f, 1};
inline const Color GREY{0.3f, 0.34f, 0.45f, 1};

// A canvas that fills the screen (UiScreenCanvas), with a NotificationService
// and the templates.
GameObject& ScreenCanvas(Scene& scene, const std::string& name, int sortingOrder);
// A full-screen panel: an interface element named `elementName`, hidden at
// start.
GameObject& Panel(GameObject& canvas, const std::string& elementName, bool withBackdrop = true);
// A screen title at the top of the canvas.
UiText& Title(GameObject& panel, const std::string& name, const std::string& text, float topShare = 0.78f);
// A wide button in a column below the canvas centre: row `row` of the stack, at
// least a touch target.
UiButton& StackButton(GameObject& panel, const std::string& name, const std::string& label, float row, Color color,
                      float anchorY = 0.1f);
// A back button at the bottom left.
UiButton& BackButton(GameObject& panel, const std::string& name);
// A band whose striped texture scrolls sideways for as long as it is up (a screen that is busy).
GameObject& ScrollingStripes(GameObject& parent, const std::string& name, Vec2 size, Color color);

struct SettingsOptions {
  bool withTutorial = true;
  std::string backButton = "SettingsBackButton";
  std::string prefix;  // object names get it in front, so two panels in one game
                       // never clash
  std::function<void()> onBack;
  // Rows a screen adds below the switches (links, forms it opens).
  std::function<void(GameObject& rows)> extraRows;
};
// The settings panel's rows: music and effects switches and volumes, screen
// shake, reduced motion and (in the menu) the tutorial switch; everything is
// saved at once.
GameObject& SettingsPanel(GameObject& canvas, const std::string& elementName, const SettingsOptions& options);

// Shows the element on entering its state and hides it on leaving, so one
// screen is up at a time.
class ScreenPanelAction : public StateAction {
 public:
  explicit ScreenPanelAction(std::string element) : elementName(std::move(element)) {}
  void OnEnter() override;
  void OnExit() override;

 private:
  std::string elementName;
};

}  // namespace menu_parts

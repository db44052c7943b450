/*
 * Sorts SDL events by device and queues the gestures they stand for on the engine. Mouse and
 * finger share one path: a press notes the button under it, and the release decides between swipe,
 * button and tap. Keys, gamepad buttons and stick flicks queue their gestures directly, with
 * directions sent as swipes of fixed length. An input field with the focus takes over the
 * keyboard. Opened controllers are owned here and closed on removal or destruction.
 */
#include "frontend/input_mapper.h"

#include <cmath>
#include <string>

#include "frontend/ui_renderer.h"
#include "platform/engine/engine.h"

namespace frontend {

// Controllers already plugged in arrive as "added" events too, so they are opened there.
InputMapper::InputMapper(Engine& e, const UiRenderer& renderer) : engine(e), ui(renderer) { SetDpi(0); }

InputMapper::~InputMapper() {
  for (SDL_GameController* c : controllers) SDL_GameControllerClose(c);
}

void InputMapper::SetDpi(float dpi) { pointer.SetThreshold(SwipeRecognizer::ThresholdFor(dpi)); }

// Takes SDL's device index, which is valid only for opening; later events name the controller by
// its instance id.
void InputMapper::OpenController(int index) {
  if (!SDL_IsGameController(index)) return;
  if (SDL_GameController* c = SDL_GameControllerOpen(index)) controllers.push_back(c);
}

// Buttons are looked up in renderer pixels, while the swipe recogniser is fed window points, so
// only the hit test is scaled.
void InputMapper::PointerDown(Vec2 point) {
  buttonPressed = false;
  pressedButtonName.clear();
  const ButtonRect* hit = ui.HitTest({point.x * pixelScale.x, point.y * pixelScale.y});
  if (hit) {
    // Remembered by name: the picture is redrawn (and the list rebuilt) before the release.
    pressedButtonName.assign(hit->name.begin(), hit->name.end());
    buttonPressed = true;
  }
  // Followed on a button too: a finger that drags from it swipes (the map scrolls from an icon).
  pointer.Down(point);
}

void InputMapper::PointerMove(Vec2 point) { pointer.Move(point); }

// The recogniser hears of the release first, whatever was pressed. A swipe outranks the button it
// began on, and a button outranks a tap.
void InputMapper::PointerUp(Vec2 point) {
  SwipeRecognizer::Result r = pointer.Up(point);
  if (r.kind == SwipeRecognizer::Kind::Swipe) {
    buttonPressed = false;
    engine.gestures().QueueSwipe(r.vector);
    return;
  }
  if (buttonPressed) {
    // A press on a button is never also a tap (it would jump).
    buttonPressed = false;
    const ButtonRect* hit = ui.HitTest({point.x * pixelScale.x, point.y * pixelScale.y});
    std::string_view name(pressedButtonName.data(), pressedButtonName.size());
    // The release must land on a button of the same name; sliding off before letting go queues
    // nothing.
    if (hit && hit->name == name) engine.gestures().QueueButton(name);
    return;
  }
  if (r.kind == SwipeRecognizer::Kind::Tap) engine.gestures().QueueTap();
}

// Expects a unit direction with y upwards: {0, 1} becomes a swipe of {0, 200}.
void InputMapper::SwipeTowards(Vec2 direction) { engine.gestures().QueueSwipe(direction * KEY_SWIPE); }

// While a field has the focus, letters and space come as text; Backspace erases, Enter submits and
// Esc still goes back.
bool InputMapper::TypingKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE: engine.gestures().QueueErase(); return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: engine.gestures().QueueText("\n"); return true;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: engine.gestures().QueueBack(); return true;
    // Claimed although nothing is queued: the character follows as SDL_TEXTINPUT, and P or W must
    // not pause or trick while someone types.
    default: return true;
  }
}

bool InputMapper::Key(SDL_Keycode key) {
  switch (key) {
    case SDLK_SPACE:
    case SDLK_RETURN:
    case SDLK_KP_ENTER: engine.gestures().QueueTap(); return true;
    // With no airborne query set, Up is a tap, as calling an empty std::function would throw.
    case SDLK_UP:
      // On the ground Up jumps; in the air it is a trick like W.
      if (airborne && airborne())
        SwipeTowards({0, 1});
      else
        engine.gestures().QueueTap();
      return true;
    case SDLK_w: SwipeTowards({0, 1}); return true;
    case SDLK_DOWN:
    case SDLK_s: SwipeTowards({0, -1}); return true;
    case SDLK_LEFT:
    case SDLK_a: SwipeTowards({-1, 0}); return true;
    case SDLK_RIGHT:
    case SDLK_d: SwipeTowards({1, 0}); return true;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: engine.gestures().QueueBack(); return true;
    case SDLK_p: engine.gestures().QueueButton(PAUSE_BUTTON); return true;
    default: return false;
  }
}

void InputMapper::Button(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: engine.gestures().QueueTap(); break;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: engine.gestures().QueueBack(); break;
    case SDL_CONTROLLER_BUTTON_START: engine.gestures().QueueButton(PAUSE_BUTTON); break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: SwipeTowards({0, 1}); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: SwipeTowards({0, -1}); break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: SwipeTowards({-1, 0}); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: SwipeTowards({1, 0}); break;
    default: break;
  }
}

// Makes one swipe per flick. Each event brings a single axis, so the other keeps its last value
// and the length is taken over both. On a tie between the axes the vertical one wins.
void InputMapper::Stick(Uint8 axis, Sint16 value) {
  float v = static_cast<float>(value) / 32767.0f;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX)
    stick.x = v;
  else if (axis == SDL_CONTROLLER_AXIS_LEFTY)
    stick.y = -v;  // the stick's y grows downwards
  else
    return;
  float m = stick.Length();
  // The stick has to come back near the centre before it can flick again.
  if (m < STICK_REST) {
    stickArmed = true;
    return;
  }
  // The gap between the two limits stops repeats: 0.8 fires, a wobble to 0.5 and back to 0.8 does
  // not, and only a drop below 0.35 arms it anew.
  if (!stickArmed || m < STICK_FLICK) return;
  stickArmed = false;
  // A flick counts in its main direction.
  Vec2 dir = std::fabs(stick.x) > std::fabs(stick.y) ? Vec2{stick.x > 0 ? 1.0f : -1.0f, 0}
                                                     : Vec2{0, stick.y > 0 ? 1.0f : -1.0f};
  SwipeTowards(dir);
}

bool InputMapper::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report touches as mouse events; those are refused, or one finger would act
      // twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      PointerDown({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      PointerUp({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      return true;
    case SDL_FINGERDOWN:
      if (fingerDown) return true;  // one finger plays; others are ignored
      fingerDown = true;
      finger = e.tfinger.fingerId;
      // Finger positions run from 0 to 1 across the window: 0.5 of a width of 1280 is 640 points.
      PointerDown({e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y});
      return true;
    case SDL_FINGERMOTION:
      if (fingerDown && e.tfinger.fingerId == finger)
        PointerMove({e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y});
      return true;
    case SDL_FINGERUP:
      // Another finger's release is swallowed, so it cannot end the gesture in progress.
      if (!fingerDown || e.tfinger.fingerId != finger) return true;
      fingerDown = false;
      PointerUp({e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y});
      return true;
    case SDL_KEYDOWN:
      // Tested before the repeat check, so a held Backspace goes on erasing, while held game keys
      // act only once.
      if (engine.FocusedInputField()) return TypingKey(e.key.keysym.sym);
      if (e.key.repeat) return false;
      return Key(e.key.keysym.sym);
    case SDL_TEXTINPUT:
      // Without a field the letter has already been handled as a key press.
      if (!engine.FocusedInputField()) return false;
      engine.gestures().QueueText(e.text.text);
      return true;
    case SDL_CONTROLLERBUTTONDOWN: Button(e.cbutton.button); return true;
    case SDL_CONTROLLERAXISMOTION: Stick(e.caxis.axis, e.caxis.value); return true;
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      for (auto it = controllers.begin(); it != controllers.end(); ++it) {
        // On removal, which holds the instance id, unlike the device index of the added event, so
        // each open controller is asked for its own.
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != e.cdevice.which) continue;
        SDL_GameControllerClose(*it);
        controllers.erase(it);
        // Erasing invalidates the iterator, so the loop must stop here.
        break;
      }
      return true;
    default: return false;
  }
}

}  // namespace frontend

// Turns the window's input into the game's gestures: taps, swipes and button presses from the mouse,
// touch, keyboard and gamepad; Esc is the back key and P the pause button. While an input field has
// the focus, the keyboard types into it.
#pragma once

#include <functional>
#include <vector>

#include <SDL.h>

#include "frontend/swipe_recognizer.h"
#include "platform/core/math.h"

class Engine;

namespace frontend {

class UiRenderer;

class InputMapper {
 public:
  static constexpr const char* PAUSE_BUTTON = "PauseButton";
  static constexpr float KEY_SWIPE = 200;  // pixels of a keyboard or gamepad swipe
  static constexpr float STICK_FLICK = 0.7f;
  static constexpr float STICK_REST = 0.35f;

  InputMapper(Engine& engine, const UiRenderer& ui);
  ~InputMapper();
  InputMapper(const InputMapper&) = delete;
  InputMapper& operator=(const InputMapper&) = delete;

  void SetDpi(float dpi);
  // How window points map to renderer pixels (high-DPI screens), for finding buttons.
  void SetPixelScale(Vec2 scale) { pixelScale = scale; }
  void SetWindowSize(Vec2 points) { windowSize = points; }
  // Answers whether the rider is in the air, so the Up key jumps on the ground and tricks above it.
  void SetAirborneQuery(std::function<bool()> query) { airborne = std::move(query); }

  // True when the event was input that this mapper used.
  bool Handle(const SDL_Event& event);
  float swipeThreshold() const { return pointer.thresholdPixels(); }

 private:
  void PointerDown(Vec2 point);
  void PointerMove(Vec2 point);
  void PointerUp(Vec2 point);
  bool Key(SDL_Keycode key);
  bool TypingKey(SDL_Keycode key);
  void Button(Uint8 button);
  void Stick(Uint8 axis, Sint16 value);
  void SwipeTowards(Vec2 direction);
  void OpenController(int index);

  Engine& engine;
  const UiRenderer& ui;
  SwipeRecognizer pointer;
  std::function<bool()> airborne;
  Vec2 pixelScale{1, 1};
  Vec2 windowSize{1280, 720};
  bool buttonPressed = false;
  std::vector<char> pressedButtonName;
  SDL_FingerID finger = 0;
  bool fingerDown = false;
  Vec2 stick{};
  bool stickArmed = true;
  std::vector<SDL_GameController*> controllers;
};

}  // namespace frontend

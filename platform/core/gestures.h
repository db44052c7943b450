// Touch-gesture notifications: taps and finished swipes with their vector in screen units, plus the
// back key, button presses and typed text (for the input field that has the focus). Gestures are queued and delivered
// at the start of the next frame, so a run is repeatable.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"

enum class GestureKind : uint8_t { Tap, Swipe, Back, Button, Text, Erase };

struct Gesture {
  static constexpr size_t MAX_NAME = 32;
  GestureKind kind = GestureKind::Tap;
  Vec2 vector{};
  // Buttons are named by their object's name, so a press can be recorded and replayed; a Text
  // gesture holds its UTF-8 text here ("\n" submits the field).
  std::array<char, MAX_NAME> button{};
  std::string_view buttonName() const { return {button.data(), std::strlen(button.data())}; }
  std::string_view text() const { return buttonName(); }
};

class Gestures {
 public:
  Gestures() { queue.reserve(16); }

  void QueueTap() { queue.push_back({GestureKind::Tap, {}, {}}); }
  void QueueSwipe(Vec2 v) { queue.push_back({GestureKind::Swipe, v, {}}); }
  void QueueBack() { queue.push_back({GestureKind::Back, {}, {}}); }
  void QueueButton(std::string_view name) { QueueNamed(GestureKind::Button, name); }
  // Longer text is cut into pieces that fit a gesture, never inside a character.
  void QueueText(std::string_view text) {
    while (!text.empty()) {
      size_t n = text.size() < Gesture::MAX_NAME - 1 ? text.size() : Gesture::MAX_NAME - 1;
      while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
      QueueNamed(GestureKind::Text, text.substr(0, n));
      text.remove_prefix(n);
    }
  }
  void QueueErase() { queue.push_back({GestureKind::Erase, {}, {}}); }
  void Queue(const Gesture& g) { queue.push_back(g); }

  Event<> tapped;
  Event<Vec2> swipeEnded;
  Event<> backPressed;
  Event<std::string_view> buttonPressed;
  Event<std::string_view> textTyped;
  Event<> textErased;
  // Every gesture as it is delivered, with the frame number (recording).
  Event<int64_t, const Gesture&> delivered;

  void Dispatch(int64_t frame) {
    if (queue.empty()) return;
    dispatching.swap(queue);
    for (const Gesture& g : dispatching) {
      delivered.Invoke(frame, g);
      switch (g.kind) {
        case GestureKind::Tap: tapped.Invoke(); break;
        case GestureKind::Swipe: swipeEnded.Invoke(g.vector); break;
        case GestureKind::Back: backPressed.Invoke(); break;
        case GestureKind::Button: buttonPressed.Invoke(g.buttonName()); break;
        case GestureKind::Text: textTyped.Invoke(g.text()); break;
        case GestureKind::Erase: textErased.Invoke(); break;
      }
    }
    dispatching.clear();
  }

 private:
  void QueueNamed(GestureKind kind, std::string_view name) {
    Gesture g;
    g.kind = kind;
    size_t n = name.size() < Gesture::MAX_NAME - 1 ? name.size() : Gesture::MAX_NAME - 1;
    std::memcpy(g.button.data(), name.data(), n);
    queue.push_back(g);
  }

  std::vector<Gesture> queue;
  std::vector<Gesture> dispatching;
};

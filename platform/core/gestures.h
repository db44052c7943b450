// Touch-gesture notifications: taps and finished swipes with their vector in screen units, plus the
// back key. Gestures are queued and delivered at the start of the next frame, so a run is repeatable.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/math.h"

enum class GestureKind : uint8_t { Tap, Swipe, Back, Button };

struct Gesture {
  static constexpr size_t MAX_NAME = 32;
  GestureKind kind = GestureKind::Tap;
  Vec2 vector{};
  // Buttons are named by their object's name, so a press can be recorded and replayed.
  std::array<char, MAX_NAME> button{};
  std::string_view buttonName() const { return {button.data(), std::strlen(button.data())}; }
};

class Gestures {
 public:
  Gestures() { queue.reserve(16); }

  void QueueTap() { queue.push_back({GestureKind::Tap, {}, {}}); }
  void QueueSwipe(Vec2 v) { queue.push_back({GestureKind::Swipe, v, {}}); }
  void QueueBack() { queue.push_back({GestureKind::Back, {}, {}}); }
  void QueueButton(std::string_view name) {
    Gesture g;
    g.kind = GestureKind::Button;
    size_t n = name.size() < Gesture::MAX_NAME - 1 ? name.size() : Gesture::MAX_NAME - 1;
    std::memcpy(g.button.data(), name.data(), n);
    queue.push_back(g);
  }
  void Queue(const Gesture& g) { queue.push_back(g); }

  Event<> tapped;
  Event<Vec2> swipeEnded;
  Event<> backPressed;
  Event<std::string_view> buttonPressed;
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
      }
    }
    dispatching.clear();
  }

 private:
  std::vector<Gesture> queue;
  std::vector<Gesture> dispatching;
};

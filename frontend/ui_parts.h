// The components an interface object is drawn by, found once and looked up again only when the
// object's components change (casting through every component of every node each frame adds up).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frontend/painter.h"

class Component;
class GameObject;
class Scene;
class UiAnchor;
class UiButton;
class UiElement;
class UiInputField;
class UiMaterial;
class UiScreenCanvas;
class UiText;

namespace frontend {

// Everything an interface object's own drawing follows besides the painter's state: its numbers bit
// for bit and its strings.
struct UiLook {
  // Room for the most an object can hold: six images with icons and textures, a button and a label.
  static constexpr size_t MAX_WORDS = 128;
  std::array<uint32_t, MAX_WORDS> words{};
  size_t count = 0;
  std::string text;

  bool operator==(const UiLook& o) const {
    return count == o.count && std::equal(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(count),
                                          o.words.begin()) &&
           text == o.text;
  }
};

struct UiParts {
  enum class Kind : uint8_t { Image, Bar, Shape };
  static constexpr int MAX_PICTURES = 6;

  const UiElement* element = nullptr;
  const UiButton* button = nullptr;
  const UiInputField* field = nullptr;
  const UiText* text = nullptr;
  const UiAnchor* anchor = nullptr;
  const UiMaterial* material = nullptr;
  UiScreenCanvas* screen = nullptr;  // told the window's size before it is drawn
  // Images, bars and shapes in the order they were added; past MAX_PICTURES the object is walked.
  std::array<const Component*, MAX_PICTURES> pictures{};
  std::array<Kind, MAX_PICTURES> kinds{};
  int pictureCount = 0;
  bool tooMany = false;
  // What the object itself drew last (pictures, text), with everything it was drawn from but the
  // painter's own state, which the recording checks.
  UiLook keptLook;
  Painter::Recording kept;
};

class UiPartsCache {
 public:
  UiPartsCache() { spares.reserve(MAX_SPARES); }
  UiParts& Of(const GameObject& object);
  // Forgets the objects that were not drawn since the last call.
  void EndFrame();

 private:
  struct Entry {
    UiParts parts;
    const Scene* scene = nullptr;
    uint64_t serial = 0;
    uint32_t attached = 0;
    size_t count = 0;
    uint64_t frame = 0;
  };
  static bool Fresh(const Entry& entry, const GameObject& object);
  static void Find(UiParts& parts, const GameObject& object);

  std::unordered_map<const GameObject*, Entry> entries;
  // Last frame's objects in the order they were asked for (the tree is walked the same way most
  // frames), so most lookups skip the hashing; cleared of what EndFrame forgets.
  std::vector<std::pair<const GameObject*, Entry*>> visits;
  size_t visit = 0;
  // The recordings of objects gone, their room kept for objects to come.
  static constexpr size_t MAX_SPARES = 64;
  std::vector<Painter::Recording> spares;
  uint64_t frame = 1;
};

}  // namespace frontend

// The components an interface object is drawn by, found once and looked up again only when the
// object's components change (casting through every component of every node each frame adds up).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class Component;
class GameObject;
class Scene;
class UiAnchor;
class UiButton;
class UiElement;
class UiInputField;
class UiMaterial;
class UiText;

namespace frontend {

struct UiParts {
  enum class Kind : uint8_t { Image, Bar, Shape };
  static constexpr int MAX_PICTURES = 6;

  const UiElement* element = nullptr;
  const UiButton* button = nullptr;
  const UiInputField* field = nullptr;
  const UiText* text = nullptr;
  const UiAnchor* anchor = nullptr;
  const UiMaterial* material = nullptr;
  // Images, bars and shapes in the order they were added; past MAX_PICTURES the object is walked.
  std::array<const Component*, MAX_PICTURES> pictures{};
  std::array<Kind, MAX_PICTURES> kinds{};
  int pictureCount = 0;
  bool tooMany = false;
};

class UiPartsCache {
 public:
  const UiParts& Of(const GameObject& object);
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
  uint64_t frame = 1;
};

}  // namespace frontend

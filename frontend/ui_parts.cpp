/*
 * Keeps, for the objects drawn, pointers to the components they are drawn by and a recording of
 * what they drew last. Of finds the entry, first by guessing that objects come in last frame's
 * order, then through the map, and refills it when Fresh sees a change. EndFrame drops the entries
 * Of did not touch, saves some of their recordings for new objects and rewinds the visit order.
 * Visits point into the map, whose elements stay put when it grows.
 */
#include "frontend/ui_parts.h"

#include "common/shape_renderer.h"
#include "platform/core/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/screen_canvas.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_bar.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_material.h"
#include "platform/ui/ui_text.h"

namespace frontend {

UiParts& UiPartsCache::Of(const GameObject& object) {
  bool inOrder = visit < visits.size() && visits[visit].first == &object;
  Entry& entry = inOrder ? *visits[visit].second : entries[&object];
  if (!inOrder) {
    if (visit == visits.size()) visits.emplace_back();
    visits[visit] = {&object, &entry};
  }
  ++visit;
  if (entry.frame == 0 && !spares.empty()) {
    // A new object takes the room of one gone.
    entry.parts.kept = std::move(spares.back());
    // Only the room is wanted: what was recorded belongs to another object.
    entry.parts.kept.valid = false;
    spares.pop_back();
  }
  if (!Fresh(entry, object)) {
    entry.scene = &object.scene();
    entry.serial = object.creationOrder();
    entry.attached = object.componentsAttached();
    entry.count = object.components().size();
    // Resetting the parts also clears keptLook; the recording is moved around the reset to save
    // its buffers.
    Painter::Recording kept = std::move(entry.parts.kept);
    entry.parts = {};
    entry.parts.kept = std::move(kept);
    entry.parts.kept.valid = false;
    Find(entry.parts, object);
  }
  entry.frame = frame;
  return entry.parts;
}

// Scene and creation order are compared because a new object may stand at a freed one's address.
// Pictures are not checked for destruction here, as the renderer skips destroyed ones itself.
bool UiPartsCache::Fresh(const Entry& entry, const GameObject& object) {
  // The same object with the same components; one going away pending would let another of its kind
  // answer instead, so that looks again too.
  if (entry.scene != &object.scene() || entry.serial != object.creationOrder() ||
      entry.attached != object.componentsAttached() || entry.count != object.components().size())
    return false;
  const UiParts& p = entry.parts;
  auto gone = [](const Component* c) { return c && c->isDestroyed(); };
  return !gone(p.element) && !gone(p.button) && !gone(p.field) && !gone(p.text) && !gone(p.anchor) &&
         !gone(p.material) && !gone(p.screen);
}

void UiPartsCache::Find(UiParts& parts, const GameObject& object) {
  parts.element = object.GetComponent<UiElement>();
  parts.button = object.GetComponent<UiButton>();
  parts.field = object.GetComponent<UiInputField>();
  parts.text = object.GetComponent<UiText>();
  parts.anchor = object.GetComponent<UiAnchor>();
  parts.material = object.GetComponent<UiMaterial>();
  parts.screen = object.GetComponent<UiScreenCanvas>();
  for (const auto& c : object.components()) {
    UiParts::Kind kind;
    if (dynamic_cast<const UiImage*>(c.get()))
      kind = UiParts::Kind::Image;
    else if (dynamic_cast<const UiBar*>(c.get()))
      kind = UiParts::Kind::Bar;
    else if (dynamic_cast<const ShapeRenderer*>(c.get()))
      kind = UiParts::Kind::Shape;
    else
      continue;
    if (parts.pictureCount == UiParts::MAX_PICTURES) {
      // A seventh picture sets the flag, and the renderer then walks the components itself.
      parts.tooMany = true;
      return;
    }
    parts.pictures[static_cast<size_t>(parts.pictureCount)] = c.get();
    parts.kinds[static_cast<size_t>(parts.pictureCount++)] = kind;
  }
}

void UiPartsCache::EndFrame() {
  for (auto it = entries.begin(); it != entries.end();) {
    if (it->second.frame == frame) {
      ++it;
      continue;
    }
    if (spares.size() < MAX_SPARES) spares.push_back(std::move(it->second.parts.kept));
    it = entries.erase(it);
  }
  // Slots past this frame's last visit may point to entries erased above, so they go before the
  // next frame reads them.
  visits.resize(visit);
  visit = 0;
  ++frame;
}

}  // namespace frontend

/*
 * Builds interface objects by adding components to a GameObject and setting their fields. The
 * builders that add a component return it, so a caller can go on adjusting it.
 */
#include "scenes/ui_parts.h"

#include "platform/core/scene.h"
#include "ui/screen_utilities.h"

namespace ui_parts {

Canvas& OrderedCanvas(GameObject& o, int32_t sortingOrder) {
  auto* canvas = o.AddComponent<Canvas>();
  auto* order = o.AddComponent<SortingOrderSetter>();
  order->sortingOrder = sortingOrder;
  // The field alone is only a stored number; this call comes after it so that the setter works
  // with the new value.
  order->SetSortingOrder();
  return *canvas;
}

GameObject& Node(GameObject& parent, const std::string& name, Vec2 at) {
  GameObject& o = parent.scene().CreateObject(name, &parent);
  o.transform().SetLocalPosition({at.x, at.y, 0});
  return o;
}

UiAnchor& Anchor(GameObject& o, Vec2 anchor, Vec2 fitSize) {
  auto* a = o.AddComponent<UiAnchor>();
  a->anchor = anchor;
  a->fitSize = fitSize;
  return *a;
}

UiText& Text(GameObject& o, float size, TextAlign align, Color color) {
  auto* t = o.AddComponent<UiText>();
  t->fontSize = size;
  t->align = align;
  t->color = color;
  return *t;
}

UiImage& Image(GameObject& o, Vec2 size, Color color, ImageShape shape) {
  auto* i = o.AddComponent<UiImage>();
  i->size = size;
  i->color = color;
  i->shape = shape;
  return *i;
}

// Composed from the builders above: image and button share one size, and the label is a child at
// the centre named after the button, so "Play" gets "PlayLabel".
UiButton& Button(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, const std::string& label, Color color,
                 float labelSize) {
  GameObject& o = Node(parent, name, at);
  Image(o, size, color);
  auto* b = o.AddComponent<UiButton>();
  b->size = size;
  UiText& text = Text(Node(o, name + "Label", {0, 0}), labelSize, TextAlign::Center);
  text.bold = true;
  text.SetText(label);
  return *b;
}

}  // namespace ui_parts

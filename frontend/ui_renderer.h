// Draws every interface under a Canvas over the world, and remembers where each button landed on
// screen so a click can find the button under it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/affine.h"
#include "frontend/rich_text_cache.h"
#include "frontend/rider_drawer.h"
#include "frontend/shape_drawer.h"
#include "frontend/ui_parts.h"
#include "frontend/view.h"
#include "platform/ui/rich_text.h"

class Engine;
class GameObject;
class UiImage;
class UiMaterial;
class UiBar;
class UiText;
class UiInputField;
class UiScreenCanvas;
class UiAnchor;

namespace frontend {

class Font;
class Painter;

struct ButtonRect {
  std::string name;
  float left = 0, top = 0, right = 0, bottom = 0;  // pixels
  bool Contains(Vec2 p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

// Canvases go in sorting order, then hierarchy order. An object with a UiAnchor stands at its point of
// the screen's safe area (shrunk to fit when it says how big it is); others hang off their parent.
// Every button answers to at least UiView::MIN_TOUCH_MM around its centre. images (shapes, fill amounts, icons), bars,
// texts, shapes and buttons. A UiElement's presence fades, pops or slides its subtree by its
// animation kind; inactive objects are not drawn. An image with an icon and the plain Rect shape
// draws only the icon, tinted by its colour; any other shape is filled with the colour and the icon
// drawn inside in its own colours.
class UiRenderer {
 public:
  explicit UiRenderer(Font& font) : font(font), shapes(font), richTexts(font) {}

  void Draw(Engine& engine, Painter& painter, const UiView& view);
  // The top-most button drawn last frame under this pixel, or null.
  const ButtonRect* HitTest(Vec2 pixel) const;
  const std::vector<ButtonRect>& buttons() const { return buttonRects; }
  // The screen's density, for canvases sized in millimetres.
  void SetDpi(float value) { dpi = value; }
  // Tells the screen canvases the window's size on frames that are not drawn (looked up again only
  // when the scenes' objects change).
  void ShareScreen(Engine& engine, int width, int height);

 private:
  struct CanvasRoot {
    GameObject* object = nullptr;
    int order = 0;
    uint64_t sequence = 0;  // canvases of one sorting order keep their places
  };

  void DrawNode(Painter& p, GameObject& object, const Affine& parent, float alpha, bool isRoot);
  // The object's own pictures and text, put back as drawn last time while nothing they follow changed.
  void DrawOwnKept(Painter& p, const GameObject& object, UiParts& parts);
  void DrawOwn(Painter& p, const GameObject& object, const UiParts& parts);
  // Everything the object's own drawing follows besides the painter's state, as bytes; false for what
  // is drawn afresh every frame.
  static bool LookOf(const UiParts& parts, UiLook& out);
  void DrawImage(Painter& p, const UiImage& image, const UiMaterial* material);
  // A rect filled with the material's texture, shifted by its offset (textures repeat).
  void DrawTexture(Painter& p, const UiImage& image, const UiMaterial& material);
  void DrawIcon(Painter& p, const std::string& icon, Vec2 size, Color tint);
  void DrawBar(Painter& p, const UiBar& bar);
  void DrawRichText(Painter& p, const UiText& text);
  void DrawInputField(Painter& p, const UiInputField& field);
  void Share(UiScreenCanvas& screen, int width, int height);
  void AddButton(const GameObject& object, Vec2 size, const Affine& xf);
  Affine Place(const GameObject& object, const UiAnchor* anchor, const Affine& parent) const;
  // The object's images, bars and shapes in their order; returns the last image drawn.
  const UiImage* DrawPictures(Painter& p, const GameObject& object, const UiParts& parts);

  Font& font;
  ShapeDrawer shapes;
  // A rider shape in the interface (the shop's preview) stands riding, in her costume.
  RiderDrawer rider;
  RichTextCache richTexts;
  UiPartsCache partsCache;
  std::vector<CanvasRoot> canvases;
  std::vector<ButtonRect> buttonRects;
  size_t buttonCount = 0;
  float time = 0;
  UiView view;
  float dpi = 96;
  uint64_t sharedVersion = 0;
  UiLook look;  // the object being drawn's, reused
};

}  // namespace frontend

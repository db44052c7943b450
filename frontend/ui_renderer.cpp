/*
 * Draws the interface of the loaded scenes and notes where its buttons ended up. Draw gathers the
 * topmost canvases, sorts them and walks each tree with DrawNode, which places an object, paints
 * its own parts and then its children over them. DrawOwnKept replays an object's last recording
 * while LookOf describes the same look and the painter accepts it. ShareScreen and Share pass the
 * window size to screen canvases and lay them out again when their revision changes. HitTest
 * searches the rectangles the last Draw left behind.
 */
#include "frontend/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "common/shape_renderer.h"
#include "common/ui_textures.h"
#include "frontend/font.h"
#include "frontend/painter.h"
#include "frontend/palette.h"
#include "frontend/world_renderer.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/screen_canvas.h"
#include "platform/ui/stack_layout.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_bar.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_material.h"
#include "platform/ui/ui_text.h"

namespace frontend {

using namespace palette;

namespace {

constexpr float SLIDE_DISTANCE = 160;
constexpr int STRIPE_COUNT = 6;

// Keeps the part of a convex outline between two verticals (at most two corners more than it had).
int ClipBetween(const Vec2* in, int count, float left, float right, Vec2* out) {
  // The first pass cuts the outline at left into half, the second cuts that at right into out.
  // Both walk the edges in order, keep corners that are inside and add a point where an edge
  // crosses. A convex shape gains at most one corner per cut, so a band of four corners reaches at
  // most five here and six in out.
  Vec2 half[8];
  int n = 0;
  for (int i = 0; i < count; ++i) {
    Vec2 a = in[i], b = in[(i + 1) % count];
    if (a.x >= left) half[n++] = a;
    // The ends lie on different sides, so b.x - a.x is not zero. From (0, 0) to (10, 20) with left
    // at 5 the added point is (5, 10).
    if ((a.x < left) != (b.x < left)) half[n++] = {left, a.y + (b.y - a.y) * (left - a.x) / (b.x - a.x)};
  }
  int m = 0;
  for (int i = 0; i < n; ++i) {
    Vec2 a = half[i], b = half[(i + 1) % n];
    if (a.x <= right) out[m++] = a;
    if ((a.x > right) != (b.x > right)) out[m++] = {right, a.y + (b.y - a.y) * (right - a.x) / (b.x - a.x)};
  }
  return m;
}

// DrawNode reaches a canvas below another one from the upper one; taking it as a root too would
// draw it twice.
bool HasCanvasAbove(const GameObject& o) {
  for (const GameObject* p = o.parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

void UiRenderer::Draw(Engine& engine, Painter& painter, const UiView& uiView) {
  time = static_cast<float>(engine.time().unscaledTime());
  view = uiView;
  canvases.clear();
  // Only the count restarts: the old rectangles stay so that AddButton can refill them and reuse
  // their name strings.
  buttonCount = 0;
  uint64_t sceneOrder = 0;
  for (const auto& scene : engine.scenes().loadedScenes()) {
    ++sceneOrder;
    for (const Canvas* canvas : scene->Enabled<Canvas>()) {
      GameObject& o = canvas->gameObject();
      if (o.isDestroyed() || HasCanvasAbove(o)) continue;
      canvases.push_back({&o, canvas->sortingOrder, SequenceOf(sceneOrder, o)});
    }
  }
  // Later canvases paint over earlier ones, so the lowest order goes first. std::sort does not
  // keep equal elements in place, hence the sequence to settle ties.
  std::sort(canvases.begin(), canvases.end(), [](const CanvasRoot& a, const CanvasRoot& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
  Affine root = view.ToPixels();
  for (const CanvasRoot& c : canvases) {
    UiScreenCanvas* screen = partsCache.Of(*c.object).screen;
    if (!screen) {
      DrawNode(painter, *c.object, root, 1, true);
      continue;
    }
    // A screen canvas fills the whole window in its own units.
    Share(*screen, view.width, view.height);
    float k = screen->pixelsPerUnit();
    // Puts the canvas's origin at the window's centre and flips y. In a window of 1920 by 1080 at
    // 2 pixels per unit, (100, 50) lands on (1160, 440).
    Affine fill = Affine::Translate({static_cast<float>(view.width) * 0.5f, static_cast<float>(view.height) * 0.5f}) *
                  Affine::Scale({k, -k});
    DrawNode(painter, *c.object, fill, 1, true);
  }
  // Drops rectangles left from a frame with more buttons, which HitTest would otherwise still
  // find.
  buttonRects.resize(buttonCount);
  richTexts.EndFrame();
  // Has to wait until the trees are walked, since entries not asked for by now are dropped.
  partsCache.EndFrame();
  painter.SetTransform({});
  painter.SetAlpha(1);
  painter.Flush();
}

void UiRenderer::Share(UiScreenCanvas& screen, int width, int height) {
  int before = screen.revision();
  screen.SetScreen({static_cast<float>(width), static_cast<float>(height)}, dpi);
  // Laid out again before this frame is drawn, not one frame late.
  if (screen.revision() != before) ApplyLayouts(screen.gameObject());
}

// Skips the search through the scenes while nothing has changed: the window size and the scenes'
// objectsVersion values are folded into one number, and a match with the last one returns early.
// Multiplying makes the order of the scenes count, and the added 1 lets a scene at version 0
// contribute too.
void UiRenderer::ShareScreen(Engine& engine, int width, int height) {
  uint64_t version = static_cast<uint64_t>(width) * 31 + static_cast<uint64_t>(height);
  for (const auto& scene : engine.scenes().loadedScenes()) version = version * 1000003u + scene->objectsVersion() + 1;
  if (version == sharedVersion) return;
  sharedVersion = version;
  std::vector<UiScreenCanvas*> found;
  for (const auto& scene : engine.scenes().loadedScenes()) scene->FindObjectsOfType<UiScreenCanvas>(found, true);
  for (UiScreenCanvas* s : found) Share(*s, width, height);
}

// Walks the tree depth first, so children cover their parent. Transform and alpha are handed down
// already multiplied: an element at presence 0.5 inside another at 0.5 is drawn at 0.25. An
// inactive or destroyed object hides everything below it.
void UiRenderer::DrawNode(Painter& p, GameObject& object, const Affine& parent, float alpha, bool isRoot) {
  if (!object.activeSelf() || object.isDestroyed()) return;
  // The canvas itself is the layout's origin wherever its object stands.
  UiParts& parts = partsCache.Of(object);
  Affine xf = isRoot ? parent : Place(object, parts.anchor, parent);
  if (const UiElement* element = parts.element; element && element->enabled()) {
    float presence = mathf::Clamp01(element->presence());
    alpha *= presence;
    switch (element->animation) {
      case UiAnimationKind::Fade: break;
      // Grows from 0.6 to full size about the object's own origin; presence 0.5 gives 0.8.
      case UiAnimationKind::Pop: xf = xf * Affine::Scale({0.6f + 0.4f * presence, 0.6f + 0.4f * presence}); break;
      // Starts SLIDE_DISTANCE away on the negative y side and closes in: at presence 0.25 it is
      // still 120 units off.
      case UiAnimationKind::SlideUp: xf = xf * Affine::Translate({0, -(1 - presence) * SLIDE_DISTANCE}); break;
      case UiAnimationKind::SlideRight: xf = xf * Affine::Translate({-(1 - presence) * SLIDE_DISTANCE, 0}); break;
    }
  }
  // Presence is clamped to at most 1, so alpha can only fall further down the tree; the whole
  // branch is skipped, buttons included.
  if (alpha <= 0.001f) return;
  p.SetTransform(xf);
  p.SetAlpha(alpha);
  DrawOwnKept(p, object, parts);
  // A button that is fading in answers only once it is more than half opaque, and one fading out
  // stops at the same point.
  if (const UiButton* button = parts.button; button && button->enabled() && button->interactable && alpha > 0.5f)
    AddButton(object, button->size, xf);
  for (Transform* child : object.transform().children()) DrawNode(p, child->gameObject(), xf, alpha, false);
}

// A matching look is not enough: Replay can still refuse, and then the object is drawn and
// recorded anew. When LookOf returns false the object is drawn without recording, and the old look
// and recording stay paired for a later frame.
void UiRenderer::DrawOwnKept(Painter& p, const GameObject& object, UiParts& parts) {
  // Containers draw nothing of their own.
  if (parts.pictureCount == 0 && !parts.tooMany && !parts.button && !parts.field && !parts.text) return;
  if (!LookOf(parts, look)) {
    DrawOwn(p, object, parts);
    return;
  }
  if (look == parts.keptLook && p.Replay(parts.kept)) return;
  p.StartRecording(parts.kept);
  DrawOwn(p, object, parts);
  p.StopRecording(parts.kept);
  // Changes only along with the recording, because a later match is taken to mean that the
  // recording shows this look.
  parts.keptLook = look;
}

void UiRenderer::DrawOwn(Painter& p, const GameObject& object, const UiParts& parts) {
  // Null when no enabled image was painted, which is what makes the button draw its own frame
  // below.
  const UiImage* image = DrawPictures(p, object, parts);
  if (const UiButton* button = parts.button; button && button->enabled() && !image) {
    // A button without a picture still shows where it is.
    Vec2 h = button->size * 0.5f;
    p.RoundedRect(-h.x, -h.y, h.x, h.y, std::min(h.x, h.y) * 0.4f, Color{0.1f, 0.12f, 0.2f, 0.55f});
  }
  if (const UiInputField* field = parts.field; field && field->enabled()) DrawInputField(p, *field);
  if (const UiText* text = parts.text; text && text->enabled() && !text->text().empty()) {
    if (RichText::IsRich(text->text()))
      DrawRichText(p, *text);
    else
      font.DrawWrapped(p, text->text(), {0, 0}, text->fontSize, text->color, text->align, text->maxWidth, text->bold,
                       text->strikethrough);
  }
}

// The most words an object's look takes: six images with icon and texture, a button's frame, a label.
static_assert(UiParts::MAX_PICTURES * 16 + 3 + 11 <= UiLook::MAX_WORDS);

// Writes down what DrawOwn reads, so that equal looks mean equal drawing; a value newly read there
// has to be added here and to the count above. An image takes up to 16 words: 1 for being on, 2
// size, 4 colour, 1 shape, 1 fill, 1 icon length, 1 textured, 1 texture length, 2 offset and 2
// scale. A bar takes 12. After a false return, out is not a complete look.
bool UiRenderer::LookOf(const UiParts& parts, UiLook& out) {
  // Shapes move with the clock, a field's caret blinks and rich labels keep their layouts drawn:
  // those are drawn afresh every frame.
  if (parts.tooMany || (parts.field && parts.field->enabled())) return false;
  out.count = 0;
  out.text.clear();
  // There is no bounds check: the static_assert above keeps the total within the array, 6 * 16 + 3
  // + 11 = 110 words of 128.
  auto word = [&out](uint32_t w) { out.words[out.count++] = w; };
  // The float's bits by memcpy: the browser build's library has no std::bit_cast.
  auto put = [&](float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    word(bits);
  };
  auto putVec = [&](Vec2 v) {
    put(v.x);
    put(v.y);
  };
  auto putColor = [&](Color c) {
    put(c.r);
    put(c.g);
    put(c.b);
    put(c.a);
  };
  auto putText = [&](const std::string& text) {
    // The strings run together in out.text, so their lengths go among the words: icon "ab" with
    // texture "c" would otherwise equal icon "a" with texture "bc".
    word(static_cast<uint32_t>(text.size()));
    out.text.append(text);
  };
  for (int i = 0; i < parts.pictureCount; ++i) {
    const Component& c = *parts.pictures[static_cast<size_t>(i)];
    bool on = !c.isDestroyed() && c.enabled();
    // A hidden picture adds just this flag, so its other values can change without a new
    // recording. Kinds are not written, since a change of components makes UiPartsCache reset
    // keptLook.
    word(on);
    if (!on) continue;
    switch (parts.kinds[static_cast<size_t>(i)]) {
      case UiParts::Kind::Shape: return false;
      case UiParts::Kind::Image: {
        const auto& image = static_cast<const UiImage&>(c);
        putVec(image.size);
        putColor(image.color);
        word(static_cast<uint32_t>(image.shape));
        put(image.fillAmount);
        putText(image.icon);
        const UiMaterial* material = parts.material;
        bool textured = material && material->enabled();
        word(textured);
        if (!textured) break;
        putText(material->texture);
        putVec(material->mainTextureOffset);
        putVec(material->mainTextureScale);
        break;
      }
      case UiParts::Kind::Bar: {
        const auto& bar = static_cast<const UiBar&>(c);
        putVec(bar.size);
        putColor(bar.fill);
        putColor(bar.back);
        put(bar.fraction());
        break;
      }
    }
  }
  const UiButton* button = parts.button;
  bool framed = button && button->enabled();
  word(framed);
  if (framed) putVec(button->size);
  const UiText* text = parts.text;
  bool labelled = text && text->enabled() && !text->text().empty();
  word(labelled);
  if (!labelled) return true;
  if (RichText::IsRich(text->text())) return false;
  putText(text->text());
  putColor(text->color);
  put(text->fontSize);
  word(static_cast<uint32_t>(text->align));
  put(text->maxWidth);
  word(text->bold);
  word(text->strikethrough);
  return true;
}

// Paints pictures in component order and returns the last image painted, or null. The cached list
// is used while it is complete; with tooMany set, the components are walked and cast again.
const UiImage* UiRenderer::DrawPictures(Painter& p, const GameObject& object, const UiParts& parts) {
  const UiImage* image = nullptr;
  // The static_casts rely on kind, which was settled by a dynamic_cast in UiPartsCache::Find or in
  // the walk below. Destroyed components are skipped here because the cache does not look for them
  // among the pictures.
  auto draw = [&](const Component& c, UiParts::Kind kind) {
    if (c.isDestroyed() || !c.enabled()) return;
    if (kind == UiParts::Kind::Image) {
      image = static_cast<const UiImage*>(&c);
      DrawImage(p, *image, parts.material);
    } else if (kind == UiParts::Kind::Bar) {
      DrawBar(p, static_cast<const UiBar&>(c));
    } else {
      const auto& shape = static_cast<const ShapeRenderer&>(c);
      ShapeLook look{shape.kind, shape.size, shape.centred, shape.color, shape.variant, time, 0};
      if (shape.kind == ShapeKind::Rider) {
        rider.Draw(p, look, RiderPose{});
      } else {
        shapes.Draw(p, look);
      }
    }
  };
  if (!parts.tooMany) {
    for (int i = 0; i < parts.pictureCount; ++i)
      draw(*parts.pictures[static_cast<size_t>(i)], parts.kinds[static_cast<size_t>(i)]);
    return image;
  }
  for (const auto& c : object.components()) {
    if (dynamic_cast<const UiImage*>(c.get()))
      draw(*c, UiParts::Kind::Image);
    else if (dynamic_cast<const UiBar*>(c.get()))
      draw(*c, UiParts::Kind::Bar);
    else if (dynamic_cast<const ShapeRenderer*>(c.get()))
      draw(*c, UiParts::Kind::Shape);
  }
  return image;
}

// Without an enabled anchor the object is posed in its parent's space. With one, the local
// position becomes an offset from the anchor point.
Affine UiRenderer::Place(const GameObject& object, const UiAnchor* anchor, const Affine& parent) const {
  const Transform& t = object.transform();
  if (!anchor || !anchor->enabled()) return parent * Affine::Pose(t.localPosition(), t.localRotation(), t.localScale());
  Vec2 at = view.AnchorPoint(anchor->anchor);
  Vec3 offset = t.localPosition();
  // The portrait setting replaces both the anchor point and the offset, but z stays the
  // transform's. Without such a setting the usual anchor holds in portrait too.
  if (view.portrait() && anchor->portrait) {
    at = view.AnchorPoint(anchor->portrait->anchor);
    offset = {anchor->portrait->offset.x, anchor->portrait->offset.y, offset.z};
  }
  // Applied innermost, the fit scales the object and its children about its own origin and leaves
  // the offset from the anchor as it is.
  float fit = view.FitScale(anchor->fitSize, anchor->fitMargin);
  return parent * Affine::Translate(at) * Affine::Pose(offset, t.localRotation(), t.localScale()) *
         Affine::Scale({fit, fit});
}

// Stores the upright box around the transformed corners, so a rotated button gets a rectangle
// larger than itself. Taking minimum and maximum also copes with a transform that flips y.
void UiRenderer::AddButton(const GameObject& object, Vec2 size, const Affine& xf) {
  Vec2 h = size * 0.5f;
  Vec2 corners[4] = {xf.Apply({-h.x, -h.y}), xf.Apply({h.x, -h.y}), xf.Apply({h.x, h.y}), xf.Apply({-h.x, h.y})};
  if (buttonCount == buttonRects.size()) buttonRects.emplace_back();
  ButtonRect& r = buttonRects[buttonCount++];
  r.name.assign(object.name());
  r.left = r.right = corners[0].x;
  r.top = r.bottom = corners[0].y;
  for (Vec2 c : corners) {
    r.left = std::min(r.left, c.x);
    r.right = std::max(r.right, c.x);
    r.top = std::min(r.top, c.y);
    r.bottom = std::max(r.bottom, c.y);
  }
  // Small buttons answer to a finger-sized square around their centre.
  float least = view.minTouchPixels();
  for (auto [lo, hi] : {std::pair{&r.left, &r.right}, std::pair{&r.top, &r.bottom}}) {
    // With a least size of 48, a side of 30 grows by 18, 9 at each end. Width and height are
    // handled apart, and a side already long enough is left alone.
    float grow = least - (*hi - *lo);
    if (grow <= 0) continue;
    *lo -= grow * 0.5f;
    *hi += grow * 0.5f;
  }
}

// Searches backwards, so where buttons overlap the one drawn last, on top, wins. The pointer leads
// into buttonRects and must not be kept past the next Draw; null means no button is there.
const ButtonRect* UiRenderer::HitTest(Vec2 pixel) const {
  for (auto it = buttonRects.rbegin(); it != buttonRects.rend(); ++it)
    if (it->Contains(pixel)) return &*it;
  return nullptr;
}

void UiRenderer::DrawImage(Painter& p, const UiImage& image, const UiMaterial* material) {
  if (material && material->enabled() && material->texture == ui_textures::STRIPES && image.shape == ImageShape::Rect) {
    DrawTexture(p, image, *material);
    return;
  }
  Vec2 h = image.size * 0.5f;
  float fill = mathf::Clamp01(image.fillAmount);
  // On a plain rectangle the icon is the whole picture, in the image's colour and without the
  // fill. On other shapes it is laid over the shape at 70 percent of the size.
  bool iconOnly = !image.icon.empty() && image.shape == ImageShape::Rect;
  if (iconOnly) {
    DrawIcon(p, image.icon, image.size, image.color);
    return;
  }
  Color c = image.color;
  float r = std::min(h.x, h.y);
  switch (image.shape) {
    case ImageShape::Rect:
      // Fills from the left edge: an image 200 wide at 0.25 covers -100 to -50.
      if (fill > 0) p.Rect(-h.x, -h.y, -h.x + image.size.x * fill, h.y, c);
      break;
    case ImageShape::RoundedRect:
      if (fill > 0) p.RoundedRect(-h.x, -h.y, -h.x + image.size.x * fill, h.y, r * 0.45f, c);
      break;
    // A partial fill starts at 90 degrees and sweeps the negative way: 0.25 gives -90 degrees, a
    // quarter.
    case ImageShape::Circle:
      if (fill >= 1)
        p.Ellipse({0, 0}, h.x, h.y, c);
      else
        p.Pie({0, 0}, r, 90, -360 * fill, c);
      break;
    case ImageShape::Ring: p.Arc({0, 0}, r * 0.78f, r, 90, -360 * fill, c); break;
    case ImageShape::Star:
      // An unearned star shows as a dim outline; the fill grows the bright one.
      p.Star({0, 0}, r, r * 0.45f, 5, 0, Color{0.1f, 0.1f, 0.15f, 0.45f * c.a});
      if (fill > 0) p.Star({0, 0}, r * fill, r * 0.45f * fill, 5, 0, c);
      break;
  }
  if (!image.icon.empty()) DrawIcon(p, image.icon, image.size * 0.7f, Color{1, 1, 1, 1});
}

// Paints the stripes as slanted polygons over the image's colour, with the material's offset and
// scale moving and sizing them as they would a repeating texture.
void UiRenderer::DrawTexture(Painter& p, const UiImage& image, const UiMaterial& material) {
  Vec2 h = image.size * 0.5f;
  p.Rect(-h.x, -h.y, h.x, h.y, image.color);
  // The lower limit keeps a scale of zero from dividing by zero below.
  float scale = std::max(material.mainTextureScale.x, 0.01f);
  // A period is a band and a gap of equal width: an image 120 wide at scale 1 has a period of 20
  // and bands of 10.
  float period = image.size.x / (scale * STRIPE_COUNT);
  float slant = image.size.y * 0.6f;
  // A larger offset reads the texture further along, so the picture moves the other way.
  float shift = -(material.mainTextureOffset.x - std::floor(material.mainTextureOffset.x)) * image.size.x / scale;
  Color band = Mul(Color{1, 1, 1, 0.35f}, Color{1, 1, 1, image.color.a});
  // A whole unit of offset equals six periods, so dropping its whole part above causes no jump.
  // fmod keeps the sign of shift, so the first band starts at least one period left of -h.x -
  // slant and the left edge is covered. With width 120, slant 30, scale 1 and offset 0.25, shift
  // is -30, the remainder -10 and first -120.
  float first = -h.x - slant + std::fmod(shift, period) - period;
  for (float x = first; x < h.x; x += period) {
    Vec2 quad[4] = {{x, -h.y}, {x + period * 0.5f, -h.y}, {x + period * 0.5f + slant, h.y}, {x + slant, h.y}};
    Vec2 clipped[8];
    int n = ClipBetween(quad, 4, -h.x, h.x, clipped);
    // A band wholly outside the image clips to nothing and is skipped.
    if (n >= 3) p.Polygon(clipped, n, band);
  }
}

// Draws a named icon around the origin, with r as half the shorter side. Parts are painted back to
// front and take the tint. An unknown name draws nothing.
void UiRenderer::DrawIcon(Painter& p, const std::string& icon, Vec2 size, Color tint) {
  float r = std::min(size.x, size.y) * 0.5f;
  Color white = Mul(Color{1, 1, 1, 1}, tint);
  if (icon == "coin") {
    p.Circle({0, 0}, r, Mul(COIN_DARK, tint));
    // The smaller disc leaves a dark rim a fifth of the radius wide: 4 on an icon of 40.
    p.Circle({0, 0}, r * 0.8f, Mul(COIN, tint));
    p.Rect(-r * 0.12f, -r * 0.45f, r * 0.12f, r * 0.45f, Mul(COIN_DARK, tint));
    p.Circle({-r * 0.32f, r * 0.32f}, r * 0.14f, Mul(COIN_LIGHT, tint));
  } else if (icon == "gem") {
    Color gem = Mul(Color::FromRgb(0x37D7F0), tint), light = Mul(Color::FromRgb(0xA8F3FF), tint),
          dark = Mul(Color::FromRgb(0x1B8FB8), tint);
    Vec2 top[4] = {{-r * 0.9f, r * 0.25f}, {-r * 0.5f, r * 0.75f}, {r * 0.5f, r * 0.75f}, {r * 0.9f, r * 0.25f}};
    p.Polygon(top, 4, light);
    p.Triangle({-r * 0.9f, r * 0.25f}, {r * 0.9f, r * 0.25f}, {0, -r * 0.9f}, gem);
    // Covers the right half of the triangle before it, so it has to come second.
    p.Triangle({0, r * 0.25f}, {r * 0.9f, r * 0.25f}, {0, -r * 0.9f}, dark);
  } else if (icon == "pause") {
    p.RoundedRect(-r * 0.55f, -r * 0.65f, -r * 0.15f, r * 0.65f, r * 0.1f, white);
    p.RoundedRect(r * 0.15f, -r * 0.65f, r * 0.55f, r * 0.65f, r * 0.1f, white);
  } else if (icon == "play") {
    p.Triangle({-r * 0.45f, -r * 0.6f}, {r * 0.65f, 0}, {-r * 0.45f, r * 0.6f}, white);
  } else if (icon == "star") {
    p.Star({0, 0}, r, r * 0.45f, 5, 0, Mul(COIN, tint));
  } else if (icon == "close") {
    p.Line({-r * 0.5f, -r * 0.5f}, {r * 0.5f, r * 0.5f}, r * 0.22f, white);
    p.Line({-r * 0.5f, r * 0.5f}, {r * 0.5f, -r * 0.5f}, r * 0.22f, white);
  } else if (icon == "magnet" || icon == "float" || icon == "speed") {
    // The renderer's clock is not passed on here, unlike for the shapes in DrawPictures, because
    // images are replayed from recordings.
    ShapeLook look;
    look.kind = icon == "magnet"  ? ShapeKind::PickupMagnet
                : icon == "float" ? ShapeKind::PickupFloat
                                  : ShapeKind::PickupSpeed;
    look.size = {r * 2, r * 2};
    look.centred = true;
    look.tint = tint;
    shapes.Draw(p, look);
  } else if (icon == "lock") {
    // A padlock: shackle over a body with a keyhole.
    Color body = Mul(Color{0.78f, 0.8f, 0.86f, 1}, tint), dark = Mul(Color{0.25f, 0.27f, 0.34f, 1}, tint);
    p.Arc({0, r * 0.15f}, r * 0.34f, r * 0.52f, 0, 180, body);
    // The legs carry the ends of the arc, between 0.34 and 0.52 of r from the middle, down into
    // the body, which is painted later and covers their feet.
    p.Rect(-r * 0.52f, -r * 0.05f, -r * 0.34f, r * 0.15f, body);
    p.Rect(r * 0.34f, -r * 0.05f, r * 0.52f, r * 0.15f, body);
    p.RoundedRect(-r * 0.72f, -r * 0.85f, r * 0.72f, r * 0.05f, r * 0.14f, body);
    p.Circle({0, -r * 0.32f}, r * 0.14f, dark);
    p.Rect(-r * 0.06f, -r * 0.62f, r * 0.06f, -r * 0.32f, dark);
  } else if (icon == "pin") {
    // A map pin whose point is the icon's bottom centre.
    Color red = Mul(MAGNET, tint);
    p.Circle({0, r * 0.35f}, r * 0.62f, red);
    p.Triangle({-r * 0.54f, r * 0.05f}, {r * 0.54f, r * 0.05f}, {0, -r}, red);
    p.Circle({0, r * 0.35f}, r * 0.26f, white);
  } else if (icon == "heart") {
    Color red = Mul(MAGNET, tint);
    p.Circle({-r * 0.35f, r * 0.2f}, r * 0.42f, red);
    p.Circle({r * 0.35f, r * 0.2f}, r * 0.42f, red);
    p.Triangle({-r * 0.76f, r * 0.05f}, {r * 0.76f, r * 0.05f}, {0, -r * 0.8f}, red);
  }
}

// Stacks the lines downwards from half the layout's height, stepping half a line before drawing
// and half after, so that each is centred on its y. Lines of 20 and 30 in a layout 50 high sit at
// 15 and -10.
void UiRenderer::DrawRichText(Painter& p, const UiText& text) {
  const RichTextLayout& layout = richTexts.Get(text);
  float y = layout.height * 0.5f;
  for (const RichTextLine& l : layout.lines) {
    y -= l.height * 0.5f;
    float x = text.align == TextAlign::Center ? -l.width * 0.5f : text.align == TextAlign::Right ? -l.width : 0;
    for (size_t i = l.first; i < l.last; ++i) {
      const RichTextRun& r = layout.runs[i];
      float size = text.fontSize * r.sizeScale;
      bool bold = r.bold || text.bold;
      // A run's own colour replaces the label's, but the alphas are multiplied so that the run
      // still fades with the label.
      Color c = r.hasColor ? Color{r.color.r, r.color.g, r.color.b, r.color.a * text.color.a} : text.color;
      font.Draw(p, r.text, {x, y}, size, c, TextAlign::Left, bold, text.strikethrough);
      // Runs are drawn left-aligned one after another, whatever the label's alignment, so the
      // width has to be measured with the size and weight used for drawing.
      x += font.Measure(r.text, size, bold);
    }
    y -= l.height * 0.5f;
  }
}

// The caret shows for the first 0.6 of each second while the field is focused. It depends on time,
// so the field has to be drawn directly and not from a recording.
void UiRenderer::DrawInputField(Painter& p, const UiInputField& field) {
  Vec2 h = field.size * 0.5f;
  p.RoundedRect(-h.x, -h.y, h.x, h.y, h.y * 0.3f, Color{1, 1, 1, field.focused ? 0.95f : 0.85f});
  bool empty = field.text().empty();
  std::string_view shown = empty ? std::string_view(field.placeholder) : std::string_view(field.text());
  Color ink = empty ? Color{0.45f, 0.45f, 0.5f, 1} : Color{0.08f, 0.1f, 0.16f, 1};
  float left = -h.x + h.y * 0.4f;
  font.Draw(p, shown, {left, 0}, field.fontSize, ink, TextAlign::Left, false, false);
  // A blinking caret at the end of the typed text shows where typing goes.
  if (!field.focused || std::fmod(time, 1.0f) >= 0.6f) return;
  // With nothing typed the caret stands at the start, over the placeholder, not after it.
  float x = left + (empty ? 0 : font.Measure(field.text(), field.fontSize)) + 3;
  float half = field.fontSize * 0.55f;
  p.Rect(x, -half, x + 3, half, Color{0.08f, 0.1f, 0.16f, 1});
}

// The track's ends are fully round, the radius being half the height, and the fill lies inside it
// by at most 3 units. For 200 by 20 at fraction 0.5 the inset is 2 and the inner width 196, so the
// fill runs from -98 to 0.
void UiRenderer::DrawBar(Painter& p, const UiBar& bar) {
  Vec2 h = bar.size * 0.5f;
  float radius = h.y;
  p.RoundedRect(-h.x, -h.y, h.x, h.y, radius, bar.back);
  float f = mathf::Clamp01(bar.fraction());
  // An empty bar shows its track alone.
  if (f <= 0) return;
  float inset = std::min(3.0f, h.y * 0.2f);
  p.RoundedRect(-h.x + inset, -h.y + inset, -h.x + inset + (bar.size.x - 2 * inset) * f, h.y - inset, radius - inset,
                bar.fill);
}

}  // namespace frontend

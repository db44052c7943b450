// Draws each kind of scene shape as a generated picture in the object's local frame (the painter's
// transform), standing on the origin and filling the shape's size.
#pragma once

#include "common/shape_renderer.h"
#include "platform/core/math.h"

namespace frontend {

class Font;
class Painter;

struct ShapeLook {
  ShapeKind kind = ShapeKind::None;
  Vec2 size{1, 1};
  bool centred = false;
  Color tint{1, 1, 1, 1};
  int variant = 0;
  float time = 0;  // game seconds, for idle motion
  float seed = 0;  // differs between objects, so copies do not move in step

  // A colour other than white is the picture's main colour; its alpha always fades the picture.
  bool HasOwnColor() const { return !(tint.r == 1 && tint.g == 1 && tint.b == 1); }
  // A part that is a shade of the picture's main colour `main`: it follows the shape's own colour.
  Color Part(Color part, Color main) const {
    if (!HasOwnColor()) return Keep(part);
    auto ratio = [](float p, float m, float t) { return mathf::Clamp01(t * p / (m > 0.02f ? m : 0.02f)); };
    return {ratio(part.r, main.r, tint.r), ratio(part.g, main.g, tint.g), ratio(part.b, main.b, tint.b),
            part.a * tint.a};
  }
  // A part that keeps its own colour, faded with the picture.
  Color Keep(Color part) const { return {part.r, part.g, part.b, part.a * tint.a}; }
};

class ShapeDrawer {
 public:
  explicit ShapeDrawer(Font& font);

  // Every kind but the rider, which has its own drawer.
  void Draw(Painter& painter, const ShapeLook& look);

 private:
  void Rock(Painter& p, const ShapeLook& l);
  void Gap(Painter& p, const ShapeLook& l);
  void Coin(Painter& p, const ShapeLook& l);
  void CoinBag(Painter& p, const ShapeLook& l);
  void MysteryBox(Painter& p, const ShapeLook& l);
  void Pickup(Painter& p, const ShapeLook& l);
  void Biker(Painter& p, const ShapeLook& l);
  void Tree(Painter& p, const ShapeLook& l);
  void House(Painter& p, const ShapeLook& l);
  void Platform(Painter& p, const ShapeLook& l);
  void Particle(Painter& p, const ShapeLook& l);
  void Sun(Painter& p, const ShapeLook& l);
  void Moon(Painter& p, const ShapeLook& l);
  void Cloud(Painter& p, const ShapeLook& l);
  void Flag(Painter& p, const ShapeLook& l);
  void Shadow(Painter& p, const ShapeLook& l);
  void SpeedLines(Painter& p, const ShapeLook& l);

  Font& font;
  // The crescent's half circle, from the bottom round the right to the top: its rim in every frame.
  static constexpr int MOON_STEPS = 28;
  Vec2 moonRim[MOON_STEPS + 1];
};

}  // namespace frontend

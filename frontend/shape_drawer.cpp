/*
 * Paints one shape per call: Draw switches on the kind and hands over to a method that builds the
 * picture from simple painter primitives, back to front. Coordinates are local with y up, and
 * sizes are fractions of the shape's size unless a part has a fixed thickness. Colours pass
 * through the look, so a tint recolours the main parts and its alpha fades the rest. Motion is
 * computed from the look's time and seed, so nothing is remembered between frames; the only table,
 * the moon's rim, is filled once by the constructor.
 */
#include "frontend/shape_drawer.h"

#include <algorithm>
#include <cmath>

#include "frontend/font.h"
#include "frontend/hash.h"
#include "frontend/painter.h"
#include "frontend/palette.h"

namespace frontend {

using namespace palette;

// Stores the cosine and sine of 29 angles from -90 to 90 degrees, so Moon only has to scale them.
// Step 14 is angle 0, the point (1, 0).
ShapeDrawer::ShapeDrawer(Font& font) : font(font) {
  for (int i = 0; i <= MOON_STEPS; ++i) {
    float a = (-90.0f + 180.0f * static_cast<float>(i) / MOON_STEPS) * DEG2RAD;
    moonRim[i] = {std::cos(a), std::sin(a)};
  }
}

void ShapeDrawer::Draw(Painter& painter, const ShapeLook& look) {
  Affine saved = painter.transform();
  // A centred shape moves down by half its height, so a height of 2 puts its base at -1 and its
  // middle on the origin. Gap is exempt because it hangs down from y = 0.
  if (look.centred && look.kind != ShapeKind::Gap)
    painter.SetTransform(saved * Affine::Translate({0, -look.size.y * 0.5f}));
  switch (look.kind) {
    case ShapeKind::Rock: Rock(painter, look); break;
    case ShapeKind::Gap: Gap(painter, look); break;
    case ShapeKind::Coin: Coin(painter, look); break;
    case ShapeKind::CoinBag: CoinBag(painter, look); break;
    case ShapeKind::MysteryBox: MysteryBox(painter, look); break;
    case ShapeKind::PickupMagnet:
    case ShapeKind::PickupFloat:
    case ShapeKind::PickupSpeed: Pickup(painter, look); break;
    case ShapeKind::Biker: Biker(painter, look); break;
    case ShapeKind::Tree: Tree(painter, look); break;
    case ShapeKind::House: House(painter, look); break;
    case ShapeKind::Platform: Platform(painter, look); break;
    case ShapeKind::Particle: Particle(painter, look); break;
    case ShapeKind::Sun: Sun(painter, look); break;
    case ShapeKind::Moon: Moon(painter, look); break;
    case ShapeKind::Cloud: Cloud(painter, look); break;
    case ShapeKind::Flag: Flag(painter, look); break;
    case ShapeKind::Shadow: Shadow(painter, look); break;
    case ShapeKind::SpeedLines: SpeedLines(painter, look); break;
    case ShapeKind::HillLayer:
    case ShapeKind::MountainLayer:
    case ShapeKind::Rider:
    case ShapeKind::None: break;
  }
  // Put back for the kinds that paint nothing here too, so the caller's transform is unchanged
  // after the call.
  painter.SetTransform(saved);
}

void ShapeDrawer::Rock(Painter& p, const ShapeLook& l) {
  float w = l.size.x * 0.5f, h = l.size.y;
  // A lumpy outline per variant, as a fan from the middle of the base.
  constexpr int N = 9;
  Vec2 pts[N + 2];
  // Point 0 is the hub of the fan; points 1 to N + 1 run from the right end over the top to the
  // left end.
  pts[0] = {0, h * 0.05f};
  for (int i = 0; i <= N; ++i) {
    float a = PI_F * static_cast<float>(i) / static_cast<float>(N);
    // Neither time nor seed goes into the hash, so the outline depends on the variant alone and
    // does not flicker between frames.
    float bump = 0.82f + 0.3f * Hash(l.variant * 31 + i);
    pts[i + 1] = {std::cos(a) * w * (0.9f + 0.1f * bump), std::sin(a) * h * bump * 0.95f};
    // The sine of a rounded pi is not exactly zero, so both ends are set flat on the ground.
    if (i == 0 || i == N) pts[i + 1].y = 0;
  }
  Color base = l.Part(ROCK, ROCK);
  p.Polygon(pts, N + 2, Shade(base, 0.7f));
  // Lit face, a little inside the outline.
  for (int i = 1; i < N + 2; ++i) pts[i] = pts[i] * 0.86f + Vec2{-w * 0.06f, h * 0.06f};
  p.Polygon(pts, N + 2, base);
  p.Ellipse({-w * 0.3f, h * 0.62f}, w * 0.22f, h * 0.1f, l.Part(ROCK_LIGHT, ROCK));
  p.Line({w * 0.1f, h * 0.55f}, {w * 0.35f, h * 0.2f}, h * 0.05f, l.Part(ROCK_DARK, ROCK));
}

void ShapeDrawer::Gap(Painter& p, const ShapeLook& l) {
  // The pit starts at its left edge, x = 0, instead of being centred on it, and the height is used
  // as its depth below the ground.
  float w = l.size.x, d = l.size.y;
  // The open pit: dark earth walls falling away to black.
  p.GradientRect(0, 0, w, -d, l.Keep(PIT), Color{0, 0, 0, 1});
  // The side walls cover the outer 8 percent on each side and end at 60 percent of the depth,
  // where only the pit's own gradient goes on.
  p.GradientRect(0, 0, w * 0.08f, -d * 0.6f, Color::FromRgb(0x3A2A20), Color{0.05f, 0.04f, 0.03f, 1});
  p.GradientRect(w * 0.92f, 0, w, -d * 0.6f, Color::FromRgb(0x3A2A20), Color{0.05f, 0.04f, 0.03f, 1});
}

void ShapeDrawer::Coin(Painter& p, const ShapeLook& l) {
  float r = std::min(l.size.x, l.size.y) * 0.5f;
  // Spinning: the face narrows and widens.
  float squash = 0.25f + 0.75f * std::fabs(std::cos(l.time * 3.2f + l.seed));
  Vec2 c{0, r};
  p.Ellipse(c, r * squash, r, l.Part(COIN_DARK, COIN));
  p.Ellipse(c, r * squash * 0.82f, r * 0.82f, l.Part(COIN, COIN));
  p.Rect(-r * squash * 0.12f, r * 0.5f, r * squash * 0.12f, r * 1.5f, l.Part(COIN_DARK, COIN));
  p.Ellipse(c + Vec2{-r * squash * 0.35f, r * 0.35f}, r * squash * 0.15f, r * 0.15f, l.Part(COIN_LIGHT, COIN));
}

void ShapeDrawer::CoinBag(Painter& p, const ShapeLook& l) {
  float w = l.size.x * 0.5f, h = l.size.y;
  p.Ellipse({0, h * 0.38f}, w, h * 0.38f, l.Part(SACK_DARK, SACK));
  p.Ellipse({0, h * 0.4f}, w * 0.9f, h * 0.34f, l.Part(SACK, SACK));
  Vec2 neck[4] = {{-w * 0.3f, h * 0.7f}, {w * 0.3f, h * 0.7f}, {w * 0.45f, h * 0.95f}, {-w * 0.45f, h * 0.95f}};
  p.Polygon(neck, 4, l.Part(SACK, SACK));
  p.Rect(-w * 0.35f, h * 0.7f, w * 0.35f, h * 0.77f, l.Part(SACK_DARK, SACK));
  // The coin printed on the sack.
  p.Circle({0, h * 0.38f}, w * 0.38f, l.Part(COIN, COIN));
  // The smaller circle painted next leaves this one visible as a ring between 0.18w and 0.26w.
  p.Circle({0, h * 0.38f}, w * 0.26f, l.Part(COIN_DARK, COIN));
  p.Circle({0, h * 0.38f}, w * 0.18f, l.Part(COIN, COIN));
}

void ShapeDrawer::MysteryBox(Painter& p, const ShapeLook& l) {
  float w = l.size.x * 0.5f, h = l.size.y;
  // The box floats up and down by 5 percent of its height. The shift goes into the transform so
  // that the question mark moves along with it.
  float bob = std::sin(l.time * 2.5f + l.seed) * h * 0.05f;
  Affine saved = p.transform();
  p.SetTransform(saved * Affine::Translate({0, bob}));
  p.RoundedRect(-w, 0, w, h, w * 0.15f, l.Keep(OUTLINE));
  p.RoundedRect(-w * 0.9f, h * 0.05f, w * 0.9f, h * 0.95f, w * 0.12f, l.Part(BOX, BOX));
  p.Rect(-w * 0.9f, h * 0.62f, w * 0.9f, h * 0.7f, l.Part(BOX_LIGHT, BOX));
  p.Rect(-w * 0.08f, h * 0.05f, w * 0.08f, h * 0.95f, l.Part(BOX_LIGHT, BOX));
  font.Draw(p, "?", {0, h * 0.42f}, h * 0.62f, l.Keep(Color{1, 1, 1, 1}), TextAlign::Center, true);
  p.SetTransform(saved);
}

void ShapeDrawer::Pickup(Painter& p, const ShapeLook& l) {
  float r = std::min(l.size.x, l.size.y) * 0.5f;
  float bob = std::sin(l.time * 3.0f + l.seed) * r * 0.12f;
  Vec2 c{0, r + bob};
  Color glow = l.kind == ShapeKind::PickupMagnet  ? MAGNET
               : l.kind == ShapeKind::PickupFloat ? FLOAT_PICKUP
                                                  : SPEED_PICKUP;
  // With the same colour as part and main, the ratio is 1 for channels above 0.02, so a tint
  // replaces the glow's colour there. The symbol inside uses Keep and stays recognisable under a
  // tint.
  glow = l.Part(glow, glow);
  p.RadialGlow(c, r * 1.35f, WithAlpha(glow, 0.55f), WithAlpha(glow, 0));
  p.Circle(c, r, l.Keep(BUBBLE));
  p.Arc(c, r * 0.9f, r, 0, 360, l.Keep(Color{1, 1, 1, 0.8f}));
  if (l.kind == ShapeKind::PickupMagnet) {
    // A U magnet with steel tips.
    p.Arc(c + Vec2{0, -r * 0.05f}, r * 0.25f, r * 0.55f, 180, 180, l.Keep(MAGNET));
    // The arms take the arc's inner and outer radius, 0.25r and 0.55r, as their sides and start at
    // the height of its centre, so they continue its ends without a step.
    p.Rect(-r * 0.55f, c.y - r * 0.05f, -r * 0.25f, c.y + r * 0.3f, l.Keep(MAGNET));
    p.Rect(r * 0.25f, c.y - r * 0.05f, r * 0.55f, c.y + r * 0.3f, l.Keep(MAGNET));
    p.Rect(-r * 0.55f, c.y + r * 0.3f, -r * 0.25f, c.y + r * 0.5f, l.Keep(STEEL));
    p.Rect(r * 0.25f, c.y + r * 0.3f, r * 0.55f, c.y + r * 0.5f, l.Keep(STEEL));
  } else if (l.kind == ShapeKind::PickupFloat) {
    // A wing: three feathers fanned out.
    for (int i = 0; i < 3; ++i) {
      // The feathers point at 40, 70 and 100 degrees and get shorter: 0.95r, 0.83r and 0.71r.
      float a = (40.0f + 30.0f * static_cast<float>(i)) * DEG2RAD;
      Vec2 dir{std::cos(a), std::sin(a)};
      Vec2 base = c + Vec2{-r * 0.3f, -r * 0.3f};
      Vec2 tip = base + dir * r * (0.95f - 0.12f * static_cast<float>(i));
      // This is at right angles to the feather. Applied 0.3r along it, it makes the feather widest
      // near the base and pointed at the tip.
      Vec2 side{-dir.y * r * 0.14f, dir.x * r * 0.14f};
      p.Quad(base, base + side + dir * r * 0.3f, tip, base - side + dir * r * 0.3f, l.Keep(Color{1, 1, 1, 1}));
    }
  } else {
    Vec2 bolt[6] = {{r * 0.15f, r * 0.6f},   {-r * 0.35f, -r * 0.05f}, {-r * 0.02f, -r * 0.05f},
                    {-r * 0.15f, -r * 0.6f}, {r * 0.35f, r * 0.08f},   {r * 0.02f, r * 0.08f}};
    for (Vec2& v : bolt) v = v + c;
    // The bolt's outline is concave, so it is split by hand: triangles 0-1-2 and 3-4-5 are the two
    // points, and the other two fill the middle along their shared edge 2-5.
    p.Triangle(bolt[0], bolt[1], bolt[2], l.Keep(SPEED_PICKUP));
    p.Triangle(bolt[0], bolt[2], bolt[5], l.Keep(SPEED_PICKUP));
    p.Triangle(bolt[3], bolt[4], bolt[5], l.Keep(SPEED_PICKUP));
    p.Triangle(bolt[3], bolt[5], bolt[2], l.Keep(SPEED_PICKUP));
  }
}

void ShapeDrawer::Biker(Painter& p, const ShapeLook& l) {
  // The width of the shape is not read, so the bike keeps its proportions: the wheels reach from
  // -0.82s to 0.87s.
  float s = l.size.y * 0.5f;  // one unit is half the height
  Color frame = l.Keep(BIKE);
  float wheel = s * 0.32f;
  Vec2 back{-s * 0.5f, wheel}, front{s * 0.55f, wheel};
  for (Vec2 w : {back, front}) {
    p.Arc(w, wheel * 0.8f, wheel, 0, 360, frame);
    p.Circle(w, wheel * 0.15f, frame);
  }
  Vec2 seat{-s * 0.15f, s * 0.78f}, bars{s * 0.4f, s * 0.9f}, crank{0, wheel};
  float t = s * 0.07f;
  p.Line(back, seat, t, frame);
  p.Line(seat, crank, t, frame);
  p.Line(crank, front, t, frame);
  p.Line(seat, bars, t, frame);
  p.Line(bars, front, t, frame);
  // The rider, waving a raised hand for a high five.
  Vec2 hip = seat + Vec2{0, s * 0.08f};
  Vec2 shoulder = hip + Vec2{s * 0.2f, s * 0.55f};
  float limb = s * 0.12f;
  p.Line(hip, crank + Vec2{s * 0.1f, s * 0.05f}, limb, l.Keep(RIDER_PANTS));
  p.Line(hip, shoulder, s * 0.2f, l.Part(BIKER_JACKET, BIKER_JACKET));
  p.Line(shoulder, bars, limb * 0.8f, l.Part(BIKER_JACKET, BIKER_JACKET));
  // The arm's end and the hand share this offset, so the hand stays on the arm while it waves.
  float wave = std::sin(l.time * 6 + l.seed) * s * 0.06f;
  p.Line(shoulder, shoulder + Vec2{-s * 0.05f + wave, s * 0.55f}, limb * 0.8f, l.Part(BIKER_JACKET, BIKER_JACKET));
  p.Circle(shoulder + Vec2{-s * 0.05f + wave, s * 0.6f}, limb * 0.6f, l.Keep(RIDER_SKIN));
  Vec2 head = shoulder + Vec2{s * 0.06f, s * 0.25f};
  p.Circle(head, s * 0.17f, l.Keep(RIDER_SKIN));
  p.Pie(head, s * 0.19f, 0, 180, l.Keep(Color::FromRgb(0x3A3F4A)));
}

void ShapeDrawer::Tree(Painter& p, const ShapeLook& l) {
  float w = l.size.x * 0.5f, h = l.size.y;
  // Only the crown uses the sway; the trunk stands still.
  float sway = std::sin(l.time * 1.3f + l.seed) * w * 0.04f;
  // A negative variant leaves 0, -1 or -2, which matches neither test below and gives the round
  // tree.
  int look = l.variant % 3;
  p.Rect(-w * 0.1f, 0, w * 0.1f, h * (look == 1 ? 0.3f : 0.45f), l.Keep(TRUNK));
  if (look == 1) {
    // Pine: stacked triangles.
    for (int i = 0; i < 3; ++i) {
      // The tiers start at 0.2h, 0.44h and 0.68h and are 0.42h tall, so each overlaps the one
      // below and no gap shows between them. Their half widths are w, 0.75w and 0.5w.
      float y0 = h * (0.2f + 0.24f * static_cast<float>(i)), y1 = y0 + h * 0.42f;
      float half = w * (1.0f - 0.25f * static_cast<float>(i));
      p.Triangle({-half, y0}, {half, y0}, {sway, y1},
                 l.Part(Shade(PINE, 0.85f + 0.08f * static_cast<float>(i)), LEAVES));
    }
    return;
  }
  if (look == 2) {
    // Poplar: a tall narrow crown.
    p.Ellipse({sway, h * 0.62f}, w * 0.5f, h * 0.38f, l.Part(LEAVES_DARK, LEAVES));
    p.Ellipse({sway - w * 0.08f, h * 0.66f}, w * 0.36f, h * 0.3f, l.Part(LEAVES, LEAVES));
    return;
  }
  p.Circle({sway - w * 0.35f, h * 0.55f}, w * 0.45f, l.Part(LEAVES_DARK, LEAVES));
  p.Circle({sway + w * 0.35f, h * 0.55f}, w * 0.45f, l.Part(LEAVES_DARK, LEAVES));
  p.Circle({sway, h * 0.72f}, w * 0.55f, l.Part(LEAVES, LEAVES));
  p.Circle({sway - w * 0.2f, h * 0.8f}, w * 0.22f, l.Part(Shade(LEAVES, 1.15f), LEAVES));
}

void ShapeDrawer::House(Painter& p, const ShapeLook& l) {
  float w = l.size.x * 0.5f, h = l.size.y;
  static constexpr Color WALLS[] = {WALL, Color::FromRgb(0xDCE8F2), Color::FromRgb(0xF5D6C6)};
  static constexpr Color ROOFS[] = {ROOF, Color::FromRgb(0x4A5A78), Color::FromRgb(0x7A4B2A)};
  // The remainder keeps the sign of the variant, and a negative index would leave the arrays.
  // Adding 3 and reducing again maps -1 to 2.
  int v = ((l.variant % 3) + 3) % 3;
  float wallTop = h * 0.6f;
  p.Rect(-w * 0.9f, 0, w * 0.9f, wallTop, l.Part(WALLS[v], WALLS[v]));
  p.Triangle({-w, wallTop}, {w, wallTop}, {0, h}, l.Keep(ROOFS[v]));
  // The chimney's foot at 0.65h lies inside the roof, whose slope is at 0.76h or higher here;
  // sharing the roof's colour, it seems to grow out of it.
  p.Rect(w * 0.4f, wallTop + h * 0.05f, w * 0.6f, h * 0.92f, l.Keep(ROOFS[v]));
  p.Rect(-w * 0.2f, 0, w * 0.2f, h * 0.36f, l.Keep(DOOR));
  // Each x is a window's left edge. The windows span -0.62w to -0.36w and 0.38w to 0.64w, clear of
  // the door, which ends at 0.2w.
  for (float x : {-w * 0.62f, w * 0.38f}) {
    p.Rect(x, h * 0.3f, x + w * 0.26f, h * 0.48f, l.Keep(WINDOW));
    p.Rect(x + w * 0.12f, h * 0.3f, x + w * 0.14f, h * 0.48f, l.Keep(DOOR));
  }
}

void ShapeDrawer::Platform(Painter& p, const ShapeLook& l) {
  float w = l.size.x * 0.5f, h = l.size.y;
  // The deck is at most 0.35 units thick. A lower platform is all deck, and its posts shrink to no
  // height.
  float deck = std::min(h, 0.35f);
  for (float x : {-w * 0.8f, 0.0f, w * 0.8f}) p.Rect(x - 0.1f, 0, x + 0.1f, h - deck, l.Part(PLANK_DARK, PLANK));
  p.Rect(-w, h - deck, w, h, l.Part(PLANK, PLANK));
  // Seams are 0.8 units apart at any size, so a wider platform gets more planks, not wider ones. A
  // width of 3 has seams at -0.7, 0.1 and 0.9.
  for (float x = -w + 0.8f; x < w; x += 0.8f) p.Rect(x - 0.03f, h - deck, x + 0.03f, h, l.Part(PLANK_DARK, PLANK));
}

void ShapeDrawer::Particle(Painter& p, const ShapeLook& l) {
  // A soft glow with a sparkle at its heart: bursts and glints rather than flat discs.
  float r = std::max(l.size.x, 0.01f) * 0.5f;
  // Draw has already lowered a centred shape by half its height; adding the same amount here puts
  // the glow exactly on the origin. Otherwise it rests on the ground.
  Vec2 c{0, l.centred ? l.size.y * 0.5f : r};
  Color core = l.tint;
  p.RadialGlow(c, r, WithAlpha(core, 0.65f), WithAlpha(core, 0));
  float twinkle = 0.75f + 0.25f * std::sin(l.time * 18 + l.seed);
  // Mixes the tint with 60 percent white: a channel of 0 becomes 0.6 and one of 0.5 becomes 0.8,
  // so the sparkle stands out from a glow of the same hue.
  Color bright{std::min(core.r * 0.4f + 0.6f, 1.0f), std::min(core.g * 0.4f + 0.6f, 1.0f),
               std::min(core.b * 0.4f + 0.6f, 1.0f), core.a};
  p.Star(c, r * 0.55f * twinkle, r * 0.12f, 4, l.seed * 40, bright);
}

void ShapeDrawer::Sun(Painter& p, const ShapeLook& l) {
  float r = std::min(l.size.x, l.size.y) * 0.5f;
  Vec2 c{0, r};
  Color sun = l.Part(SUN, SUN);
  // The glow reaches far beyond the shape's size, to 1.6r below its base, and comes first so that
  // the disc covers its middle.
  p.RadialGlow(c, r * 2.6f, WithAlpha(sun, 0.45f), WithAlpha(sun, 0));
  p.Circle(c, r, sun);
  p.Circle(c + Vec2{-r * 0.2f, r * 0.2f}, r * 0.6f, l.Part(Color::FromRgb(0xFFF3B8), SUN));
}

void ShapeDrawer::Moon(Painter& p, const ShapeLook& l) {
  float r = std::min(l.size.x, l.size.y) * 0.5f;
  Vec2 c{0, r};
  Color moon = l.Part(MOON, MOON);
  p.RadialGlow(c, r * 2.0f, WithAlpha(moon, 0.25f), WithAlpha(moon, 0));
  // A crescent: the lit rim between two arcs.
  constexpr int N = MOON_STEPS;
  Vec2 outer[N + 1], inner[N + 1];
  for (int i = 0; i <= N; ++i) {
    outer[i] = c + Vec2{moonRim[i].x * r, moonRim[i].y * r};
    // The inner arc has the same heights but only 35 percent of the outer one's width. Both meet
    // at the tips, where x is 0, and the crescent is thickest halfway up, at 0.65r.
    inner[i] = c + Vec2{moonRim[i].x * r * 0.35f, moonRim[i].y * r};
  }
  p.QuadStrip(outer, inner, N + 1, moon);
}

void ShapeDrawer::Cloud(Painter& p, const ShapeLook& l) {
  float w = l.size.x, h = l.size.y;
  Color c = l.Part(CLOUD, CLOUD);
  // Builds one cloud from four overlapping shapes of one colour; `at` is the middle of its base.
  auto puff = [&](Vec2 at, float pw, float ph) {
    p.Ellipse(at + Vec2{0, ph * 0.4f}, pw * 0.5f, ph * 0.35f, c);
    p.Circle(at + Vec2{-pw * 0.18f, ph * 0.5f}, ph * 0.35f, c);
    p.Circle(at + Vec2{pw * 0.05f, ph * 0.6f}, ph * 0.42f, c);
    p.Circle(at + Vec2{pw * 0.25f, ph * 0.45f}, ph * 0.3f, c);
  };
  if (w <= h * 4) {
    puff({0, 0}, w, h);
    return;
  }
  // A wide layer is a bank of clouds spread across it.
  int n = std::clamp(static_cast<int>(w / (h * 2.2f)), 2, 24);
  // A width of 50 and a height of 2 give 50 / 4.4, so 11 puffs in cells about 4.5 wide. The lower
  // bound matters just above the single cloud's limit, where the division alone would give 1.
  float cell = w / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    float scale = 0.45f + 0.45f * Hash(i * 5 + l.variant);
    // Starts from the middle of the cell and shifts by the hash: 0.5 means no shift, 0 a quarter
    // of a cell to the left. The variant changes only the puffs' sizes, not their places.
    float x = -w * 0.5f + (static_cast<float>(i) + 0.5f) * cell + (Hash(i * 3 + 1) - 0.5f) * cell * 0.5f;
    float y = h * 0.6f * Hash(i * 7 + 2);
    puff({x, y}, cell * 0.9f * scale + h, h * 0.55f * scale);
  }
}

void ShapeDrawer::Flag(Painter& p, const ShapeLook& l) {
  float h = l.size.y, w = l.size.x;
  p.Rect(-0.05f, 0, 0.05f, h, l.Keep(Color::FromRgb(0xDDDDDD)));
  float wave = std::sin(l.time * 5 + l.seed) * h * 0.05f;
  // Only the free tip moves; the two corners at the pole stay fixed. The pole is 0.1 units wide at
  // any size.
  p.Triangle({0.05f, h}, {0.05f, h * 0.7f}, {w, h * 0.85f + wave}, l.Part(FLAG, FLAG));
}

void ShapeDrawer::Shadow(Painter& p, const ShapeLook& l) {
  float rx = l.size.x * 0.5f, ry = l.size.y * 0.5f;
  // A tint replaces the black, but its alpha is still scaled by 0.32, so a coloured shadow stays
  // as faint as a black one.
  Color c = l.HasOwnColor() ? Color{l.tint.r, l.tint.g, l.tint.b, 0.32f * l.tint.a} : l.Keep(Color{0, 0, 0, 0.32f});
  p.Ellipse({0, ry}, rx, ry, c);
  p.Ellipse({0, ry}, rx * 0.6f, ry * 0.6f, WithAlpha(c, 0.6f));
}

void ShapeDrawer::SpeedLines(Painter& p, const ShapeLook& l) {
  float w = l.size.x, h = l.size.y;
  Color c = l.HasOwnColor() ? Color{l.tint.r, l.tint.g, l.tint.b, 0.7f * l.tint.a} : l.Keep(Color{1, 1, 1, 0.7f});
  constexpr int LINES = 6;
  for (int i = 0; i < LINES; ++i) {
    // The height comes from the line's index alone, so a line keeps its track while it moves.
    float y = h * (0.1f + 0.8f * Hash(i * 7 + 3));
    // A pass takes 1 / 2.8, about 0.36 s. The hash gives the lines different starting points, so
    // they do not run abreast.
    float phase = std::fmod(l.time * 2.8f + Hash(i * 13 + 1), 1.0f);
    // This is the line's right end, moving left from 0.5w to -0.5w; at phase 0.25 it is at 0.25w.
    float x1 = w * 0.5f - phase * w;
    float len = w * (0.3f + 0.3f * Hash(i * 5 + 2));
    // The line has faded out by the time its phase wraps, so its jump back to the right does not
    // cut off a visible streak.
    float fade = 1 - phase;
    p.Line({x1 - len, y}, {x1, y}, h * 0.045f, WithAlpha(c, 0), WithAlpha(c, fade));
  }
}

}  // namespace frontend

/*
 * Draws the rider and her board from an action, its progress and the time. Draw gets a Skeleton of
 * joint positions from Pose, in units of half the look's height with y upwards, then sets the
 * painter's transform for DrawBoard and DrawBody, which turn it into shapes. Inside Pose,
 * PlaceLimbs lays the basic stance, an action's own changes come after it, and knees and elbows
 * are worked out last. Later shapes cover earlier ones, so the order of the drawing calls decides
 * what is in front.
 */
#include "frontend/rider_drawer.h"

#include <algorithm>
#include <cmath>

#include "frontend/painter.h"
#include "frontend/palette.h"

namespace frontend {

using namespace palette;

namespace {

Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * DEG2RAD, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Slow at both ends and fastest in the middle: 0.25 gives 0.156, 0.5 gives 0.5. Input outside 0 to
// 1 is clamped.
float EaseInOut(float t) {
  t = mathf::Clamp01(t);
  return t * t * (3 - 2 * t);
}

// A bent limb: the joint sits off the straight line, to the side of `bend`.
Vec2 Joint(Vec2 from, Vec2 to, float length, float bend) {
  Vec2 mid = (from + to) * 0.5f;
  Vec2 d = to - from;
  float half = d.Length() * 0.5f;
  // Both halves of the limb are `length` long, so the offset is the other leg of a right triangle:
  // ends 0.6 apart with length 0.42 give sqrt(0.1764 - 0.09) = 0.29. Ends too far apart give 0,
  // which avoids the root of a negative number and draws the limb straight and stretched.
  float out = half < length ? std::sqrt(length * length - half * half) : 0.0f;
  // This is the direction turned 90 degrees anticlockwise, so a positive `bend` puts the joint
  // left of the way from `from` to `to`, a negative one right.
  Vec2 n = Vec2{-d.y, d.x}.Normalized();
  return mid + n * (out * bend);
}

}  // namespace

// The hands are offsets from the shoulder and so follow crouch and lean, while the feet stay put.
// A crouch of 0.18 lowers the hip from 1.0 to 0.93; a lean of 0.2 tips the torso 9 degrees towards
// +x. Overwrites feet and hands, so a pose that moves them itself must do so afterwards.
void RiderDrawer::PlaceLimbs(Skeleton& s, float crouch, float lean, Vec2 handBack, Vec2 handFront) {
  s.footBack = {-0.3f, 0.24f};
  s.footFront = {0.3f, 0.24f};
  s.hip = {-0.04f + lean * 0.1f, 1.0f - crouch * 0.38f};
  s.shoulder = s.hip + Rotate({0, 0.62f}, -lean * 45.0f);
  s.head = s.shoulder + Rotate({0.04f, 0.27f}, -lean * 35.0f);
  s.handBack = s.shoulder + handBack;
  s.handFront = s.shoulder + handFront;
}

RiderDrawer::Skeleton RiderDrawer::Pose(const RiderPose& pose, float time) {
  Skeleton s;
  float bob = std::sin(time * 9.0f) * 0.015f;
  float p = pose.progress;
  switch (pose.action) {
    case RiderAction::Ride: PlaceLimbs(s, 0.18f + bob, 0.2f, {-0.28f, -0.42f}, {0.22f, -0.38f}); break;
    case RiderAction::Boost: PlaceLimbs(s, 0.45f + bob, 0.6f, {-0.62f, -0.12f}, {-0.5f, -0.25f}); break;
    case RiderAction::Air: PlaceLimbs(s, 0.32f, 0.1f, {-0.42f, 0.22f}, {0.45f, 0.3f}); break;
    case RiderAction::Land: {
      // Eases from a deep 0.83 at touchdown to 0.18, the crouch Ride uses, so the landing runs
      // into riding without a jump in height.
      float squash = 0.65f * (1 - p) + 0.18f;
      PlaceLimbs(s, squash, 0.35f, {-0.35f, -0.2f}, {0.42f, -0.15f});
      break;
    }
    case RiderAction::FlipUp: {
      // A tucked back flip about her middle.
      float tuck = std::sin(PI_F * p);
      PlaceLimbs(s, 0.3f + 0.5f * tuck, 0.2f, {0.1f, -0.5f * tuck - 0.1f}, {0.35f, -0.5f * tuck - 0.05f});
      // A whole turn by the end, so the body is upright again when the action finishes.
      s.bodyTurn = 360.0f * EaseInOut(p);
      s.pivot = {0, 0.8f};
      break;
    }
    case RiderAction::GrabDown: {
      // The reach is over early: it peaks at progress 0.38 and is back to 0 from 0.77 on, leaving
      // the rest of the action to the plain stance.
      float g = std::sin(PI_F * std::min(p * 1.3f, 1.0f));
      PlaceLimbs(s, 0.35f + 0.45f * g, 0.25f + 0.35f * g, {-0.4f, 0.45f}, {0.3f, -0.45f});
      // The target is a point in skeleton space near the front foot, not an offset from the
      // shoulder like the arguments above.
      s.handFront = s.handFront * (1 - g) + Vec2{0.55f, 0.3f} * g;
      break;
    }
    case RiderAction::SpinLeft: {
      // The board spins under her feet while she hops over it.
      float hop = std::sin(PI_F * p);
      PlaceLimbs(s, 0.3f, 0.05f, {-0.55f, 0.05f}, {0.55f, 0.05f});
      s.board = {0, -0.05f - 0.2f * hop};
      // Runs 1, -1, 1 over the action; DrawBoard takes its size as the board's width, so the board
      // looks edge-on at progress 0.25 and 0.75.
      s.boardSpin = std::cos(p * 2 * PI_F);
      s.boardAngle = -10.0f * hop;
      break;
    }
    case RiderAction::SpreadRight: {
      // Spread eagle: arms and legs thrown wide, the board left hanging below.
      float w = std::sin(PI_F * p);
      // At w = 0, at both ends of the action, the hands have the same offsets as in Ride.
      PlaceLimbs(s, 0.15f, -0.05f, Vec2{-0.28f, -0.42f} * (1 - w) + Vec2{-0.5f, 0.5f} * w,
                 Vec2{0.22f, -0.38f} * (1 - w) + Vec2{0.5f, 0.5f} * w);
      s.footBack = s.footBack * (1 - w) + Vec2{-0.6f, 0.45f} * w;
      s.footFront = s.footFront * (1 - w) + Vec2{0.6f, 0.45f} * w;
      s.board = {0, -0.3f * w};
      break;
    }
    case RiderAction::Crash: {
      float fall = EaseInOut(p);
      PlaceLimbs(s, 0.1f, -0.3f, {-0.5f, 0.35f}, {0.55f, 0.4f});
      s.footBack = {-0.5f, 0.3f};
      s.footFront = {0.35f, 0.1f};
      // Falls about a point near the feet, while the board slides off on its own.
      s.bodyTurn = -95.0f * fall;
      s.pivot = {0.1f, 0.2f};
      s.board = {1.2f * fall, -0.12f * fall};
      s.boardAngle = 170.0f * fall;
      s.headTilt = -20.0f * fall;
      s.bodyShift = {0, -0.32f * fall};  // down onto the ground
      break;
    }
  }
  // Thrown wide, the legs keep only a tenth of their knee bend.
  float bend = pose.action == RiderAction::SpreadRight ? 0.1f : 1.0f;
  s.kneeBack = Joint(s.hip, s.footBack, 0.42f, -bend);
  s.kneeFront = Joint(s.hip, s.footFront, 0.42f, -bend);
  s.elbowBack = Joint(s.shoulder, s.handBack, 0.27f, 0.8f);
  s.elbowFront = Joint(s.shoulder, s.handFront, 0.27f, 0.8f);
  return s;
}

void RiderDrawer::DrawBoard(Painter& p, const Skeleton& s, float u, float halfWidth, const ShapeLook& look) {
  Affine saved = p.transform();
  Vec2 centre{s.board.x * u, (s.board.y + 0.17f) * u};
  // Applied from right to left: narrowed by the spin, then tilted, then moved into place. The
  // floor of 0.08 keeps a sliver of board visible where the spin passes through 0.
  p.SetTransform(saved * Affine::Translate(centre) * Affine::Rotate(s.boardAngle) *
                 Affine::Scale({std::max(std::fabs(s.boardSpin), 0.08f), 1}));
  float hw = halfWidth;
  p.RoundedRect(-hw, -0.04f * u, hw, 0.05f * u, 0.05f * u, look.Keep(BOARD_DECK));
  p.Rect(-hw * 0.85f, 0.02f * u, hw * 0.85f, 0.05f * u, look.Keep(Color::FromRgb(0xC96A14)));
  for (float x : {-hw * 0.65f, hw * 0.65f}) {
    p.Rect(x - 0.03f * u, -0.09f * u, x + 0.03f * u, -0.04f * u, look.Keep(STEEL));
    p.Circle({x, -0.1f * u}, 0.075f * u, look.Keep(BOARD_WHEEL));
  }
  p.SetTransform(saved);
}

void RiderDrawer::DrawBody(Painter& p, const Skeleton& s, float u, const ShapeLook& look, float time,
                           const RiderPose& pose) {
  auto at = [u](Vec2 v) { return v * u; };
  float limb = 0.13f * u;
  // A colour of the rider's own (a skin from the shop) is her jacket's.
  Color jacket = look.Part(RIDER_JACKET, RIDER_JACKET), pants = look.Keep(RIDER_PANTS), skin = look.Keep(RIDER_SKIN);
  Color jacketBack = look.Part(Color{0.78f, 0.18f, 0.33f, 1}, RIDER_JACKET),
        pantsBack = look.Keep(Color{0.16f, 0.2f, 0.38f, 1});
  // Scarf streaming behind the neck.
  Vec2 neck = s.shoulder + (s.head - s.shoulder) * 0.3f;
  float flutter = pose.action == RiderAction::Crash ? 0.2f : 1.0f;
  Vec2 prev = neck;
  for (int i = 1; i <= 4; ++i) {
    float k = static_cast<float>(i);
    // Both the droop and the wave grow with distance from the neck: the wave reaches 0.04 at the
    // first point and 0.16 at the last, or a fifth of that in a crash.
    Vec2 next = neck + Vec2{-0.16f * k, 0.03f * k + std::sin(time * 14 + k) * 0.04f * k * flutter};
    p.Line(at(prev), at(next), (0.1f - 0.015f * k) * u, look.Keep(RIDER_SCARF));
    prev = next;
  }
  // Far side limbs first.
  p.Line(at(s.shoulder), at(s.elbowBack), limb * 0.85f, jacketBack);
  p.Line(at(s.elbowBack), at(s.handBack), limb * 0.75f, jacketBack);
  p.Circle(at(s.handBack), limb * 0.45f, skin);
  p.Line(at(s.hip), at(s.kneeBack), limb, pantsBack);
  p.Line(at(s.kneeBack), at(s.footBack), limb * 0.9f, pantsBack);
  p.Circle(at(s.kneeBack), limb * 0.5f, pantsBack);
  p.Ellipse(at(s.footBack + Vec2{0.05f, -0.02f}), 0.1f * u, 0.05f * u, look.Keep(OUTLINE));
  // Torso.
  p.Line(at(s.hip), at(s.shoulder), 0.3f * u, jacket);
  p.Circle(at(s.shoulder), 0.15f * u, jacket);
  p.Circle(at(s.hip), 0.14f * u, pants);
  // Near leg.
  p.Line(at(s.hip), at(s.kneeFront), limb, pants);
  p.Line(at(s.kneeFront), at(s.footFront), limb * 0.9f, pants);
  p.Circle(at(s.kneeFront), limb * 0.5f, pants);
  p.Ellipse(at(s.footFront + Vec2{0.05f, -0.02f}), 0.1f * u, 0.05f * u, look.Keep(OUTLINE));
  // Head: ponytail, face, helmet.
  Vec2 head = s.head;
  // The head follows the torso's lean: a shoulder 0.1 ahead of the hip adds -4 degrees. Eye,
  // ponytail and helmet share this angle so they stay together.
  float tilt = s.headTilt + (s.shoulder.x - s.hip.x) * -40.0f;
  Vec2 tail = head + Rotate({-0.2f, 0.02f}, tilt);
  p.Line(at(head), at(tail + Vec2{-0.06f, std::sin(time * 12) * 0.03f}), 0.09f * u, look.Keep(RIDER_HAIR));
  p.Circle(at(head), 0.17f * u, skin);
  p.Circle(at(head + Rotate({0.1f, 0.02f}, tilt)), 0.025f * u, look.Keep(OUTLINE));
  p.Pie(at(head), 0.195f * u, tilt - 10.0f, 190.0f, look.Keep(RIDER_HELMET));
  // The brim's ends follow the tilt only sideways; its height stays level with the head.
  p.Rect(at(head + Rotate({0.1f, 0.0f}, tilt)).x, at(head).y + 0.02f * u, at(head + Rotate({0.24f, 0.0f}, tilt)).x,
         at(head).y + 0.05f * u, look.Keep(RIDER_HELMET));
  // Near arm over everything.
  p.Line(at(s.shoulder), at(s.elbowFront), limb * 0.85f, jacket);
  p.Line(at(s.elbowFront), at(s.handFront), limb * 0.75f, jacket);
  p.Circle(at(s.handFront), limb * 0.45f, skin);
}

void RiderDrawer::Draw(Painter& p, const ShapeLook& look, const RiderPose& pose) {
  float u = look.size.y * 0.5f;
  float halfWidth = look.size.x * 0.5f * 0.92f;
  Affine saved = p.transform();
  // The skeleton has its origin at ground level, so a centred look is moved down by half its
  // height.
  Affine base = look.centred ? saved * Affine::Translate({0, -look.size.y * 0.5f}) : saved;
  Skeleton s = Pose(pose, look.time);
  // The board turns with the body in a flip, stays on its own in a crash.
  bool boardWithBody = pose.action == RiderAction::FlipUp;
  // Read from right to left: the pivot goes to the origin, the body turns, goes back, and is then
  // shifted.
  Affine body = base * Affine::Translate(s.bodyShift * u) * Affine::Translate(s.pivot * u) *
                Affine::Rotate(s.bodyTurn) * Affine::Translate(-(s.pivot * u));
  p.SetTransform(boardWithBody ? body : base);
  DrawBoard(p, s, u, halfWidth, look);
  p.SetTransform(body);
  DrawBody(p, s, u, look, look.time, pose);
  if (pose.action == RiderAction::Crash && pose.progress >= 1) {
    // Dizzy stars circling her head.
    Vec2 head = s.head * u;
    for (int i = 0; i < 3; ++i) {
      // Steps of 2.1 radians are about a third of a circle, which spaces the three stars evenly.
      // They are drawn under the body's transform and so lie over with her.
      float a = look.time * 4 + static_cast<float>(i) * 2.1f;
      Vec2 c = head + Vec2{std::cos(a) * 0.3f * u, 0.3f * u + std::sin(a) * 0.08f * u};
      p.Star(c, 0.08f * u, 0.035f * u, 5, a * 30, look.Keep(COIN));
    }
  }
  p.SetTransform(saved);
}

}  // namespace frontend

// Draws Pelka on her board in the pose of what she is doing: riding, boosting, flying, each trick,
// landing and crashing.
#pragma once

#include "frontend/rider_pose.h"
#include "frontend/shape_drawer.h"

namespace frontend {

class Painter;
struct Costume;

class RiderDrawer {
 public:
  void Draw(Painter& painter, const ShapeLook& look, const RiderPose& pose);

 private:
  struct Skeleton {
    Vec2 hip, shoulder, head;
    Vec2 kneeBack, kneeFront, footBack, footFront;
    Vec2 elbowBack, elbowFront, handBack, handFront;
    Vec2 board{0, 0};
    float boardAngle = 0;
    float boardSpin = 1;  // horizontal squash of a spinning board
    float bodyTurn = 0;   // degrees about `pivot`
    Vec2 pivot{0, 0.9f};
    float headTilt = 0;
    Vec2 bodyShift{0, 0};  // in units, after the turn
  };

  static Skeleton Pose(const RiderPose& pose, float time);
  static void PlaceLimbs(Skeleton& s, float crouch, float lean, Vec2 handBack, Vec2 handFront);
  void DrawBoard(Painter& p, const Skeleton& s, float unit, float halfWidth, const ShapeLook& look);
  void DrawBody(Painter& p, const Skeleton& s, float unit, const ShapeLook& look, float time, const RiderPose& pose);
  void DrawHeadwear(Painter& p, Vec2 head, float tilt, float unit, const ShapeLook& look, const Costume& costume,
                    float time);
};

}  // namespace frontend

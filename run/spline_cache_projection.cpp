/*
 * Awake projects this object's position onto the parent path and keeps the percent, then parks the
 * biker at the path's start with no speed. SpawnBiker later moves it to the kept percent and gives
 * it a random speed.
 */
#include "run/spline_cache_projection.h"

#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_follower.h"

void SplineCacheProjection::Awake() {
  if (!biker) return;
  if (parentSplineComputer) {
    followPercentage = parentSplineComputer->Project(transform().position(), PROJECTION_SUBDIVISIONS, 0, 1).percent;
  }
  biker->followSpeed = 0;
  biker->SetPercent(0);
  biker->transform().SetLocalPosition({0, 0, 0});
}

void SplineCacheProjection::SpawnBiker() {
  if (!biker) return;
  if (biker->transform().localPosition().y > MAX_BIKER_HEIGHT) biker->gameObject().SetActive(false);
  biker->SetPercent(followPercentage);
  biker->followSpeed = static_cast<float>(engine().random().Range(2, 4));
}

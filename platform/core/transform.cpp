/*
 * Works out world poses from local ones on demand and maintains the parent and child links. A
 * setter stores a local value and marks this transform and those below it stale; the next read
 * climbs through stale parents and recomputes. The world setters convert into the parent's space
 * and go through the local setters, so they share the same marking.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/pose_inverse.h"

void Transform::MarkWorldStale() {
  // Everything below is stale already, so the walk can stop here, and several setter calls between
  // two reads tell the watches once.
  if (worldStale) return;
  worldStale = true;
  ++version;
  for (PoseWatch* w = watches; w; w = w->nextWatch) w->PoseStale();
  for (Transform* child : childList) child->MarkWorldStale();
}

void Transform::AddWatch(PoseWatch& watch) {
  // The link lives inside the watch, so a watch can be in one list at a time and must be removed
  // before it dies.
  watch.nextWatch = watches;
  watches = &watch;
}

void Transform::RemoveWatch(PoseWatch& watch) {
  for (PoseWatch** at = &watches; *at; at = &(*at)->nextWatch) {
    if (*at != &watch) continue;
    *at = watch.nextWatch;
    watch.nextWatch = nullptr;
    return;
  }
}

void Transform::ComputeWorld() const {
  if (parentTransform) {
    parentTransform->UpdateWorld();
    const Transform& p = *parentTransform;
    // With an unrotated parent at x = 10 and scale 2, local x = 1 gives 10 + 2 * 1 = 12.
    worldPos = p.worldPos + p.worldRot * Vec3::Scale(p.worldScl, localPos);
    worldRot = p.worldRot * localRot;
    worldScl = Vec3::Scale(p.worldScl, localScl);
  } else {
    worldPos = localPos;
    worldRot = localRot;
    worldScl = localScl;
  }
  worldStale = false;
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parentTransform ? parentTransform->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
  SetLocalRotation(parentTransform ? parentTransform->rotation().Inverse() * q : q);
}

Vec3 Transform::TransformPoint(Vec3 local) const { return position() + rotation() * Vec3::Scale(lossyScale(), local); }

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  UpdateWorld();
  return InversePosePoint(worldPos, worldRot, worldScl, world);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parentTransform) return;
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) return;
  // Read before the links change. Reading also makes the pose fresh, so the marking below gets
  // past the early return in MarkWorldStale.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  DetachFromParent();
  parentTransform = newParent;
  if (newParent) newParent->childList.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3::One();
    // World scale 3 under a parent of scale 2 gives local 1.5; a zero parent scale divides by 1
    // instead.
    auto safe = [](float v) { return v == 0 ? 1.0f : v; };
    SetLocalScale({worldScale.x / safe(ps.x), worldScale.y / safe(ps.y), worldScale.z / safe(ps.z)});
  }
  // Needed when a transform without a parent keeps its local values: nothing above has marked it
  // stale.
  Changed();
  owner->OnParentChanged();
}

void Transform::DetachFromParent() {
  if (!parentTransform) return;
  auto& siblings = parentTransform->childList;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parentTransform = nullptr;
  MarkWorldStale();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return childList[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parentTransform) return 0;
  const auto& s = parentTransform->childList;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parentTransform) return;
  auto& s = parentTransform->childList;
  s.erase(std::find(s.begin(), s.end(), this));
  // Clamped after the removal, so the index counts the other siblings: in A B C, moving A to 1
  // gives B A C, and 9 becomes 2, the end.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parentTransform)
    if (t == &other) return true;
  return false;
}

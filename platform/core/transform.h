// Position, rotation and scale of a game object, relative to its parent, with world conversions.
#pragma once

#include <vector>

#include "platform/core/math.h"

class GameObject;

// Hears when a transform's world pose goes stale after being read (it or one above it changed), so
// a follower such as the physics keeps a list of what moved instead of polling every transform.
class PoseWatch {
 public:
  virtual void PoseStale() = 0;
  // The object's layer changed (layers have no pose, but the same watchers care).
  virtual void LayerChanged() {}

 protected:
  ~PoseWatch() = default;

 private:
  friend class Transform;
  PoseWatch* nextWatch = nullptr;
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner; }

  Vec3 localPosition() const { return localPos; }
  void SetLocalPosition(Vec3 p) {
    localPos = p;
    Changed();
  }
  Quat localRotation() const { return localRot; }
  void SetLocalRotation(Quat q) {
    localRot = q.Normalized();
    Changed();
  }
  Vec3 localEulerAngles() const { return localRot.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
  Vec3 localScale() const { return localScl; }
  void SetLocalScale(Vec3 s) {
    localScl = s;
    Changed();
  }

  Vec3 position() const {
    UpdateWorld();
    return worldPos;
  }
  void SetPosition(Vec3 p);
  Quat rotation() const {
    UpdateWorld();
    return worldRot;
  }
  void SetRotation(Quat q);
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 lossyScale() const {
    UpdateWorld();
    return worldScl;
  }

  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }
  Vec3 forward() const { return rotation() * Vec3::Forward(); }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }

  Transform* parent() const { return parentTransform; }
  // Re-parents; with worldPositionStays the world pose is kept, otherwise the local values are.
  void SetParent(Transform* newParent, bool worldPositionStays = false);
  const std::vector<Transform*>& children() const { return childList; }
  int childCount() const { return static_cast<int>(childList.size()); }
  // Room for `count` children, for objects that take children during play.
  void ReserveChildren(size_t count) { childList.reserve(count); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& other) const;

  // Grows whenever the world pose may have changed since it was last read (a change here or above,
  // or a new parent), so observers (physics) notice moves without walking the parents. Read the
  // version, then the pose: a later change is then seen.
  unsigned poseVersion() const { return version; }
  // A watch hears every change that makes a read pose stale: read the pose to hear the next one.
  void AddWatch(PoseWatch& watch);
  void RemoveWatch(PoseWatch& watch);

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();
  void TellLayerChanged() {
    for (PoseWatch* w = watches; w; w = w->nextWatch) w->LayerChanged();
  }
  void Changed() { MarkWorldStale(); }
  // A stale pose makes every pose below it stale, so a fresh one has only fresh ones above it.
  void MarkWorldStale();
  void UpdateWorld() const {
    if (worldStale) ComputeWorld();
  }
  void ComputeWorld() const;

  GameObject* owner;
  Transform* parentTransform = nullptr;
  std::vector<Transform*> childList;
  Vec3 localPos{};
  Quat localRot{};
  Vec3 localScl{1, 1, 1};
  unsigned version = 0;  // poses gone stale: a fresh pose below a change always goes stale too
  PoseWatch* watches = nullptr;
  // The world pose, worked out from the parents' on first use after a change above or here.
  mutable Vec3 worldPos{};
  mutable Quat worldRot{};
  mutable Vec3 worldScl{1, 1, 1};
  mutable bool worldStale = true;
};

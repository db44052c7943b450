// A collectible's detector for the magnet: a circle trigger, off while no magnet runs; when the rider
// (layer "Pelka") enters it, it switches off and sends the collectible after her.
#pragma once

#include "platform/core/component.h"

class CircleCollider;
class Magnet;

class Radar : public Component {
 public:
  static constexpr const char* PELKA_LAYER = "Pelka";

  Magnet* magnet = nullptr;
  CircleCollider* detector = nullptr;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;

  void StartDetection();
  void StopDetection();
  bool isDetecting() const;
};

/*
 * Watches for the rider and starts the collectible's flight to her. Awake fills unset pointers,
 * taking the collider from its own object and the magnet through the parent lookup. StartDetection
 * arms the collider, and a contact on the rider's layer disarms it before calling the magnet.
 */
#include "powerups/radar.h"

#include "common/pelka_layers.h"
#include "platform/core/game_object.h"
#include "platform/physics/circle_collider.h"
#include "platform/physics/physics_layers.h"
#include "powerups/magnet.h"

namespace {

// Resolved once, as the game is built, not on every contact.
constexpr int PELKA = PelkaLayers::NameToLayer(Radar::PELKA_LAYER);

}  // namespace

void Radar::Awake() {
  if (!detector) detector = GetComponent<CircleCollider>();
  if (!magnet) magnet = gameObject().GetComponentInParent<Magnet>();
}

void Radar::StartDetection() {
  if (detector) detector->SetEnabled(true);
}

void Radar::StopDetection() {
  if (detector) detector->SetEnabled(false);
}

bool Radar::isDetecting() const { return detector && detector->enabled(); }

void Radar::OnTriggerEnter(Collider& other) {
  if (!isDetecting()) return;
  if (other.gameObject().layer() != PELKA) return;
  // Switched off first, so one arming starts one flight; further contacts fail the isDetecting
  // check until StartDetection.
  StopDetection();
  if (magnet) magnet->MoveToTarget(other.transform());
}

/*
 * Holds the switch state and shows it on the knob. A press goes from the button's click event to
 * OnPointerDown, which asks SetIsOn for the opposite state, so presses and calls from code
 * recolour, slide and announce alike.
 */
#include "audio/button_toggle.h"

#include "platform/engine/engine.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"

void ButtonToggle::Awake() {
  if (auto* button = GetComponent<UiButton>()) button->onClick.Add(this, &ButtonToggle::OnPointerDown);
}

void ButtonToggle::OnDestroy() {
  // Takes back the handler added in Awake, so the button cannot call a destroyed switch.
  if (auto* button = GetComponent<UiButton>()) button->onClick.Remove(this, &ButtonToggle::OnPointerDown);
}

void ButtonToggle::OnPointerDown() { SetIsOn(!isToggleOn); }

void ButtonToggle::SetIsOn(bool value) {
  isToggleOn = value;
  if (knob) {
    if (auto* image = knob->GetComponent<UiImage>()) image->color = value ? onColor : offColor;
    if (GameObject* rest = value ? onPos : offPos) {
      // Settings are changed while the game is paused, so the slide runs on real time.
      TransformTweens::Move(engine().tweens(), knob->transform(), rest->transform().position(), SLIDE_SECONDS)
          .SetUpdate(true);
    }
  }
  // Runs even when the value is unchanged or there is no knob, and comes last so that listeners
  // already read the new state from isOn().
  onValueChanged.Invoke(value);
}

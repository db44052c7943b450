// An interface element shown and hidden by name with a short animation (fade and scale). Hidden
// elements are deactivated; the registry finds them by name even then.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"

enum class UiAnimationKind { Fade, Pop, SlideUp, SlideRight };

class UiElement : public Component {
 public:
  UiElement();
  ~UiElement() override;

  std::string elementName;
  float showDuration = 0.25f;
  float hideDuration = 0.2f;
  UiAnimationKind animation = UiAnimationKind::Fade;
  // Start hidden (inactive) when the scene is built.
  bool startHidden = false;

  void Show(bool instant = false);
  // Disables the object when the hide animation ends (or at once when instant).
  void Hide(bool instant = false);
  bool isVisible() const { return visible; }
  // 0..1 while animating; the frontend applies it to the element's subtree.
  float presence() const { return amount; }
  // A show or hide animation is under way.
  bool isAnimating() const { return animating; }

  Event<> onShowStarted;
  Event<> onShowFinished;  // the show animations have finished
  Event<> onHideFinished;

  void Awake() override;
  void Update() override;

 private:
  float amount = 1;
  float from = 1, to = 1, elapsed = 0, duration = 0;
  void SetAnimating(bool value);

  bool animating = false;
  bool visible = true;
};

// Finds elements by name across the loaded scenes (the interface animation package).
class UiElementRegistry {
 public:
  void Add(UiElement* e) { elements.push_back(e); }
  void Remove(UiElement* e) {
    std::erase(elements, e);
    std::erase(animatingElements, e);
  }
  // Shows or hides every element of that name.
  void Show(std::string_view name, bool instant = false);
  void Hide(std::string_view name, bool instant = false);
  UiElement* Find(std::string_view name) const;
  const std::vector<UiElement*>& all() const { return elements; }
  // The elements whose show or hide animation is under way (kept as they start and end, so a
  // frame's check looks at these few only).
  const std::vector<UiElement*>& animating() const { return animatingElements; }
  void MarkAnimating(UiElement* e, bool value);
  // Reduced motion: every show and hide happens at once, without animation.
  bool instantAnimations = false;

 private:
  std::vector<UiElement*> elements;
  std::vector<UiElement*> animatingElements;
};

// A paged view: its child objects are the pages in order and only the current
// one is shown. Page changes are instant or slide in over a short time.
#pragma once

#include "platform/core/component.h"

class UiTabView : public Component {
 public:
  static constexpr float SLIDE_SECONDS = 0.25f;

  int currentPage() const { return page; }
  int pageCount() const;
  // An index outside the pages is ignored.
  void SetPage(int index, bool animate = true);
  // -1..1 while sliding (the frontend offsets the pages by it), else 0.
  float slide() const { return slideLeft > 0 ? slideDirection * slideLeft / SLIDE_SECONDS : 0; }

  void Start() override;
  void Update() override;

 private:
  void ShowOnly(int index);

  int page = 0;
  float slideLeft = 0;
  float slideDirection = 0;
};

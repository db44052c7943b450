#include "scenes/results_skip.h"

#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "platform/ui/ui_element.h"
#include "run/result_display_handler.h"
#include "run/result_star.h"
#include "run/result_variables.h"
#include "run/total_score_updater.h"
#include "ui/tween_animate_int.h"
#include "worldvars/world_variable_result_int.h"

namespace {
constexpr const char* FIRST_STAR = "Star0";
constexpr const char* STARS_DONE = "Done";
}  // namespace

void ResultsSkip::OnEnable() { engine().gestures().tapped.Add(this, &ResultsSkip::OnTap); }

void ResultsSkip::OnDisable() { engine().gestures().tapped.Remove(this, &ResultsSkip::OnTap); }

void ResultsSkip::Begin() {
  playing = true;
  wasSkipped = false;
  skipWanted = false;
}

void ResultsSkip::StartStars() {
  if (wasSkipped) {
    ShowStarsNow();
    return;
  }
  if (starMachine) starMachine->SetState(FIRST_STAR);
}

void ResultsSkip::End() {
  playing = false;
  skipWanted = false;
}

void ResultsSkip::OnTap() {
  if (playing) skipWanted = true;
}

// Taps arrive before the frame's first updates; the screen shown this frame has then woken (its lines
// hidden, its total cleared), and the skip is not undone by them.
void ResultsSkip::Update() {
  if (!skipWanted) return;
  skipWanted = false;
  wasSkipped = true;
  if (results && results->isSequenceRunning()) {
    results->ShowAll();
    SettleTotal();
    return;
  }
  if (starsPlaying()) ShowStarsNow();
}

// ShowAll leaves "TotalScore" and its count-up as they were; after a skip both must say the final total.
void ResultsSkip::SettleTotal() {
  if (WorldVariable* total = engine().worldVariables().Find(ResultVariables::TOTAL_SCORE))
    total->SetDirect(results->totalScore);
  TotalScoreUpdater* updater = results->totalScoreUpdater;
  if (updater && updater->resultInt && updater->resultInt->tweener) updater->resultInt->tweener->tweener.Kill();
}

bool ResultsSkip::starsPlaying() const {
  if (!starMachine) return false;
  std::string_view state = starMachine->activeStateName();
  return state.starts_with("Star");
}

void ResultsSkip::ShowStarsNow() {
  for (BraceUI::ResultStar* star : stars) {
    // One already up stays as it is.
    if (star && !(star->element && star->element->isVisible())) star->Show();
  }
  if (starMachine) starMachine->SetState(STARS_DONE);
}

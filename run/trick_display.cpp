/*
 * Two bus messages drive the list. A display message adds a pooled line and rewrites the total
 * line; a hide message starts a timer that slides the lines out, newest first, and each is
 * despawned when its slide ends. The total line is a child of the same container and is kept last,
 * and the index arithmetic throughout depends on that: the lines number one less than the
 * children.
 */
#include "run/trick_display.h"

#include <charconv>

#include "common/pelka_constants.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/message_bus.h"
#include "platform/core/timers.h"
#include "platform/engine/engine.h"
#include "platform/pool/object_pool.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/ui_text.h"
#include "run/trick_data.h"

namespace {
constexpr const char* TOTAL_RULE = "_________\n";
}  // namespace

void TrickDisplay::Awake() {
  // The total line and the combo's lines.
  transform().ReserveChildren(LINES_AT_ONCE + 1);
  grid = GetComponent<GridLayout>();
  // With no total line assigned, the first child is taken as its holder, so this must happen
  // before any trick line is spawned.
  if (!textPro && transform().childCount() > 0) {
    textPro = transform().GetChild(0)->gameObject().GetComponentInChildren<UiText>(true);
  }
  MessageBus& bus = engine().messageBus();
  bus.Listen(PelkaConstants::DISPLAY_TRICK, this, &TrickDisplay::SpawnText);
  bus.Listen(PelkaConstants::HIDE_TRICK, this, &TrickDisplay::HideText);
}

void TrickDisplay::OnDestroy() {
  MessageBus& bus = engine().messageBus();
  bus.StopListening(PelkaConstants::DISPLAY_TRICK, this, &TrickDisplay::SpawnText);
  bus.StopListening(PelkaConstants::HIDE_TRICK, this, &TrickDisplay::HideText);
  // Stops a MoveOut series still running, which would otherwise call into a destroyed component.
  engine().timers().CancelAll(this);
}

void TrickDisplay::SpawnText(const Message& message) {
  const TrickDisplayData* data = message.data.Get<TrickDisplayData>();
  ObjectPool* pool = engine().objectPool();
  if (!data || !pool || !textPro) {
    Log::Warn("TrickDisplay: no display data, pool or total line");
    return;
  }
  isTricking = true;
  if (grid) grid->SetEnabled(true);
  // Counted before the spawn, so it covers the total line and the older lines. A count of 1 means
  // this is the combo's first line, which gets no "+ ".
  childCount = transform().childCount();

  GameObject* line = pool->Spawn(LINE_TEMPLATE, Vec3{}, Quat{}, &gameObject());
  if (!line) return;
  textTrans = &line->transform();
  textTrans->SetLocalScale({1, 1, 1});
  if (UiText* text = line->GetComponentInChildren<UiText>()) {
    lineBuffer.assign(childCount != 1 ? "+ " : "").append(data->trickName);
    text->SetText(lineBuffer);
    FadeIn(*text);
  }

  // The total line stays last, below the newest trick.
  Transform& total = textPro->transform();
  total.SetSiblingIndex(childCount + 1);
  total.SetLocalScale({1, 1, 1});
  lineBuffer.assign(TOTAL_RULE).append(data->currentTotalScore).append(" x ").append(data->currentComboCount);
  textPro->SetText(lineBuffer);
  // A slide left over from the last hide would keep pulling the total away from its new place.
  totalMove.Kill();
  textPro->SetAlpha(0);
  FadeTotalTo(1, FADE_IN_TIME);

  // Score "120" and count "3" give 360, the product that HideText shows in place of the two
  // factors.
  cTotalScore = ParseInt(data->currentTotalScore);
  cTotalCombo = ParseInt(data->currentComboCount);
  textTotal = cTotalScore * cTotalCombo;
}

void TrickDisplay::HideText(const Message&) {
  // With the layout on, it could put the sliding lines back in their cells.
  if (grid) grid->SetEnabled(false);
  childCount = transform().childCount();
  int lines = childCount - 1;
  textIndex = lines;
  // One call per line: with three lines, MoveOut takes children 2, 1 and 0. Going from the end, a
  // despawned line does not shift the indexes still to come.
  if (lines > 0) engine().timers().StartRepeating(this, &TrickDisplay::MoveOut, MOVE_OUT_INTERVAL, lines);
  if (isTricking && textPro) textPro->SetInt(textTotal);
}

void TrickDisplay::MoveOut() {
  if (textIndex <= 0) return;
  Transform* line = transform().GetChild(textIndex - 1);
  textIndex -= 1;
  // The total line is never slid out, even if new lines have changed the order since the hide
  // began.
  if (!line || (textPro && line == &textPro->transform())) return;
  childTrans = line;
  // The line that finished sliding is the one despawned, even if a new combo reorders the list meanwhile.
  TransformTweens::MoveLocalX(engine().tweens(), *line, MOVE_OUT_X, MOVE_OUT_INTERVAL)
      .OnComplete([this, line, life = lifeToken()] {
        if (!life.expired()) DespawnLine(*line);
      });
}

void TrickDisplay::DespawnText() {
  int count = transform().childCount();
  // Needs a line beside the total. Of three children, index 1 is taken: the line just above the
  // total.
  if (count < 2) return;
  DespawnLine(*transform().GetChild(count - 2));
}

void TrickDisplay::DespawnLine(Transform& line) {
  if (textPro && &line == &textPro->transform()) return;
  // A line that has left this container in the meantime is not despawned again.
  if (line.parent() != &transform()) return;
  // Read before the despawn, since the pool may move or reparent the object.
  childTransY = line.position().y;
  ObjectPool* pool = engine().objectPool();
  if (pool) pool->Despawn(line.gameObject());
  if (!textPro) return;
  Transform& total = textPro->transform();
  // The removed line's height, in the container's space, where the total line lives.
  float targetY = transform().InverseTransformPoint({0, childTransY, 0}).y;
  // Each removed line restarts the total's slide and fade, so the total follows the list up as it
  // empties.
  totalMove.Kill();
  totalMove = TransformTweens::MoveLocalY(engine().tweens(), total, targetY, TOTAL_FOLLOW_TIME);
  FadeTotalTo(0, TOTAL_FOLLOW_TIME);
}

void TrickDisplay::FadeTotal() { FadeTotalTo(0, FADE_TOTAL_TIME); }

void TrickDisplay::FadeTotalTo(float alpha, float duration) {
  if (!textPro) return;
  // Two fades at once would both write the alpha, so the earlier one ends first.
  totalFade.Kill();
  UiText& text = *textPro;
  totalFade = engine()
                  .tweens()
                  .To([&text] { return text.alpha(); }, [&text](float a) { text.SetAlpha(a); }, alpha, duration)
                  .SetLink(text.lifeToken());
}

// Keeps no handle, unlike the total's fade. The tween holds a reference to the text, so it is
// linked to the text's life.
void TrickDisplay::FadeIn(UiText& text) {
  text.SetAlpha(0);
  engine()
      .tweens()
      .To([&text] { return text.alpha(); }, [&text](float a) { text.SetAlpha(a); }, 1.0f, FADE_IN_TIME)
      .SetLink(text.lifeToken());
}

int TrickDisplay::ParseInt(const std::string& text) {
  int value = 0;
  // Reads leading digits and ignores what follows: "12x" gives 12. Empty text, text not starting
  // with a number and a value too big for int give 0.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  return error == std::errc{} ? value : 0;
}

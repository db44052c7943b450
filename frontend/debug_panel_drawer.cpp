/*
 * Rebuilds the debug window from the panel's current state on each call, so it keeps no copy of
 * the options. Widgets act as they are drawn: an edited number goes to its property's setter, a
 * command button runs by name through the panel, and a sound button calls a method on the tester.
 * Between calls only `shown` is kept, to take the focus once per opening.
 */
#include "frontend/debug_panel_drawer.h"

#include <array>

#include <imgui.h>

#include "audio/debug_sounds_tester.h"
#include "platform/debug/debug_panel.h"

namespace frontend {

namespace {

constexpr float MARGIN = 16;
constexpr float BUTTON_WIDTH = 220;
constexpr float FIELD_WIDTH = 140;

struct SoundButton {
  const char* name;
  void (DebugSoundsTester::*fire)();
};

// The array size must match the entries: a spare element would hold a null name and a null method
// pointer.
constexpr std::array<SoundButton, 7> SOUND_BUTTONS = {{
    {"Dawn", &DebugSoundsTester::Dawn},
    {"Day", &DebugSoundsTester::Day},
    {"Dusk", &DebugSoundsTester::Dusk},
    {"Night", &DebugSoundsTester::Night},
    {"Speed Boost Loop", &DebugSoundsTester::SpeedBoostLoop},
    {"Magnet Loop", &DebugSoundsTester::MagnetLoop},
    {"Fly Loop", &DebugSoundsTester::FlyLoop},
}};

void DrawProperties(DebugOptionsObject& options) {
  for (const DebugProperty& p : options.Properties()) {
    int value = p.get();
    ImGui::SetNextItemWidth(FIELD_WIDTH);
    // InputInt edits a local copy and returns true only on a change, so the setter is not called
    // every frame.
    if (ImGui::InputInt(p.name.c_str(), &value)) p.set(value);
  }
}

// Two columns of buttons where the window is wide enough, one where it is not.
bool TwoColumns() { return ImGui::GetIO().DisplaySize.x >= 2 * (BUTTON_WIDTH + MARGIN * 2); }

void DrawCommands(DebugPanel& panel, const DebugOptionsObject& options) {
  bool twoColumns = TwoColumns();
  int column = 0;
  for (const DebugCommand& c : options.Commands()) {
    // SameLine comes before every odd button, pairing 0 with 1 and 2 with 3. Two columns need a
    // display at least 2 * (220 + 32) = 504 wide.
    if (twoColumns && column++ % 2 == 1) ImGui::SameLine();
    if (ImGui::Button(c.name.c_str(), {BUTTON_WIDTH, 0})) panel.Run(c.name);
  }
}

void DrawSounds(DebugSoundsTester& sounds) {
  ImGui::Separator();
  ImGui::TextUnformatted("Sounds");
  bool twoColumns = TwoColumns();
  int column = 0;
  for (const SoundButton& b : SOUND_BUTTONS) {
    if (twoColumns && column++ % 2 == 1) ImGui::SameLine();
    if (ImGui::Button(b.name, {BUTTON_WIDTH, 0})) (sounds.*b.fire)();
  }
}

}  // namespace

void DebugPanelDrawer::Draw(DebugPanel& panel, DebugSoundsTester* sounds) {
  // Opening puts the panel in front with the keyboard, as a tester expects of F12.
  if (!shown) ImGui::SetNextWindowFocus();
  shown = true;
  ImGui::SetNextWindowPos({MARGIN, MARGIN}, ImGuiCond_FirstUseEver);
  // Never taller or wider than the window: past that it scrolls.
  ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowSizeConstraints({0, 0}, {display.x - 2 * MARGIN, display.y - 2 * MARGIN});
  bool open = true;
  if (ImGui::Begin(TITLE, &open,
                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                       ImGuiWindowFlags_HorizontalScrollbar)) {
    DebugOptionsObject* options = panel.Registered();
    if (!options) {
      ImGui::TextUnformatted("Nothing is registered.");
    } else {
      DrawProperties(*options);
      ImGui::Separator();
      DrawCommands(panel, *options);
    }
    if (sounds) DrawSounds(*sounds);
    // Read after the buttons, so text changed by a command run in this frame shows at once.
    if (!panel.lastOutcome().empty()) {
      ImGui::Separator();
      ImGui::TextUnformatted(panel.lastOutcome().c_str());
    }
  }
  // ImGui needs End even when Begin returns false, as it does for a collapsed window.
  ImGui::End();
  if (open) return;
  // The close button cleared `open`. Resetting `shown` as well makes the next opening take the
  // focus again.
  panel.SetOpen(false);
  shown = false;
}

}  // namespace frontend

// The debug panel's window in ImGui: the registered options object's numbers as editable fields,
// its commands as buttons, the sound tester's buttons where one runs, and what the last command did.
#pragma once

class DebugPanel;
class DebugSoundsTester;

namespace frontend {

class DebugPanelDrawer {
 public:
  static constexpr const char* TITLE = "Debug options";

  // Builds the window inside the current ImGui frame, on every drawn frame while the panel is open;
  // its close button closes the panel. Without a sound tester there are no sound buttons.
  void Draw(DebugPanel& panel, DebugSoundsTester* sounds = nullptr);
  // The panel was closed: the next opening takes the focus again.
  void Hidden() { shown = false; }

 private:
  bool shown = false;
};

}  // namespace frontend

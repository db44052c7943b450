// The debug panel's window in ImGui: the registered options object's numbers as editable fields,
// its commands as buttons, and what the last command did.
#pragma once

class DebugPanel;

namespace frontend {

class DebugPanelDrawer {
 public:
  static constexpr const char* TITLE = "Debug options";

  // Builds the window inside the current ImGui frame, on every drawn frame while the panel is open;
  // its close button closes the panel.
  void Draw(DebugPanel& panel);
  // The panel was closed: the next opening takes the focus again.
  void Hidden() { shown = false; }

 private:
  bool shown = false;
};

}  // namespace frontend

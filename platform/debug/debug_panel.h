// The in-game debug panel: the one options object registered with it, whether the overlay is open,
// and what the last command did. The frontend draws it; scripts reach the same object through it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/debug/debug_options_object.h"

class DebugPanel {
 public:
  // Replaces whatever was registered before; the panel owns the object from now on.
  DebugOptionsObject& Register(std::unique_ptr<DebugOptionsObject> object);
  DebugOptionsObject* Registered() const { return registered.get(); }
  template <class T>
  T* RegisteredAs() const {
    return dynamic_cast<T*>(registered.get());
  }

  bool isOpen() const { return open; }
  void SetOpen(bool value) { open = value; }
  void Toggle() { open = !open; }

  // Runs the named command of the registered object; returns why it failed (an unknown name
  // included), empty when it was done. The outcome is kept for the panel to show.
  std::string Run(std::string_view command);
  // Sets the named property; false when the object has no such property.
  bool Set(std::string_view property, int value);
  // "UnlockAllLevels: done", or the command's name and why it failed; empty before any command.
  const std::string& lastOutcome() const { return outcome; }

 private:
  std::unique_ptr<DebugOptionsObject> registered;
  bool open = false;
  std::string outcome;
};

/*
 * Passes commands and property values by name to the registered options object, and treats having
 * no object like an unknown name.
 */
#include "platform/debug/debug_panel.h"

#include <utility>

#include "platform/core/log.h"

DebugOptionsObject& DebugPanel::Register(std::unique_ptr<DebugOptionsObject> object) {
  registered = std::move(object);
  return *registered;
}

std::string DebugPanel::Run(std::string_view command) {
  const DebugCommand* c = registered ? registered->FindCommand(command) : nullptr;
  std::string why = c ? c->run() : "no debug command named " + std::string(command);
  // An empty reason means success, so the outcome reads "name: done" and nothing is logged.
  outcome = std::string(command) + ": " + (why.empty() ? "done" : why);
  if (!why.empty()) Log::Warn("Debug {}", outcome);
  return why;
}

bool DebugPanel::Set(std::string_view property, int value) {
  const DebugProperty* p = registered ? registered->FindProperty(property) : nullptr;
  if (!p) return false;
  p->set(value);
  return true;
}

/*
 * Finds or makes the persistent MenuReturn, so callers share one.
 */
#include "scenes/menu_return.h"

#include "platform/core/persistent_component.h"
#include "platform/engine/engine.h"

MenuReturn& MenuReturn::Ensure(Engine& engine) { return EnsurePersistent<MenuReturn>(engine, "MenuReturn"); }

#include "scenes/menu_return.h"

#include "platform/persistent_component.h"

MenuReturn& MenuReturn::Ensure(Engine& engine) { return EnsurePersistent<MenuReturn>(engine, "MenuReturn"); }

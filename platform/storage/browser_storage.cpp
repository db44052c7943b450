#include "platform/storage/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace browser_storage {

// The page's script (web/page.js) mounts the save folder and owns the copying.
void Persist() {
  EM_ASM({
    if (Module.pelkaPersist) Module.pelkaPersist();
  });
}

}  // namespace browser_storage
#endif

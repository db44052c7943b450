// In a browser page the save lives in memory and is copied to the page's persistent storage
// (IndexedDB) after every commit; elsewhere the file system keeps it and there is nothing to do.
#pragma once

namespace browser_storage {

#ifdef __EMSCRIPTEN__
// Starts the copy of the save folder to IndexedDB; a copy asked for while one runs follows it.
void Persist();
#else
inline void Persist() {}
#endif

}  // namespace browser_storage

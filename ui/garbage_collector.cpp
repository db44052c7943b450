/*
 * On glibc, trims the heap with malloc_trim; elsewhere frees nothing and reports false.
 */
#include "ui/garbage_collector.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

bool GarbageCollector::Collect() {
#if defined(__GLIBC__)
  return malloc_trim(0) != 0;
#else
  return false;
#endif
}

void GarbageCollector::OnExecute() {
  Collect();
  EndAction(true);
}

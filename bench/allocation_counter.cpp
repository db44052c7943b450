/*
 * Takes over the global new and delete operators so that each allocation through them adds one to
 * a counter shared by all threads. Memory comes from malloc or aligned_alloc, and every delete can
 * hand it to free. An open Watch also makes its own thread's allocations call Watched, which
 * prints the stack if tracing was asked for.
 */
#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

namespace {

std::atomic<uint64_t> allocations{0};
// A count, not a flag, so that watches can be nested; each thread has its own.
thread_local int watching = 0;
// Set while a stack is being printed. An allocation made by the printing is still counted but does
// not enter Watched again, which would recurse without end.
thread_local bool tracing = false;
bool traceWanted = false;

void Record() {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (watching > 0 && !tracing) AllocationCounter::Watched();
}

void* Allocate(std::size_t size) {
  Record();
  // malloc(0) may return null, which would look like a failure here, so an empty request takes one
  // byte.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Record();
  std::size_t align = static_cast<std::size_t>(alignment);
  // aligned_alloc is given a multiple of the alignment: 40 bytes at 32 become (40 + 31) / 32 * 32
  // = 64.
  std::size_t rounded = (size + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

uint64_t AllocationCounter::Count() { return allocations.load(std::memory_order_relaxed); }

AllocationCounter::Watch::Watch() {
  if (std::getenv("PELKA_BENCH_ALLOC_TRACE") && !traceWanted) {
    // The first backtrace() loads its unwinder; do it before anything is watched.
    void* frames[1];
    backtrace(frames, 1);
    traceWanted = true;
  }
  ++watching;
}

AllocationCounter::Watch::~Watch() { --watching; }

void AllocationCounter::Watched() {
  if (!traceWanted) return;
  tracing = true;
  void* frames[32];
  int n = backtrace(frames, 32);
  // Written straight to the descriptor, as backtrace_symbols_fd does too, so that printing needs
  // no heap memory.
  static constexpr char HEADER[] = "--- allocation in a watched section:\n";
  (void)!write(STDERR_FILENO, HEADER, sizeof HEADER - 1);
  backtrace_symbols_fd(frames, n, STDERR_FILENO);
  tracing = false;
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  Record();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  Record();
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

/*
 * Keeps released blocks in singly linked lists, one per size class, and hands out the most
 * recently released one first. The link is written into the waiting block itself, so the lists
 * need no memory of their own. Release must be given the same size as Allocate, because it works
 * out the class from it again.
 */
#include "platform/core/coroutine_frame_pool.h"

#include <array>
#include <new>
#include <utility>

namespace {

struct FreeBlock {
  FreeBlock* next;
};

constexpr std::size_t CLASS_COUNT = CoroutineFramePool::LARGEST_POOLED / CoroutineFramePool::GRANULE;

// One set of lists per thread, so no locking; the blocks go back to the heap when the thread ends.
struct FreeLists {
  std::array<FreeBlock*, CLASS_COUNT> heads{};
  std::size_t count = 0;
  bool closed = false;

  FreeLists() = default;
  FreeLists(const FreeLists&) = delete;
  FreeLists& operator=(const FreeLists&) = delete;
  ~FreeLists() {
    closed = true;
    for (FreeBlock*& head : heads) {
      while (head) ::operator delete(std::exchange(head, head->next));
    }
  }
};

thread_local FreeLists lists;

// Class i holds blocks of (i + 1) * GRANULE bytes.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / CoroutineFramePool::GRANULE; }

}  // namespace

void* CoroutineFramePool::Allocate(std::size_t size) {
  if (size > LARGEST_POOLED) return ::operator new(size);
  std::size_t c = ClassOf(size);
  if (FreeBlock* block = lists.heads[c]) {
    lists.heads[c] = block->next;
    --lists.count;
    return block;
  }
  // The whole class size is allocated, so the block fits any later request of that class: 100
  // bytes give class 1 and a 128-byte block.
  return ::operator new((c + 1) * GRANULE);
}

void CoroutineFramePool::Release(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  if (size > LARGEST_POOLED || lists.closed) {
    ::operator delete(frame);
    return;
  }
  std::size_t c = ClassOf(size);
  auto* block = static_cast<FreeBlock*>(frame);
  block->next = lists.heads[c];
  lists.heads[c] = block;
  ++lists.count;
}

std::size_t CoroutineFramePool::FreeCount() { return lists.count; }

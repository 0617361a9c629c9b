/*
 * Hands out slots, the latest released first, and extends both arrays only when none is free.
 */
#include "platform/handle.h"

#include <cstdlib>
#include <new>

namespace platform {

namespace {
std::uint32_t* Grow(std::uint32_t* p, std::uint32_t count) {
  void* grown = std::realloc(p, sizeof(std::uint32_t) * count);
  if (!grown) throw std::bad_alloc();
  return static_cast<std::uint32_t*>(grown);
}
}  // namespace

HandleId HandleTable::Acquire() {
  if (freeCount_ > 0) {
    const std::uint32_t slot = free_[--freeCount_];
    return {slot, generations_[slot]};
  }
  if (size_ == capacity_) {
    const std::uint32_t grown = capacity_ ? capacity_ * 2 : 1024;
    generations_ = Grow(generations_, grown);
    free_ = Grow(free_, grown);
    // Set only once both arrays have grown: if either call throws, the old capacity still holds
    // for both.
    capacity_ = grown;
  }
  generations_[size_] = 1;
  return {size_++, 1};
}

void HandleTable::Release(HandleId h) {
  // A second release of the same handle stops here, so its slot can't enter free_ twice.
  if (!Live(h)) return;
  std::uint32_t& g = generations_[h.slot];
  if (++g == 0) g = 1;  // 0 stays "no target"
  free_[freeCount_++] = h.slot;
}

}  // namespace platform

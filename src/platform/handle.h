#pragma once
// Generational handles: what a weak reference holds of its target. A handle is a slot
// in one table and the generation that slot had when the target took it. When the
// target goes, the slot's generation moves on and the slot is free for the next
// target; every handle to the old one then reads as gone, and none can ever name the
// new one (until the slot's 32-bit generation wraps round).
//
// The table is the process's and is touched by the main thread only (see worker.h):
// nothing made or removed on a worker holds a handle. Making, copying and checking a
// handle is plain arithmetic: no allocation, no atomic count.
#include <cstdint>

namespace platform {

struct HandleId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no target (no slot ever has it)
};

class HandleTable {
 public:
  // A slot for a new target, with its current generation.
  static HandleId Acquire();
  // The target is gone: handles to it go empty, the slot is free again.
  static void Release(HandleId h);
  static bool Live(HandleId h) { return h.slot < size_ && generations_[h.slot] == h.generation; }
  // slots held by live targets (for tests and leak checks)
  static std::uint32_t liveCount() { return size_ - freeCount_; }

 private:
  // Plain storage, never freed: targets made or removed while statics are torn down
  // still find it.
  static inline std::uint32_t* generations_ = nullptr;
  static inline std::uint32_t* free_ = nullptr;  // released slots, the latest last
  static inline std::uint32_t size_ = 0, capacity_ = 0, freeCount_ = 0;
};

}  // namespace platform

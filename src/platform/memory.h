#pragma once
// Gives memory the allocator holds free back to the system. glibc keeps what each
// thread's arena freed for reuse by that thread; after start-up (sounds and pictures
// made on worker threads, SVG text parsed) those are megabytes nobody asks for again,
// and they would count in the process's size for the whole run.
#include <fstream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

// Bytes the allocator has handed out and not had back (0 where that cannot be asked).
inline long HeapInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
  struct mallinfo2 m = mallinfo2();
  return static_cast<long>(m.uordblks + m.hblkhd);
#else
  return 0;
#endif
}

// One heap for every thread. glibc gives each thread that allocates an arena of its
// own, and an arena keeps the high-water mark of what its thread once held: the
// start-up workers (pictures, sounds) would leave a few megabytes each for the whole
// run. Our threads allocate seldom, so sharing one heap costs no time that shows.
// Call it before any thread starts.
inline void ShareOneHeap() {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
}

inline void ReturnFreeMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// A field of /proc/self/status in kB (VmHWM: the peak resident size, RssFile: mapped
// files such as code and libraries); 0 where there is no such file.
inline long ProcStatusKb(const std::string& field) {
  std::ifstream in("/proc/self/status");
  std::string key;
  long kb = 0;
  while (in >> key) {
    if (key == field + ":") {
      in >> kb;
      return kb;
    }
    in.ignore(1 << 12, '\n');
  }
  return 0;
}

}  // namespace platform

#pragma once
// Work handed to another thread when one can be had. A process at its thread limit
// (or a build without threads, as in the browser) does the work on the calling
// thread instead, when its result is asked for: slower, never lost.
#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

namespace platform {

template <class F>
std::future<std::invoke_result_t<std::decay_t<F>>> StartWork(F&& work) {
#ifndef __EMSCRIPTEN__
  try {
    return std::async(std::launch::async, work);
  } catch (const std::system_error&) {
    // no thread to be had: fall through
  }
#endif
  return std::async(std::launch::deferred, std::forward<F>(work));
}

}  // namespace platform

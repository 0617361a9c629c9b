#pragma once
// Rules that check themselves.
//
// QB_ASSERT(rule) states a rule the code relies on and is true when it holds. When it
// does not, a build with the sanitizers (or with QUILBERY_ASSERTS_ABORT) stops at once
// with the rule and its place on stderr, so a test or a fuzzer shows the fault where
// it happened. A release build writes the broken rule once, at error level, to the log
// of the engine running on that thread (to stderr where none runs), and the caller
// takes the safe way out it gives beside the rule:
//
//   if (!QB_ASSERT(inGui_)) return;   // outside OnGUI there is no screen to fill
//
// "Once" is once per place per engine: a rule broken every frame writes one line.
#include <atomic>
#include <cstdint>

namespace platform {

#if defined(QUILBERY_ASSERTS_ABORT) || defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAssertsAbort = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAssertsAbort = true;
#else
inline constexpr bool kAssertsAbort = false;
#endif
#else
inline constexpr bool kAssertsAbort = false;
#endif

class Log;

// One QB_ASSERT's place in the code, made once per place.
struct RuleSite {
  const char* rule;
  const char* file;
  int line;
  std::atomic<std::uint64_t> reportedTo{0};  // the log it was last written to (0: none yet)
};

// Reports a broken rule (aborts where asserts abort); always false.
bool RuleBroken(RuleSite& site);

// While one lives, rules broken on this thread are written to `log` (the engine
// holds one for its life); the newest scope alive on the thread is the one written to.
class RuleLogScope {
 public:
  explicit RuleLogScope(Log& log);
  ~RuleLogScope();
  RuleLogScope(const RuleLogScope&) = delete;
  RuleLogScope& operator=(const RuleLogScope&) = delete;

 private:
  Log* log_;
};

}  // namespace platform

#define QB_ASSERT(rule)                                                                  \
  ((rule) ? true : ::platform::RuleBroken([]() -> ::platform::RuleSite& {                \
    static ::platform::RuleSite site{#rule, __FILE__, __LINE__};                         \
    return site;                                                                         \
  }()))

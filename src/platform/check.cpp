#include "platform/check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <algorithm>

#include "platform/log.h"

namespace platform {

namespace {
// the logs of the engines alive on this thread, the newest last
thread_local std::vector<Log*> t_logs;
constexpr std::uint64_t kStderr = ~std::uint64_t{0};

const char* BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}
}  // namespace

bool RuleBroken(RuleSite& site) {
  const std::string text =
      std::string("rule broken: ") + site.rule + " (" + BaseName(site.file) + ":" + std::to_string(site.line) + ")";
  if constexpr (kAssertsAbort) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
  }
  Log* log = t_logs.empty() ? nullptr : t_logs.back();
  const std::uint64_t to = log ? log->serial() : kStderr;
  if (site.reportedTo.exchange(to, std::memory_order_relaxed) == to) return false;
  if (log) log->Error(text);
  else std::fprintf(stderr, "%s\n", text.c_str());
  return false;
}

RuleLogScope::RuleLogScope(Log& log) : log_(&log) { t_logs.push_back(log_); }

RuleLogScope::~RuleLogScope() {
  // engines normally go in the order they came, but one may go out of turn
  auto it = std::find(t_logs.rbegin(), t_logs.rend(), log_);
  if (it != t_logs.rend()) t_logs.erase(std::next(it).base());
}

}  // namespace platform

// Quilbery: the turret on the dunes. See README.md for the two commands.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "platform/memory.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_host.h"
#endif

int main(int argc, char** argv) {
  platform::ShareOneHeap();
  // whatever escapes the run is said in one line, never an abort
  try {
#ifdef __EMSCRIPTEN__
    // in a browser the page's query string is the command line
    (void)argc;
    (void)argv;
    std::vector<std::string> args = app::ArgsFromQuery(platform::web::PageQuery());
#else
    std::vector<std::string> args(argv + 1, argv + argc);
#endif
    app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
      std::fprintf(stderr, "quilbery: %s\n%s", parsed.error.c_str(), app::UsageText());
      return app::kExitBadInput;
    }
    if (parsed.options.help) {
      std::fputs(app::HelpText().c_str(), stdout);
      return app::kExitOk;
    }
    if (parsed.options.version) {
      std::fputs(app::VersionText(), stdout);
      return app::kExitOk;
    }
    return app::Run(parsed.options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quilbery: stopped by an unexpected error: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "quilbery: stopped by an unexpected error\n");
  }
  return app::kExitEnvironment;
}

// Quilbery: the turret on the dunes. See README.md for the two commands.
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "quilbery: %s\n%s", parsed.error.c_str(), app::UsageText());
    return 2;
  }
  return app::Run(parsed.options);
}

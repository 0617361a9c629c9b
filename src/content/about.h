#pragma once
// What the About page says that the build knows: the version, where the licences
// are installed, and the project's web address if the build was given one.
#include <string>

namespace content {

struct AboutFacts {
  std::string version;
  std::string licences;  // the folder the licences and the README are installed in
  std::string homepage;  // empty: the build was given none
};
AboutFacts BuildFacts();

}  // namespace content

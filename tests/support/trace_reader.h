#pragma once
// The tests' one reader of traces: JSON lines, as --trace writes them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// every line, parsed, in order (a line that is not JSON fails the test that reads it)
inline std::vector<nlohmann::json> TraceLines(const std::string& trace) {
  std::vector<nlohmann::json> out;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line));
  return out;
}

// the lines of one event
inline std::vector<nlohmann::json> Events(const std::string& trace, std::string_view name) {
  std::vector<nlohmann::json> out;
  for (auto& line : TraceLines(trace))
    if (line["event"] == name) out.push_back(std::move(line));
  return out;
}

inline std::string ReadFileText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<nlohmann::json> TraceFileLines(const std::filesystem::path& p) { return TraceLines(ReadFileText(p)); }

}  // namespace testing_support

// Games killed (SIGKILL, no chance to clean up) at random points of saving a new
// best: after every kill the file is whole and no best has gone down.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/records.h"
#include "platform/log.h"
#include "platform/store.h"
#include "support/trace_reader.h"

namespace {

namespace fs = std::filesystem;

// A game that beats the best over and over: each round reads the file, beats the best
// of one mode and saves, the way the result panel does at the end of a game.
// It says on `ready` when its first save is done, so that every kill lands among saves.
[[noreturn]] void BeatTheBestForever(const std::string& dir, int player, int ready) {
  const char* keys[] = {"NomalBest", "HardBest", "SpecialBest"};
  platform::Store store;
  store.SetMergeRule(game::records::MergeOf);
  store.Open(dir, nullptr);
  for (long round = 0;; ++round) {
    const char* key = keys[(round + player) % 3];
    store.SetInt(key, store.GetInt(key) + 1 + player);
    store.SetFloat("SE_VOLUME_KEY", static_cast<float>(round % 2));
    if (!store.Flush()) {
      ::usleep(100);
    } else if (ready >= 0) {
      char byte = 1;
      if (::write(ready, &byte, 1) != 1) ::_exit(1);
      ::close(ready);
      ready = -1;
    }
  }
}

TEST(KillDuringSave, TheFileStaysWholeAndNoBestGoesDown) {
  fs::path dir = fs::temp_directory_path() / ("quilbery-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::mt19937 random(20261223);
  std::map<std::string, long long> best;
  int kills = 0;
  for (int round = 0; round < 100; ++round) {
    // one game, or two at once, killed after a random time
    int games = round % 3 == 0 ? 2 : 1;
    std::vector<pid_t> pids;
    for (int g = 0; g < games; ++g) {
      int pipeEnds[2];
      ASSERT_EQ(::pipe(pipeEnds), 0);
      pid_t pid = ::fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        ::close(pipeEnds[0]);
        BeatTheBestForever(dir.string(), g, pipeEnds[1]);
      }
      ::close(pipeEnds[1]);
      char byte = 0;
      EXPECT_EQ(::read(pipeEnds[0], &byte, 1), 1) << "a game never saved";
      ::close(pipeEnds[0]);
      pids.push_back(pid);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 5000)(random)));
    for (pid_t pid : pids) ::kill(pid, SIGKILL);
    for (pid_t pid : pids) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "a game ended by itself";
      ++kills;
    }

    fs::path file = dir / platform::Store::kFileName;
    std::string text = testing_support::ReadFileText(file);
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    ASSERT_FALSE(doc.is_discarded()) << "after kill " << kills << " the file is not JSON:\n" << text;
    for (auto& [key, value] : doc["ints"].items()) {
      long long v = value.get<long long>();
      EXPECT_GE(v, best[key]) << key << " went down after kill " << kills;
      best[key] = std::max(best[key], v);
    }
    // and the game reads it without complaint
    std::vector<std::string> errors;
    platform::Log log;
    log.AddListener([&](platform::LogLevel, std::string_view t) { errors.emplace_back(t); });
    platform::Store check;
    check.Open(dir.string(), &log);
    EXPECT_TRUE(errors.empty()) << errors[0];
  }
  EXPECT_GE(best["NomalBest"] + best["HardBest"] + best["SpecialBest"], 100) << "each round saved at least once";
  fs::remove_all(dir);
}

}  // namespace

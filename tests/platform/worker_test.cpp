// Work meant for worker threads still gets done when no thread can be had.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "content/game_content.h"
#include "content/game_scene.h"
#include "content/game_sounds.h"
#include "platform/engine.h"
#include "platform/null/null_audio.h"
#include "platform/worker.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A player that hears, so the sounds are made, and that notes whether each kept clip came with its samples.
struct HearingAudio : platform::NullAudio {
  using NullAudio::NullAudio;
  bool needsSamples() const override { return true; }
  void Prepare(platform::AudioClip& clip) override {
    // a streamed clip comes with no samples: it is made as it plays
    if (!clip.pending) allMade = allMade && (clip.stream || !clip.samples.empty());
    NullAudio::Prepare(clip);
  }
  bool allMade = true;
};

// In a child at a process limit of nothing more (so no thread starts): making the
// game's sounds, which runs side by side on workers, must still finish.
TEST(Workers, WithoutThreadsTheWorkIsDoneOnTheCallingThread) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const uid_t nobody = 65534;
    // the limit does not hold for root
    if (::getuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(3);
    rlimit none{0, 0};
    if (::setrlimit(RLIMIT_NPROC, &none) != 0) ::_exit(3);
    platform::Engine engine;
    auto owned = std::make_unique<HearingAudio>(&engine.time());
    HearingAudio& audio = *owned;
    engine.SetAudioBackend(std::move(owned));
    content::RegisterGame(engine, content::Settings{});
    const auto& clips = content::GameClips(engine);
    // with no worker they are made a few at the end of each frame
    auto pending = [&] { return std::any_of(clips.begin(), clips.end(), [](const auto* c) { return c->pending; }); };
    for (int frame = 0; frame < 100000 && pending(); ++frame) engine.Frame(1.0 / 60);
    bool made = !clips.empty() && audio.allMade;
    for (const auto* c : clips) made = made && !c->pending;
    // the backend keeps what it needs and lets the float samples go: their length stays
    for (const auto* c : clips) made = made && c->length() > 0;
    ::_exit(made ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot limit the processes here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Holds every worker in a job until opened.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  bool open = false;
  std::atomic<unsigned> waiting{0};
  void Wait() {
    std::unique_lock<std::mutex> lock(m);
    ++waiting;
    cv.wait(lock, [this] { return open; });
  }
  void Open() {
    {
      std::lock_guard<std::mutex> lock(m);
      open = true;
    }
    cv.notify_all();
  }
  void UntilWaiting(unsigned n) {
    while (waiting < n) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
};

TEST(Workers, AFixedSetOfThreadsTakesTheJobsInTheOrderTheyCame) {
  const unsigned hardware = std::thread::hardware_concurrency();
  const unsigned n = platform::WorkerThreads();
  ASSERT_EQ(n, hardware > 1 ? hardware - 1 : 1u);
  const std::thread::id self = std::this_thread::get_id();

  // every worker busy: what comes next waits in the queue, in order
  Gate gate;
  std::vector<platform::Work<void>> holders;
  for (unsigned i = 0; i < n; ++i) holders.push_back(platform::StartWork([&gate] { gate.Wait(); }));
  gate.UntilWaiting(n);
  std::mutex m;
  std::vector<int> order;
  std::vector<platform::Work<std::thread::id>> queued;
  for (int i = 0; i < 40; ++i)
    queued.push_back(platform::StartWork([i, &m, &order] {
      std::lock_guard<std::mutex> lock(m);
      order.push_back(i);
      return std::this_thread::get_id();
    }));
  EXPECT_FALSE(queued.back().ready());
  gate.Open();
  for (auto& h : holders) h.get();
  // let the workers take every job before asking for one: a job asked for before any
  // worker began it is made by the asker, as it should be, and that is not this test
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < until &&
         !std::all_of(queued.begin(), queued.end(), [](const auto& q) { return q.ready(); }))
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::vector<std::thread::id> ran;
  for (auto& q : queued) ran.push_back(q.get());
  ASSERT_EQ(order.size(), 40u);
  if (n == 1) {
    for (int i = 0; i < 40; ++i) EXPECT_EQ(order[i], i) << "one worker: strictly in order";
  }
  for (auto id : ran) EXPECT_NE(id, self) << "done on a worker, not by the asking thread";
}

TEST(Workers, AResultAskedForBeforeAnyWorkerBeganItIsMadeByTheAskerAndAnUnbegunDroppedJobIsNeverDone) {
  const unsigned n = platform::WorkerThreads();
  Gate gate;
  std::vector<platform::Work<void>> holders;
  for (unsigned i = 0; i < n; ++i) holders.push_back(platform::StartWork([&gate] { gate.Wait(); }));
  gate.UntilWaiting(n);
  // a job that waits for another one queued behind it does not hold the queue up
  auto later = std::make_shared<platform::Work<int>>(platform::StartWork([] { return 7; }));
  auto first = platform::StartWork([later] { return later->get() + 1; });
  std::atomic<bool> dropped{false};
  { auto never = platform::StartWork([&dropped] { dropped = true; }); }
  EXPECT_EQ(first.get(), 8) << "made here, with the job it waited for";
  gate.Open();
  for (auto& h : holders) h.get();
  // the queue is empty once a job given after all the others is done
  platform::StartWork([] {}).get();
  for (int i = 0; i < 100 && !dropped; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(dropped);
}

TEST(Workers, AJobThatThrowsHandsItsFailureToWhoeverAsks) {
  auto w = platform::StartWork([]() -> int { throw std::runtime_error("no such picture"); });
  EXPECT_THROW(w.get(), std::runtime_error);
  EXPECT_FALSE(w.valid());
}

}  // namespace

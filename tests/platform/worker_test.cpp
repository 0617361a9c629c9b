// Work meant for worker threads still gets done when no thread can be had.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "content/game_content.h"
#include "content/game_scene.h"
#include "platform/engine.h"
#include "platform/null/null_audio.h"

namespace {

// A player that hears, so the sounds are made, and that notes whether each came with its samples.
struct HearingAudio : platform::NullAudio {
  using NullAudio::NullAudio;
  bool needsSamples() const override { return true; }
  void Prepare(platform::AudioClip& clip) override {
    if (!clip.pending) allMade = allMade && !clip.samples.empty();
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
    engine.Frame(1.0 / 60);  // the music, made last, arrives at the end of a frame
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

}  // namespace

/*
 * Signals and the game set one shared flag, which QuitAsked reads; nothing here clears it, so a
 * request stands until the process ends.
 */
#include "platform/quit_signals.h"

#include <csignal>
#include <initializer_list>

namespace platform {

namespace {

volatile std::sig_atomic_t quitAsked = 0;

extern "C" void OnQuitSignal(int) { quitAsked = 1; }

}  // namespace

void CatchQuitSignals() {
  struct sigaction quit {};
  quit.sa_handler = OnQuitSignal;
  sigemptyset(&quit.sa_mask);
  // Restartable system calls interrupted by these signals resume instead of failing with EINTR.
  quit.sa_flags = SA_RESTART;
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &quit, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  for (int s : {SIGPIPE, SIGXFSZ}) sigaction(s, &ignore, nullptr);
}

bool QuitAsked() { return quitAsked != 0; }

void AskToQuit() { quitAsked = 1; }

}  // namespace platform

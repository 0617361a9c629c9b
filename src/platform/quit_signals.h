#pragma once
// Signals from outside the game. Those that ask a program to end (SIGTERM, SIGINT,
// and SIGHUP: the terminal closed, the session logged out) end a run as a closed
// window does: the frame ends, the records are saved, the window's size is kept and
// the exit status is 0. Their default action killed the game with nothing saved.
// Those that say a write went wrong (SIGPIPE: the reader of a trace went away;
// SIGXFSZ: a file over the size limit) are ignored, so that the write fails and the
// game says so in its own words instead of dying of them.
namespace platform {

// once, at the start, before SDL starts (SDL leaves a handler that is set alone)
void CatchQuitSignals();
// a signal to end has come, or the game asked to end (AskToQuit)
bool QuitAsked();
// ends the run at the end of this frame as a signal to end does: the records saved
void AskToQuit();

}  // namespace platform

#pragma once
// The browser host: the game in a page's canvas, built with emscripten. SDL's
// browser backend gives the canvas, pointer, touch and key events and the audio
// device; the page gives what SDL does not: the frame callback, the records kept in
// the browser's storage, the share sheet, the history's back, and the query string
// that is the game's command line. This header names no SDL type.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host.h"

namespace platform {

std::unique_ptr<Host> MakeWebHost(HostConfig config);

namespace web {

// the page's query string, without its '?' (empty outside a browser)
std::string PageQuery();

// Calls step once per animation frame of the page until it returns false. Returns at
// once: the browser calls back after the caller has gone, so what step uses must
// outlive it.
void RunEachAnimationFrame(std::function<bool()> step);

// where the records are kept: a folder of the browser's persistent storage, read in
// before the game's first frame (the page's loader does so)
inline constexpr const char* kRecordsFolder = "/records/";

// Writes the folder's files to the browser's storage now (after each write of the
// records). A failure is said once, through the log given.
void SaveRecords();

// one line on the page's console, prefixed as the page's readers expect
void ConsoleLine(std::string_view prefix, std::string_view line);

}  // namespace web

}  // namespace platform

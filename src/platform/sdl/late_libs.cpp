/*
 * Hands out tables of function pointers to the picture, font and font-lookup libraries. In the
 * late-loading build a table starts with functions that do nothing or report failure, and the
 * first request for it opens the library and swaps in the real functions if all of them are found.
 * Later requests return the same table, with no second try after a failure. In the linked build
 * the tables simply point at the libraries' own functions.
 */
#include "platform/sdl/late_libs.h"

#include <mutex>

#if defined(QUILBERY_LATE_LIBS)
#include <dlfcn.h>
#endif

namespace platform {

#if defined(QUILBERY_LATE_LIBS)
namespace {
// what a library that could not be loaded answers
SDL_Surface* NoSvg(SDL_RWops*, int, int) { return nullptr; }
// SDL_SetError returns -1, so one call both leaves the message and reports the failure.
int NoPng(SDL_Surface*, const char*) { return SDL_SetError("no picture library"); }
int NoTtf() { return SDL_SetError("no font library"); }
// Zero sends a caller such as Lettering::FontFor on to Init, which then fails as well.
int NotStarted() { return 0; }
void Nothing() {}
TTF_Font* NoFont(const char*, int) { return nullptr; }
void NoClose(TTF_Font*) {}
int NoSize(TTF_Font*, int) { return -1; }
int NoOutline(const TTF_Font*) { return 0; }
void NoSetOutline(TTF_Font*, int) {}
int NoMetric(const TTF_Font*) { return 0; }
// The outputs stay unwritten, so a caller may read them only after a 0, as WalkLine does.
int NoGlyph(TTF_Font*, Uint32, int*, int*, int*, int*, int*) { return -1; }
SDL_Surface* NoRender(TTF_Font*, Uint32, SDL_Color) { return nullptr; }
// Makes LookUpGameFont give up at once with an empty path, so FindGameFont goes on to
// FallbackFont.
FcBool NoFc() { return FcFalse; }
void NoFini() {}
FcPattern* NoParse(const FcChar8*) { return nullptr; }
FcBool NoSubstitute(FcConfig*, FcPattern*, FcMatchKind) { return FcFalse; }
void NoDefault(FcPattern*) {}
FcPattern* NoMatch(FcConfig*, FcPattern*, FcResult* r) {
  if (r) *r = FcResultNoMatch;
  return nullptr;
}
FcResult NoString(const FcPattern*, const char*, int, FcChar8**) { return FcResultNoMatch; }
void NoDestroy(FcPattern*) {}

// F comes from the table's field, and the cast takes it on faith: nothing checks that the name
// fits that field. ok is only ever lowered, so one missing function marks the whole library as
// unusable.
template <class F>
void Bind(void* lib, const char* name, F& f, bool& ok) {
  // A null handle must not reach dlsym, as glibc reads it as RTLD_DEFAULT and would search the
  // libraries already loaded.
  F found = lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
  if (found) f = found;
  else ok = false;
}

// a library stays loaded for the life of the process: its fonts and pictures may be
// in use until the end
template <class Lib, class Fill>
const Lib& Load(std::once_flag& once, Lib& lib, const char* file, Fill fill) {
  // Threads that arrive meanwhile wait here, so none reads the table half written; after this it
  // no longer changes.
  std::call_once(once, [&] {
    void* handle = dlopen(file, RTLD_LAZY | RTLD_LOCAL);
    // Filled in a copy: with 11 of the 12 font functions found, lib still keeps its whole starting
    // set.
    Lib bound = lib;
    bool ok = handle != nullptr;
    fill(handle, bound, ok);
    // all or nothing: a library without one of them is not used at all
    if (ok) lib = bound;
    else SDL_Log("cannot load %s: %s", file, handle ? "a function is missing" : dlerror());
  });
  return lib;
}
}  // namespace

const ImageLib& Img() {
  static std::once_flag once;
  static ImageLib lib{&NoSvg, &NoPng};
  return Load(once, lib, "libSDL2_image-2.0.so.0", [](void* h, ImageLib& l, bool& ok) {
    Bind(h, "IMG_LoadSizedSVG_RW", l.LoadSizedSVG_RW, ok);
    Bind(h, "IMG_SavePNG", l.SavePNG, ok);
  });
}

const TtfLib& Ttf() {
  static std::once_flag once;
  static TtfLib lib{&NoTtf,     &NotStarted,   &Nothing, &NoFont,   &NoClose,  &NoSize,
                    &NoOutline, &NoSetOutline, &NoMetric, &NoMetric, &NoGlyph, &NoRender};
  return Load(once, lib, "libSDL2_ttf-2.0.so.0", [](void* h, TtfLib& l, bool& ok) {
    Bind(h, "TTF_Init", l.Init, ok);
    Bind(h, "TTF_WasInit", l.WasInit, ok);
    Bind(h, "TTF_Quit", l.Quit, ok);
    Bind(h, "TTF_OpenFont", l.OpenFont, ok);
    Bind(h, "TTF_CloseFont", l.CloseFont, ok);
    Bind(h, "TTF_SetFontSize", l.SetFontSize, ok);
    Bind(h, "TTF_GetFontOutline", l.GetFontOutline, ok);
    Bind(h, "TTF_SetFontOutline", l.SetFontOutline, ok);
    Bind(h, "TTF_FontAscent", l.FontAscent, ok);
    Bind(h, "TTF_FontHeight", l.FontHeight, ok);
    Bind(h, "TTF_GlyphMetrics32", l.GlyphMetrics32, ok);
    Bind(h, "TTF_RenderGlyph32_Blended", l.RenderGlyph32_Blended, ok);
  });
}

const FontconfigLib& Fontconfig() {
  static std::once_flag once;
  static FontconfigLib lib{&NoFc, &NoFini, &NoParse, &NoSubstitute, &NoDefault, &NoMatch, &NoString, &NoDestroy};
  return Load(once, lib, "libfontconfig.so.1", [](void* h, FontconfigLib& l, bool& ok) {
    Bind(h, "FcInit", l.Init, ok);
    Bind(h, "FcFini", l.Fini, ok);
    Bind(h, "FcNameParse", l.NameParse, ok);
    Bind(h, "FcConfigSubstitute", l.ConfigSubstitute, ok);
    Bind(h, "FcDefaultSubstitute", l.DefaultSubstitute, ok);
    Bind(h, "FcFontMatch", l.FontMatch, ok);
    Bind(h, "FcPatternGetString", l.PatternGetString, ok);
    Bind(h, "FcPatternDestroy", l.PatternDestroy, ok);
  });
}

#else  // linked

const ImageLib& Img() {
  static const ImageLib lib{&IMG_LoadSizedSVG_RW, &IMG_SavePNG};
  return lib;
}
const TtfLib& Ttf() {
  // The order must follow the fields of TtfLib: FontAscent and FontHeight have the same type, so
  // swapping them would still compile.
  static const TtfLib lib{&TTF_Init,           &TTF_WasInit,        &TTF_Quit,       &TTF_OpenFont,
                          &TTF_CloseFont,      &TTF_SetFontSize,    &TTF_GetFontOutline, &TTF_SetFontOutline,
                          &TTF_FontAscent,     &TTF_FontHeight,     &TTF_GlyphMetrics32, &TTF_RenderGlyph32_Blended};
  return lib;
}
#ifndef __EMSCRIPTEN__
const FontconfigLib& Fontconfig() {
  static const FontconfigLib lib{&FcInit,      &FcFini,          &FcNameParse,        &FcConfigSubstitute,
                                 &FcDefaultSubstitute, &FcFontMatch, &FcPatternGetString, &FcPatternDestroy};
  return lib;
}
#endif

#endif

}  // namespace platform

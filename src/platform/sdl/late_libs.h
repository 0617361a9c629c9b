#pragma once
// The picture, lettering and font-lookup libraries (SDL_image, SDL_ttf, fontconfig)
// and the codecs, shapers and parsers they bring are a third of the libraries the game
// maps. On the Linux desktop they are loaded when first asked for, which is after the
// window is up (the font lookup on a worker meanwhile), so the window shows a few
// milliseconds sooner; elsewhere they are linked. A library that cannot be loaded
// gives functions that fail as its own would (a font library that does not start, no
// picture), so every caller's own check stands.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

namespace platform {

struct ImageLib {
  decltype(&IMG_LoadSizedSVG_RW) LoadSizedSVG_RW;
  decltype(&IMG_SavePNG) SavePNG;
};

struct TtfLib {
  decltype(&TTF_Init) Init;
  decltype(&TTF_WasInit) WasInit;
  decltype(&TTF_Quit) Quit;
  decltype(&TTF_OpenFont) OpenFont;
  decltype(&TTF_CloseFont) CloseFont;
  decltype(&TTF_SetFontSize) SetFontSize;
  decltype(&TTF_GetFontOutline) GetFontOutline;
  decltype(&TTF_SetFontOutline) SetFontOutline;
  decltype(&TTF_FontAscent) FontAscent;
  decltype(&TTF_FontHeight) FontHeight;
  decltype(&TTF_GlyphMetrics32) GlyphMetrics32;
  decltype(&TTF_RenderGlyph32_Blended) RenderGlyph32_Blended;
};

#ifndef __EMSCRIPTEN__  // a browser has no fontconfig: the page brings the font
struct FontconfigLib {
  decltype(&FcInit) Init;
  decltype(&FcFini) Fini;
  decltype(&FcNameParse) NameParse;
  decltype(&FcConfigSubstitute) ConfigSubstitute;
  decltype(&FcDefaultSubstitute) DefaultSubstitute;
  decltype(&FcFontMatch) FontMatch;
  decltype(&FcPatternGetString) PatternGetString;
  decltype(&FcPatternDestroy) PatternDestroy;
};
#endif

// each loaded once, on the first call from any thread
const ImageLib& Img();
const TtfLib& Ttf();
#ifndef __EMSCRIPTEN__
const FontconfigLib& Fontconfig();
#endif

}  // namespace platform

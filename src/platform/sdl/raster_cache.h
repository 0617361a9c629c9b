#pragma once
// The rasters a renderer keeps, in a table by picture id (each renderer its own, so
// two renderers over one engine never read each other's entries; an entry is a
// picture's only while its generation and version are the picture's): every picture at
// the sizes it is drawn at, made from its SVG or its lettering when first drawn (or
// taken from rasters made on workers beforehand), and let go of when the picture
// changes or goes, when the output changes size, or when it has not been drawn for a
// while (a large picture sooner than a middling one; a small one stays).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/assets.h"
#include "platform/raster_collector.h"
#include "platform/sdl/lettering.h"
#include "platform/sdl/texture_upload.h"

namespace platform {

// SVG text by picture name (the game's art)
using SvgSource = std::function<std::string(std::string_view)>;

// Pictures being rasterised on worker threads (SVG rasterising touches no shared
// state); a cache that adopts them takes each one when it is first drawn. With
// largeInBands (for a cache that draws in software) a large picture that can be made
// in bands is left out: the cache makes it so, straight into its texture, where made
// whole it would be held twice on its way (a full-window background four to fifteen
// megabytes more for a moment).
struct PendingRasters;
std::shared_ptr<PendingRasters> StartRasters(const std::vector<RasterRequest>& requests, SvgSource svg,
                                             bool largeInBands = false);

// bytes of pixels a texture holds
long TextureBytes(SDL_Texture* t);

class RasterCache {
 public:
  struct Entry {
    int w, h;
    SDL_Texture* texture;
    float aspect;
    bool opaque;  // every pixel solid: drawn without blending when not faded
    Uint32 id;
    Uint32 lastUse;  // frame it was last drawn in
    const PictureAsset* picture;  // (while the entry's slot is the picture's)
    SDL_Rect solid{};         // (streaming) a part whose every pixel is solid (see SolidPart)
    bool solidKnown = false;
  };
  // (streaming) a raster scaled to the size it is drawn at, so that drawing it is a
  // plain copy, exact inside any clip
  struct Sized {
    Uint32 from;  // the raster's id
    SDL_Rect src;
    int w, h;
    SDL_Texture* texture;
    Uint32 id;
    Uint32 lastUse;
  };

  // streaming: textures whose pixels our own blits read (software drawing), let go of
  // only after the frame that may still draw them; else SDL's own (a GPU's).
  // opaqueFormat: the output's format for solid pictures (0: none).
  RasterCache(SDL_Renderer* renderer, SvgSource svg, Lettering& lettering, bool streaming, Uint32 opaqueFormat);
  RasterCache(const RasterCache&) = delete;
  RasterCache& operator=(const RasterCache&) = delete;

  // The picture at w x h (a text: at height h, any width). drawnW x drawnH: the size
  // it is drawn at, when a large picture may be drawn from a raster a pixel off (0:
  // only from one of w x h). Never null; its texture is null where nothing could be made.
  Entry* Raster(const PictureAsset& p, int w, int h, float drawnW = 0, float drawnH = 0);
  // (streaming) The raster's src part scaled to w x h, kept while it is drawn so.
  const Sized* SizedCopy(const PictureAsset& p, const Entry& e, const SDL_Rect& src, int w, int h);
  // (streaming) A rectangle of the raster whose every pixel is solid, as large as a
  // quick look finds (the inside of a panel with rounded corners), found once; empty
  // for small rasters, which are not worth it.
  const SDL_Rect& SolidPart(Entry& e);
  // Made again from its SVG or lettering into the same texture (its pixels were drawn over).
  void Remake(SDL_Texture* t);

  void SetOutputSize(int w, int h) { outputArea_ = static_cast<long>(w) * h; }
  void Forget(const PictureAsset& p);
  void FreeAll();
  // A dry pass between these only notes what it would rasterise; the end makes them
  // side by side on workers.
  void BeginCollect();
  void EndCollect();
  void Adopt(std::shared_ptr<PendingRasters> pending) { pending_ = std::move(pending); }

  // (streaming) The frames pictures were last drawn in, and letting go of those not
  // drawn for a while (looked for every few frames).
  void NextFrame() { ++frame_; }
  void LetIdleGo();
  Uint32 frame() const { return frame_; }
  // a texture that was drawn: destroyed after the frame (streaming) or now
  void Retire(SDL_Texture* t);
  void DestroyRetired();
  // told of every texture retired (the still layers may be made of one)
  void WatchRetired(std::function<void(SDL_Texture*)> watch) { watch_ = std::move(watch); }
  // textures were made or let go since the last ask
  void NoteChanged() { changed_ = true; }
  bool TakeChanged() { return std::exchange(changed_, false); }

  int rasterCount() const { return rasterCount_; }
  size_t slotCount() const { return slots_.size(); }
  int textureCount() const;
  long textureBytes() const;

 private:
  // a picture id's entries, made of the picture under that generation and version
  struct Slot {
    Uint32 generation = 0;  // 0: of no picture
    int version = -1;
    std::vector<Entry> entries;
    std::vector<Sized> sized;
  };
  static constexpr Uint32 kSizedKeepFrames = 10;  // a size not drawn for this long is let go
  static constexpr int kLargeShare = 4;              // a raster of a quarter of the output or more
  static constexpr Uint32 kLargeKeepFrames = 120;    // is let go when not drawn for this long
  static constexpr int kMidShare = 32;               // one of a 32nd or more (a logo, a big word)
  static constexpr Uint32 kMidKeepFrames = 300;      // when not drawn for this long
  static constexpr Uint32 kIdleScanFrames = 8;       // how often pictures are looked over for these
  static constexpr long kSolidLeast = 128 * 128;     // a raster smaller than this has no solid part looked for
  Slot& SlotOf(const PictureAsset& p);  // the picture's slot, emptied of another's (or an older version's) entries
  void Clear(Slot& slot);               // lets go of a picture's rasters
  Entry* Store(Slot& slot, const PictureAsset& p, int w, int h, SDL_Surface* surf);
  Entry* Keep(Slot& slot, const PictureAsset& p, int w, int h, SDL_Texture* texture, bool opaque, float aspect);
  SDL_Texture* UploadSvg(const PictureAsset& p, int w, int h, bool& opaque, float& aspect, SDL_Texture* into);
  SDL_Texture* MakeTexture(SDL_Surface* surf);  // a copy of surf, lendable
  SDL_Texture* StretchedCopy(SDL_Texture* from, const SDL_Rect& src, int w, int h);

  SDL_Renderer* renderer_;
  SvgSource svg_;
  Lettering& lettering_;
  bool streaming_;
  StreamingUpload upload_;
  long outputArea_ = 0;
  std::vector<Slot> slots_;
  Uint32 nextId_ = 1, frame_ = 0;
  int rasterCount_ = 0;
  bool changed_ = false;
  std::vector<SDL_Texture*> retired_;
  std::function<void(SDL_Texture*)> watch_;
  bool collecting_ = false;
  std::vector<RasterRequest> requests_;  // (collecting) art to make on workers
  std::shared_ptr<PendingRasters> pending_;
  Entry nothing_{0, 0, nullptr, 1, false, 0, 0, nullptr};  // what a collecting pass draws
};

}  // namespace platform

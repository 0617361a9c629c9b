#pragma once
// A software frame as a list of drawing operations, kept so that the next frame
// redraws only where the two lists differ. The play field is a still background with
// a few small moving things: redrawing and presenting only those rectangles is most
// of what makes a window cheap without a GPU.
//
// A pixel's colour is the result of the operations that touch it, in order. If every
// operation that touches a pixel, in either frame, is matched in order by an equal
// one in the other frame, the pixel is the same in both; so the pixels to redraw are
// the bounds of the operations left unmatched. Redrawn there (clipped to them), the
// frame equals a full redraw, provided each operation's effect inside a clip is the
// same as without it (plain copies, fills and copies of turned pictures are).
#include <span>
#include <vector>

#include <SDL.h>

namespace platform {

struct PaintOp {
  // Tiles: a translucent fill of dst; Stretch: a copy of src scaled to dst (see stretch_blit.h)
  enum class Kind : Uint8 { Fill, Copy, Turn, Tiles, Stretch };
  Kind kind = Kind::Fill;
  Uint8 flip = 0;  // SDL_RendererFlip (Turn; Copy: a mirror on both axes or none)
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  Uint32 color = 0;    // RGBA: a fill's colour, a copy's colour and alpha mod
  Uint32 texture = 0;  // the texture's id (never reused); 0 for fills
  SDL_Rect src{};      // part of the texture (Copy, Turn)
  SDL_Rect dst{};      // where a copy or fill lands
  SDL_FRect turnDst{};  // where a turned copy lands, before turning
  float angle = 0;
  SDL_Rect bounds{};  // every pixel it may touch, within the output
  // (Copy) the part of dst where it lays every pixel solid, whatever lay under it
  // (a panel's inside): what changes under it there is not seen
  SDL_Rect solid{};
  SDL_Texture* handle = nullptr;  // the texture itself, valid for the frame it was drawn in

  bool Same(const PaintOp& o) const;
};

// The damage (the dirty rectangles): marks changed pixels on a grid of small tiles
// and hands them back as a few rectangles that do not overlap.
class Damage {
 public:
  static constexpr int kTile = 8;
  void Reset(int width, int height);
  void Mark(const SDL_Rect& r);
  // the tiles within reach of a picture turned by `angle` degrees (clockwise on
  // screen) about the centre of dst, inside `bounds`: a long barrel turned half way
  // covers a fraction of the square around it
  void MarkTurned(const SDL_FRect& dst, float angle, const SDL_Rect& bounds);
  void MarkAll();
  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return marked_ == 0; }
  bool all() const { return marked_ == cols_ * rows_; }
  // pixels covered by the marked tiles
  long markedArea() const;
  // the marked tiles as rectangles (runs along a row, grown down while the next row
  // has the same run), cut to the output
  const std::vector<SDL_Rect>& Rects();
  // the most rectangles Rects can give for this grid
  size_t MostRects() const { return static_cast<size_t>((cols_ + 1) / 2) * rows_; }

 private:
  int width_ = 0, height_ = 0, cols_ = 0, rows_ = 0;
  int marked_ = 0;
  // the rows and columns that hold marks: a frame of play marks a few small places,
  // and the scan for rectangles need not pass the whole grid
  int rowLo_ = 0, rowHi_ = -1, colLo_ = 0, colHi_ = -1;
  std::vector<Uint8> tiles_;
  std::vector<SDL_Rect> rects_, open_, next_;
};

// Marks where every operation of `before` or `now` that finds no equal one, in order,
// in the other list may have drawn: its bounds, or a turned picture's outline.
// What changed under the large solid part of a copy that stands where it stood (a
// spark under the result's panel) is not marked, there.
void MarkChanges(std::span<const PaintOp> before, std::span<const PaintOp> now, Damage& damage);

// The operations of a frame listed by the cells of a coarse grid they touch, so that
// a redrawn rectangle finds the few that touch it without testing every one (the
// result's sparks are hundreds, its rectangles as many).
class OpCells {
 public:
  static constexpr int kCell = 64;
  // lists ops[from..] over an output of width x height
  void List(std::span<const PaintOp> ops, size_t from, int width, int height);
  // the indices of the listed operations that touch r, in order (valid until the next call)
  std::span<const size_t> Touching(const SDL_Rect& r, std::span<const PaintOp> ops, size_t from);

 private:
  int cols_ = 0, rows_ = 0;
  size_t from_ = 0;
  std::vector<size_t> start_;  // where each cell's list begins in index_ (one more than cells)
  std::vector<size_t> index_;  // the cells' lists, one after another
  std::vector<size_t> next_, found_;
  std::vector<Uint32> seen_;   // per operation, the last look that found it
  Uint32 look_ = 0;
};

// Every pixel of r lies in area (an empty r lies nowhere).
bool Inside(const SDL_Rect& r, const SDL_Rect& area);

// How many operations the two lists share from the start.
size_t CommonPrefix(std::span<const PaintOp> a, std::span<const PaintOp> b);

// The parts of r that lie outside hole, as at most four rectangles that do not
// overlap (above, below, then left and right of it); returns how many.
int Outside(const SDL_Rect& r, const SDL_Rect& hole, SDL_Rect (&parts)[4]);

inline bool Touches(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace platform

#include "platform/sdl/paint_list.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool SameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
}  // namespace

bool PaintOp::Same(const PaintOp& o) const {
  if (kind != o.kind || color != o.color || texture != o.texture || blend != o.blend || !SameRect(dst, o.dst))
    return false;
  if (kind == Kind::Fill || kind == Kind::Tiles) return true;
  if (!SameRect(src, o.src)) return false;
  if (kind == Kind::Copy || kind == Kind::Stretch) return flip == o.flip;
  return flip == o.flip && angle == o.angle && SameRect(turnDst, o.turnDst);
}

void Damage::Reset(int width, int height) {
  width_ = width;
  height_ = height;
  cols_ = (width + kTile - 1) / kTile;
  rows_ = (height + kTile - 1) / kTile;
  tiles_.assign(static_cast<size_t>(cols_) * rows_, 0);
  marked_ = 0;
  rowLo_ = rows_;
  rowHi_ = -1;
  colLo_ = cols_;
  colHi_ = -1;
  // room for the most rectangles a grid this size can give (every other tile of a
  // row a run of its own), so a busier frame than any before still allocates nothing
  if (rects_.capacity() < MostRects()) rects_.reserve(MostRects());
  if (open_.capacity() < static_cast<size_t>(cols_)) open_.reserve(static_cast<size_t>(cols_));
  if (next_.capacity() < static_cast<size_t>(cols_)) next_.reserve(static_cast<size_t>(cols_));
}

void Damage::Mark(const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  int x0 = std::max(0, r.x / kTile), y0 = std::max(0, r.y / kTile);
  int x1 = std::min(cols_, (r.x + r.w + kTile - 1) / kTile), y1 = std::min(rows_, (r.y + r.h + kTile - 1) / kTile);
  if (x0 >= x1 || y0 >= y1) return;
  rowLo_ = std::min(rowLo_, y0);
  rowHi_ = std::max(rowHi_, y1 - 1);
  colLo_ = std::min(colLo_, x0);
  colHi_ = std::max(colHi_, x1 - 1);
  for (int y = y0; y < y1; ++y) {
    Uint8* row = &tiles_[static_cast<size_t>(y) * cols_];
    for (int x = x0; x < x1; ++x) {
      marked_ += row[x] == 0;
      row[x] = 1;
    }
  }
}

void Damage::MarkTurned(const SDL_FRect& dst, float angle, const SDL_Rect& bounds) {
  if (bounds.w <= 0 || bounds.h <= 0) return;
  // the corners on screen, turned about the centre as the turned blit turns them
  const double a = angle * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
  const double cx = dst.x + dst.w / 2.0, cy = dst.y + dst.h / 2.0, hw = dst.w / 2.0, hh = dst.h / 2.0;
  double px[4], py[4];
  const double lx[4] = {-hw, hw, hw, -hw}, ly[4] = {-hh, -hh, hh, hh};
  for (int i = 0; i < 4; ++i) {
    px[i] = cx + lx[i] * c - ly[i] * s;
    py[i] = cy + lx[i] * s + ly[i] * c;
  }
  // A pixel is drawn when its centre falls inside the turned rectangle; a tile is
  // marked when the rectangle meets the tile grown by a margin on every side, more
  // than the half diagonal of a pixel and the blit's rounding.
  constexpr double kMargin = 2;
  constexpr int kBandRows = 2;
  int y0 = std::max(0, bounds.y / kTile), y1 = std::min(rows_, (bounds.y + bounds.h + kTile - 1) / kTile);
  const int bx0 = std::max(0, bounds.x / kTile), bx1 = std::min(cols_, (bounds.x + bounds.w + kTile - 1) / kTile);
  // Two rows of tiles at a time, marked alike: each run that differs from the row
  // above is a rectangle of its own, redrawn with its own setup, and a slanted outline
  // marked row by row made one a row.
  for (int ty = y0; ty < y1; ty += kBandRows) {
    const int rowsHere = std::min(kBandRows, y1 - ty);
    // the x extent of the rectangle within the grown band of these rows: its edges cut
    // to the band
    const double top = ty * kTile - kMargin, bottom = (ty + rowsHere) * kTile + kMargin;
    double lo = 1e30, hi = -1e30;
    for (int i = 0; i < 4; ++i) {
      double ax = px[i], ay = py[i], bx = px[(i + 1) % 4], by = py[(i + 1) % 4];
      if (ay > by) {
        std::swap(ax, bx);
        std::swap(ay, by);
      }
      if (by < top || ay > bottom) continue;
      auto xAt = [&](double y) { return by == ay ? ax : ax + (bx - ax) * (y - ay) / (by - ay); };
      const double xa = ay >= top ? ax : xAt(top), xb = by <= bottom ? bx : xAt(bottom);
      lo = std::min({lo, xa, xb});
      hi = std::max({hi, xa, xb});
    }
    if (lo > hi) continue;
    int tx0 = std::max(bx0, static_cast<int>(std::floor((lo - kMargin) / kTile)));
    int tx1 = std::min(bx1, static_cast<int>(std::floor((hi + kMargin) / kTile)) + 1);
    if (tx0 >= tx1) continue;
    Mark({tx0 * kTile, ty * kTile, (tx1 - tx0) * kTile, rowsHere * kTile});
  }
}

void Damage::MarkAll() {
  std::fill(tiles_.begin(), tiles_.end(), Uint8{1});
  marked_ = cols_ * rows_;
  rowLo_ = colLo_ = 0;
  rowHi_ = rows_ - 1;
  colHi_ = cols_ - 1;
}

long Damage::markedArea() const {
  long area = 0;
  for (int y = 0; y < rows_; ++y)
    for (int x = 0; x < cols_; ++x)
      if (tiles_[static_cast<size_t>(y) * cols_ + x])
        area += static_cast<long>(std::min(kTile, width_ - x * kTile)) * std::min(kTile, height_ - y * kTile);
  return area;
}

const std::vector<SDL_Rect>& Damage::Rects() {
  rects_.clear();
  open_.clear();  // rectangles that may still grow down, left to right: whole tiles, cut at the end
  // rows from the first marked one to one past the last (which finishes what is open),
  // and in each only the columns that hold marks
  for (int y = rowLo_; y <= rowHi_ + 1 && y <= rows_; ++y) {
    int x = colLo_;
    const int xEnd = colHi_ + 1;
    const Uint8* row = y <= rowHi_ ? &tiles_[static_cast<size_t>(y) * cols_] : nullptr;
    // Runs of this row, left to right, each growing the open rectangle above it with
    // the same span or opening a new one; the open ones, also left to right, that no
    // run grows are finished. Both lists are in order, so one pass matches them.
    next_.clear();
    size_t j = 0;
    while (row && x < xEnd) {
      // unmarked tiles eight at a time
      if (x + 8 <= xEnd) {
        uint64_t eight;
        std::memcpy(&eight, row + x, sizeof eight);
        if (eight == 0) {
          x += 8;
          continue;
        }
      }
      if (!row[x]) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < xEnd && row[x]) ++x;
      const int rx = start * kTile, rw = (x - start) * kTile;
      while (j < open_.size() && open_[j].x < rx) rects_.push_back(open_[j++]);
      if (j < open_.size() && open_[j].x == rx && open_[j].w == rw) {
        next_.push_back(open_[j++]);
        next_.back().h += kTile;
      } else {
        next_.push_back({rx, y * kTile, rw, kTile});
      }
    }
    while (j < open_.size()) rects_.push_back(open_[j++]);
    std::swap(open_, next_);
  }
  for (auto& r : rects_) {
    r.w = std::min(r.w, width_ - r.x);
    r.h = std::min(r.h, height_ - r.y);
  }
  return rects_;
}

namespace {
void MarkOp(const PaintOp& op, Damage& damage) {
  if (op.kind == PaintOp::Kind::Turn && op.angle != 0) damage.MarkTurned(op.turnDst, op.angle, op.bounds);
  else damage.Mark(op.bounds);
}
}  // namespace

namespace {
constexpr long kOccluderShare = 8;  // a solid part of at least an eighth of the output hides what lies under it
}  // namespace

void MarkChanges(std::span<const PaintOp> before, std::span<const PaintOp> now, Damage& damage) {
  // The topmost copy with a large solid part (a panel), in both lists at the same
  // place: what lies under it in its own list and wholly inside that part is hidden
  // in both frames.
  constexpr size_t kNone = static_cast<size_t>(-1);
  size_t top = kNone, topBefore = kNone;
  const long large = static_cast<long>(damage.width()) * damage.height() / kOccluderShare;
  for (size_t k = now.size(); k-- > 0;)
    if (now[k].kind == PaintOp::Kind::Copy && static_cast<long>(now[k].solid.w) * now[k].solid.h >= large &&
        now[k].solid.w > 0) {
      top = k;
      break;
    }
  if (top != kNone)
    for (size_t k = before.size(); k-- > 0;)
      if (before[k].Same(now[top])) {
        topBefore = k;
        break;
      }
  const SDL_Rect solid = topBefore != kNone ? now[top].solid : SDL_Rect{};
  auto mark = [&](const PaintOp& op, size_t at, size_t occluder) {
    if (at < occluder && occluder != kNone && Touches(op.bounds, solid)) {
      // only what it reaches outside that part can be seen (a firefly pulsing half
      // under the result's panel)
      SDL_Rect parts[4];
      const int n = Outside(op.bounds, solid, parts);
      for (int i = 0; i < n; ++i) damage.Mark(parts[i]);
      return;
    }
    MarkOp(op, damage);
  };
  // In order, greedily: an operation of this frame is matched by the next equal one
  // a little ahead in the last frame's list; what is skipped there has changed.
  // (Any matching that keeps the order is right; a greedy one finds the usual case,
  // a few things moved, inserted or gone among many that stayed.)
  // The ends of both lists that are the same (the result's panel, its texts and
  // buttons above a changing crowd of sparks) match first: matched greedily from the
  // start, one spark too many or too few put them out of reach and marked them all.
  constexpr size_t kLookAhead = 48;
  const size_t nowTop = topBefore != kNone ? top : kNone;
  size_t same = 0;
  while (same < before.size() && same < now.size() && before[before.size() - 1 - same].Same(now[now.size() - 1 - same]))
    ++same;
  before = before.first(before.size() - same);
  now = now.first(now.size() - same);
  size_t i = 0;
  for (size_t j = 0; j < now.size(); ++j) {
    const PaintOp& op = now[j];
    size_t end = std::min(before.size(), i + kLookAhead), k = i;
    while (k < end && !before[k].Same(op)) ++k;
    if (k == end) {
      mark(op, j, nowTop);
      continue;
    }
    for (; i < k; ++i) mark(before[i], i, topBefore);
    i = k + 1;
  }
  for (; i < before.size(); ++i) mark(before[i], i, topBefore);
}

namespace {
// the cells a rectangle covers, cut to the grid; false when none
bool CellSpan(const SDL_Rect& r, int cols, int rows, int& x0, int& y0, int& x1, int& y1) {
  if (r.w <= 0 || r.h <= 0) return false;
  x0 = std::max(0, r.x / OpCells::kCell);
  y0 = std::max(0, r.y / OpCells::kCell);
  x1 = std::min(cols - 1, (r.x + r.w - 1) / OpCells::kCell);
  y1 = std::min(rows - 1, (r.y + r.h - 1) / OpCells::kCell);
  return r.x + r.w > 0 && r.y + r.h > 0 && x0 <= x1 && y0 <= y1;
}
}  // namespace

void OpCells::List(std::span<const PaintOp> ops, size_t from, int width, int height) {
  cols_ = std::max(1, (width + kCell - 1) / kCell);
  rows_ = std::max(1, (height + kCell - 1) / kCell);
  from_ = from;
  const size_t cells = static_cast<size_t>(cols_) * rows_;
  start_.assign(cells + 1, 0);
  // counted first, then laid out one cell after another, each in the frame's order
  int x0, y0, x1, y1;
  for (size_t i = from; i < ops.size(); ++i)
    if (CellSpan(ops[i].bounds, cols_, rows_, x0, y0, x1, y1))
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) ++start_[static_cast<size_t>(y) * cols_ + x + 1];
  for (size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
  index_.resize(start_[cells]);
  next_.assign(start_.begin(), start_.end() - 1);  // each cell's next free place
  for (size_t i = from; i < ops.size(); ++i)
    if (CellSpan(ops[i].bounds, cols_, rows_, x0, y0, x1, y1))
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) index_[next_[static_cast<size_t>(y) * cols_ + x]++] = i;
  if (seen_.size() < ops.size()) seen_.resize(ops.size(), 0);
}

std::span<const size_t> OpCells::Touching(const SDL_Rect& r, std::span<const PaintOp> ops, size_t from) {
  found_.clear();
  int x0, y0, x1, y1;
  if (from != from_ || !CellSpan(r, cols_, rows_, x0, y0, x1, y1)) return {};
  if (x0 == x1 && y0 == y1) {
    // one cell: its list is in order already
    const size_t c = static_cast<size_t>(y0) * cols_ + x0;
    for (size_t k = start_[c]; k < start_[c + 1]; ++k)
      if (Touches(ops[index_[k]].bounds, r)) found_.push_back(index_[k]);
    return found_;
  }
  // several: each operation once, then back in order
  if (++look_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    look_ = 1;
  }
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t c = static_cast<size_t>(y) * cols_ + x;
      for (size_t k = start_[c]; k < start_[c + 1]; ++k) {
        const size_t i = index_[k];
        if (seen_[i] == look_) continue;
        seen_[i] = look_;
        if (Touches(ops[i].bounds, r)) found_.push_back(i);
      }
    }
  std::sort(found_.begin(), found_.end());
  return found_;
}

bool Inside(const SDL_Rect& r, const SDL_Rect& area) {
  return r.w > 0 && r.h > 0 && area.w > 0 && area.h > 0 && r.x >= area.x && r.y >= area.y &&
         r.x + r.w <= area.x + area.w && r.y + r.h <= area.y + area.h;
}

int Outside(const SDL_Rect& r, const SDL_Rect& hole, SDL_Rect (&parts)[4]) {
  int n = 0;
  auto add = [&](int x0, int y0, int x1, int y1) {
    if (x1 > x0 && y1 > y0) parts[n++] = {x0, y0, x1 - x0, y1 - y0};
  };
  const int right = r.x + r.w, bottom = r.y + r.h;
  if (hole.w <= 0 || hole.h <= 0) {
    add(r.x, r.y, right, bottom);
    return n;
  }
  const int hx1 = hole.x + hole.w, hy1 = hole.y + hole.h;
  const int midTop = std::clamp(hole.y, r.y, bottom), midBottom = std::clamp(hy1, midTop, bottom);
  add(r.x, r.y, right, midTop);
  add(r.x, midBottom, right, bottom);
  add(r.x, midTop, std::min(right, hole.x), midBottom);
  add(std::max(r.x, hx1), midTop, right, midBottom);
  return n;
}

size_t CommonPrefix(std::span<const PaintOp> a, std::span<const PaintOp> b) {
  size_t n = std::min(a.size(), b.size()), k = 0;
  while (k < n && a[k].Same(b[k])) ++k;
  return k;
}

}  // namespace platform

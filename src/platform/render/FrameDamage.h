#pragma once
// Which parts of the canvas a new frame changes, from two frames' lists of drawn commands.
//
// Each drawn command is summed up as a footprint: a hash of everything that decides its pixels
// (kind, geometry, colours, text, the clip it is drawn under) and a box in canvas pixels that
// holds every pixel it can touch (padded for rounding to output pixels, cut to its clip). A pixel
// looks the same in both frames when the same commands cover it in the same order. So the
// commands of the new frame are matched to equal ones of the last (the longest run of matches in
// the same order in both); every command left over, from either frame, damages its box. Outside
// the damage every pixel has the same covering commands in the same order: unmatched commands lie
// inside it, matched ones keep their order.
//
// The damage is a few boxes, merged on a coarse grid of tiles, or the whole canvas when it
// covers most of it (redrawing everything is then cheaper than clipping to pieces).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Half-open box in whole canvas pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  long Area() const { return Empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
  bool Intersects(const PixelBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  PixelBox Intersect(const PixelBox& o) const;
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

struct Footprint {
  uint64_t look = 0;
  PixelBox box;
};

struct Damage {
  bool whole = false;          // redraw everything
  std::vector<PixelBox> boxes;  // else: redraw these (disjoint); none when nothing changed
  long Area(const PixelBox& canvas) const;
};

class FrameDamage {
 public:
  // canvas: the whole drawing area. tile: the grid the damage is merged on (canvas pixels).
  // wholeShare: damage covering more than this share of the canvas redraws everything.
  explicit FrameDamage(PixelBox canvas, int tile = 48, double wholeShare = 0.6);

  // The damage between the last frame's footprints and this one's. Reuses its buffers; the
  // result stays valid until the next call.
  const Damage& Compare(const std::vector<Footprint>& last, const std::vector<Footprint>& now);
  // After Compare: whether the new frame's command i was matched, in order, to one of the last.
  bool Kept(size_t i) const { return i < keptNow_.size() && keptNow_[i] != 0; }

 private:
  void Mark(const PixelBox& box);
  void Merge();

  PixelBox canvas_;
  int tile_;
  int cols_, rows_;
  double wholeShare_;
  Damage damage_;
  std::vector<uint8_t> tiles_;
  std::vector<PixelBox> tight_;  // per damaged tile, the damage within it
  struct Open {
    int c0, c1;
    PixelBox box;
  };
  std::vector<Open> open_, next_;  // the merge's runs, reused
  std::vector<std::pair<uint64_t, int>> sorted_;  // the last frame's looks, with their indices
  std::vector<int> match_;                         // per new command: the matched last index, or -1
  std::vector<uint8_t> usedLast_, keptNow_, keptLast_;
  std::vector<int> tails_, tailAt_, prev_;
};

}  // namespace platform

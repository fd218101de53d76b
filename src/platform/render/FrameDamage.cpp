#include "platform/render/FrameDamage.h"

#include <algorithm>

namespace platform {

PixelBox PixelBox::Intersect(const PixelBox& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

long Damage::Area(const PixelBox& canvas) const {
  if (whole) return canvas.Area();
  long area = 0;
  for (const PixelBox& b : boxes) area += b.Area();
  return area;
}

FrameDamage::FrameDamage(PixelBox canvas, int tile, double wholeShare)
    : canvas_(canvas),
      tile_(std::max(1, tile)),
      cols_((canvas.x1 - canvas.x0 + tile_ - 1) / tile_),
      rows_((canvas.y1 - canvas.y0 + tile_ - 1) / tile_),
      wholeShare_(wholeShare) {
  tiles_.assign(static_cast<size_t>(cols_) * rows_, 0);
  tight_.assign(tiles_.size(), PixelBox{});
}

const Damage& FrameDamage::Compare(const std::vector<Footprint>& last, const std::vector<Footprint>& now) {
  damage_.whole = false;
  damage_.boxes.clear();

  // Match every new command to the earliest unused equal one of the last frame.
  sorted_.resize(last.size());
  for (size_t j = 0; j < last.size(); ++j) sorted_[j] = {last[j].look, static_cast<int>(j)};
  std::sort(sorted_.begin(), sorted_.end());
  usedLast_.assign(last.size(), 0);
  match_.assign(now.size(), -1);
  for (size_t i = 0; i < now.size(); ++i) {
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), std::pair<uint64_t, int>{now[i].look, -1});
    for (; it != sorted_.end() && it->first == now[i].look; ++it) {
      const size_t slot = static_cast<size_t>(it - sorted_.begin());
      if (usedLast_[slot]) continue;
      usedLast_[slot] = 1;
      match_[i] = it->second;
      break;
    }
  }

  // The longest run of matches in the same order in both frames (patience sorting); the other
  // matches changed place in the drawing order and so count as changed.
  tails_.clear();
  tailAt_.clear();
  prev_.assign(now.size(), -1);
  for (size_t i = 0; i < now.size(); ++i) {
    if (match_[i] < 0) continue;
    const auto pos = static_cast<size_t>(std::lower_bound(tails_.begin(), tails_.end(), match_[i]) - tails_.begin());
    if (pos == tails_.size()) {
      tails_.push_back(match_[i]);
      tailAt_.push_back(static_cast<int>(i));
    } else {
      tails_[pos] = match_[i];
      tailAt_[pos] = static_cast<int>(i);
    }
    prev_[i] = pos > 0 ? tailAt_[pos - 1] : -1;
  }
  keptNow_.assign(now.size(), 0);
  keptLast_.assign(last.size(), 0);
  for (int i = tailAt_.empty() ? -1 : tailAt_.back(); i >= 0; i = prev_[static_cast<size_t>(i)]) {
    keptNow_[static_cast<size_t>(i)] = 1;
    keptLast_[static_cast<size_t>(match_[static_cast<size_t>(i)])] = 1;
  }

  std::fill(tiles_.begin(), tiles_.end(), 0);
  bool any = false;
  for (size_t i = 0; i < now.size(); ++i)
    if (!keptNow_[i] && !now[i].box.Empty()) Mark(now[i].box), any = true;
  for (size_t j = 0; j < last.size(); ++j)
    if (!keptLast_[j] && !last[j].box.Empty()) Mark(last[j].box), any = true;
  if (any) Merge();
  return damage_;
}

void FrameDamage::Mark(const PixelBox& box) {
  const PixelBox b = box.Intersect(canvas_);
  if (b.Empty()) return;
  const int c0 = (b.x0 - canvas_.x0) / tile_, c1 = (b.x1 - 1 - canvas_.x0) / tile_;
  const int r0 = (b.y0 - canvas_.y0) / tile_, r1 = (b.y1 - 1 - canvas_.y0) / tile_;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const size_t t = static_cast<size_t>(r) * cols_ + c;
      const PixelBox cell{canvas_.x0 + c * tile_, canvas_.y0 + r * tile_, canvas_.x0 + (c + 1) * tile_,
                          canvas_.y0 + (r + 1) * tile_};
      const PixelBox part = b.Intersect(cell);
      if (!tiles_[t]) {
        tiles_[t] = 1;
        tight_[t] = part;
      } else {
        PixelBox& k = tight_[t];
        k = {std::min(k.x0, part.x0), std::min(k.y0, part.y0), std::max(k.x1, part.x1), std::max(k.y1, part.y1)};
      }
    }
}

void FrameDamage::Merge() {
  // Runs of damaged tiles in a row become boxes; a run with the same columns as one in the row
  // above extends that box downwards. Each box is cut to what its tiles actually hold.
  std::vector<Open>& open = open_;
  std::vector<Open>& next = next_;
  open.clear();
  auto grow = [](PixelBox& into, const PixelBox& b) {
    into = into.Empty() ? b
                        : PixelBox{std::min(into.x0, b.x0), std::min(into.y0, b.y0), std::max(into.x1, b.x1),
                                   std::max(into.y1, b.y1)};
  };
  long tilesMarked = 0;
  for (int r = 0; r <= rows_; ++r) {
    next.clear();
    for (int c = 0; r < rows_ && c < cols_;) {
      if (!tiles_[static_cast<size_t>(r) * cols_ + c]) {
        ++c;
        continue;
      }
      const int c0 = c;
      PixelBox run;
      for (; c < cols_ && tiles_[static_cast<size_t>(r) * cols_ + c]; ++c) grow(run, tight_[static_cast<size_t>(r) * cols_ + c]);
      tilesMarked += c - c0;
      auto above = std::find_if(open.begin(), open.end(), [&](const Open& o) { return o.c0 == c0 && o.c1 == c; });
      if (above != open.end()) {
        grow(above->box, run);
        next.push_back(*above);
        above->c0 = -1;  // taken
      } else {
        next.push_back({c0, c, run});
      }
    }
    for (const Open& o : open)
      if (o.c0 >= 0) damage_.boxes.push_back(o.box);
    open.swap(next);
  }
  const double share = static_cast<double>(tilesMarked) / (static_cast<double>(cols_) * rows_);
  if (share > wholeShare_ || damage_.Area(canvas_) > wholeShare_ * static_cast<double>(canvas_.Area())) {
    damage_.whole = true;
    damage_.boxes.clear();
  }
}

}  // namespace platform

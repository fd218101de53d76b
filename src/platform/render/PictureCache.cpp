#include "platform/render/PictureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>

#include "engine/Log.h"

namespace platform {
namespace {

constexpr int kMaxSide = 4096;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Every pixel white, keeping its alpha.
void Whiten(SDL_Surface* s) {
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = static_cast<uint32_t*>(static_cast<void*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch));
    for (int x = 0; x < s->w; ++x) row[x] |= ~s->format->Amask;
  }
  SDL_UnlockSurface(s);
}

}  // namespace

std::filesystem::path DefaultAssetRoot() { return std::filesystem::path(HF_SOURCE_DIR) / "assets"; }

SDL_Surface* RasterisePicture(const std::filesystem::path& file, int width, int height) {
  const std::string name = file.string();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) throw PictureError("picture " + name + ": file not found");
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) throw PictureError("picture " + name + ": cannot read the file");
  // SDL2_image's reader makes something of nearly any text, so the outline of the file is
  // checked here: an <svg> element with a viewBox, closed at the end.
  const size_t open = text.find("<svg");
  const size_t tagEnd = open == std::string::npos ? open : text.find('>', open);
  if (open == std::string::npos || tagEnd == std::string::npos || !std::isspace(static_cast<unsigned char>(text[open + 4])))
    throw PictureError("picture " + name + ": does not parse (no <svg> element)");
  if (text.substr(open, tagEnd - open).find("viewBox") == std::string::npos)
    throw PictureError("picture " + name + ": does not parse (the <svg> element has no viewBox)");
  if (text.rfind("</svg>") == std::string::npos || text.rfind("</svg>") < tagEnd)
    throw PictureError("picture " + name + ": does not parse (cut short: no closing </svg>)");

  // The viewBox is stretched over exactly width x height: SDL2_image keeps the file's aspect, so
  // the root element is given that size with no aspect to keep.
  width = std::max(1, width), height = std::max(1, height);
  static const std::regex kSizeAttributes(R"(\s(width|height|preserveAspectRatio)\s*=\s*("[^"]*"|'[^']*'))");
  std::string tag = std::regex_replace(text.substr(open + 4, tagEnd - open - 4), kSizeAttributes, "");
  text = text.substr(0, open) + "<svg width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
         "\" preserveAspectRatio=\"none\"" + tag + text.substr(tagEnd);
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
  SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!raw) throw PictureError("picture " + name + ": does not parse (" + IMG_GetError() + ")");
  SurfacePtr converted(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0));
  SDL_FreeSurface(raw);
  if (!converted) throw PictureError("picture " + name + ": " + SDL_GetError());
  return converted.release();
}

void VerifyPictures(const std::filesystem::path& root, const std::vector<std::string>& pictures) {
  for (const std::string& p : pictures) {
    SurfacePtr s(RasterisePicture(root / p, 32, 32));
    // A picture that draws nothing is as broken as one that does not parse.
    bool any = false;
    SDL_LockSurface(s.get());
    for (int y = 0; y < s->h && !any; ++y) {
      const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < s->w && !any; ++x) any = row[x * 4 + 3] != 0;  // RGBA32: alpha last in memory
    }
    SDL_UnlockSurface(s.get());
    if (!any) throw PictureError("picture " + (root / p).string() + ": does not parse (it draws nothing)");
  }
}

int PictureCache::Bucket(float pixels) {
  if (!(pixels > 1.0f)) return 1;
  // 2^(k/16): neighbouring sizes differ by about 4.4 %, small enough that the scaled texture
  // still looks drawn at its size.
  const float k = std::ceil(std::log2(pixels) * 16.0f - 1e-3f);
  return std::clamp(static_cast<int>(std::ceil(std::exp2(k / 16.0f) - 1e-3f)), 1, kMaxSide);
}

size_t PictureCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>{}(k.picture);
  h ^= std::hash<int>{}(k.width * 8191 + k.height) + 0x9e3779b9 + (h << 6) + (h >> 2);
  return h ^ (k.silhouette ? 0x5bd1e995u : 0u);
}

PictureCache::PictureCache(SDL_Renderer* renderer, size_t byteBudget)
    : renderer_(renderer), root_(DefaultAssetRoot()), budget_(byteBudget) {}

PictureCache::~PictureCache() { Clear(); }

void PictureCache::SetRoot(std::filesystem::path root) {
  if (root == root_) return;
  Clear();
  root_ = std::move(root);
}

void PictureCache::Clear() {
  for (Entry& e : entries_) SDL_DestroyTexture(e.texture);
  entries_.clear();
  index_.clear();
  asked_.clear();
  broken_.clear();
  bytes_ = 0;
}

void PictureCache::EvictTo(size_t budget) {
  while (bytes_ > budget && entries_.size() > 1) {
    Entry& e = entries_.back();
    SDL_DestroyTexture(e.texture);
    bytes_ -= e.bytes;
    index_.erase(e.key);
    entries_.pop_back();
  }
}

bool PictureCache::WouldBeExact(const std::string& picture, float width, float height, bool silhouette) const {
  const Key key{picture, std::clamp(static_cast<int>(std::lround(width)), 1, kMaxSide),
                std::clamp(static_cast<int>(std::lround(height)), 1, kMaxSide), silhouette};
  if (index_.count(key) > 0) return true;
  const auto asked = asked_.find(key);
  return asked != asked_.end() && asked->second >= 1;
}

SDL_Texture* PictureCache::Get(const std::string& picture, float width, float height, bool silhouette) {
  if (broken_.count(picture)) return nullptr;
  // A size asked for again is rasterised exactly: a texture the size it is drawn is a plain copy,
  // much cheaper than a scaled one for SDL's software renderer. A size seen once (a picture
  // growing or shrinking) makes do with the ladder.
  Key key{picture, std::clamp(static_cast<int>(std::lround(width)), 1, kMaxSide),
          std::clamp(static_cast<int>(std::lround(height)), 1, kMaxSide), silhouette};
  auto found = index_.find(key);
  if (found == index_.end()) {
    if (asked_.size() > 4096) asked_.clear();
    if (++asked_[key] < 2) {
      key.width = Bucket(width), key.height = Bucket(height);
      found = index_.find(key);
    }
  }
  if (found != index_.end()) {
    entries_.splice(entries_.begin(), entries_, found->second);
    return found->second->texture;
  }
  SurfacePtr surface;
  try {
    surface.reset(RasterisePicture(root_ / picture, key.width, key.height));
  } catch (const PictureError& e) {
    engine::Log::Error(std::string("render: ") + e.what() + "; not drawn");
    broken_.insert(picture);
    return nullptr;
  }
  if (silhouette) Whiten(surface.get());
  // In the renderers' own pixel format: SDL's software renderer blends same-format pixels on its
  // fast path and converts any other format pixel by pixel.
  if (SDL_Surface* native = SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0)) surface.reset(native);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface.get());
  if (!texture) {
    engine::Log::Error("render: picture " + picture + ": " + SDL_GetError() + "; not drawn");
    broken_.insert(picture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  ++rasterised_;
  const size_t bytes = static_cast<size_t>(surface->w) * surface->h * 4;
  entries_.push_front(Entry{key, texture, bytes});
  index_[key] = entries_.begin();
  bytes_ += bytes;
  EvictTo(budget_);
  return texture;
}

}  // namespace platform

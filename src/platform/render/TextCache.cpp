#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace platform {
namespace {

constexpr size_t kMaxOpenFonts = 16;
constexpr size_t kMaxEntries = 4096;  // bounds the bookkeeping of blocks that hold no pixels

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t nl = text.find('\n', start);
    lines.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) return lines;
    start = nl + 1;
  }
}

int TextWidth(TTF_Font* font, const std::string& s) {
  int w = 0, h = 0;
  if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

}  // namespace

size_t TextCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<std::string>()(k.text);
  h ^= std::hash<int>()(k.pixelSize * 2 + (k.bold ? 1 : 0)) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  h ^= std::hash<int>()(k.wrapWidth) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

TextCache::TextCache(SDL_Renderer* renderer, FontFiles fonts, size_t byteBudget)
    : renderer_(renderer), files_(std::move(fonts)), budget_(byteBudget) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
  // Open both faces now so a missing font is reported at start, not at the first label.
  try {
    Font(16, false);
    Font(16, true);
  } catch (...) {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
    throw;
  }
}

TextCache::~TextCache() {
  Clear();
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
  const auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  if (fonts_.size() >= kMaxOpenFonts) {
    // Fonts are only needed while rendering a block, so closing them all is safe.
    for (auto& [k, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
  }
  const std::filesystem::path& file = bold ? files_.bold : files_.regular;
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font)
    throw std::runtime_error("font " + file.string() + ": cannot open: " + TTF_GetError() +
                             " (the DejaVu fonts come with the fonts-dejavu-core package)");
  fonts_[key] = font;
  return font;
}

std::vector<std::string> TextCache::Layout(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
  std::vector<std::string> out;
  TTF_Font* font = Font(std::max(1, pixelSize), bold);
  for (const std::string& line : SplitLines(text)) {
    if (wrapWidth <= 0 || TextWidth(font, line) <= wrapWidth) {
      out.push_back(line);
      continue;
    }
    std::string current;
    size_t pos = 0;
    while (pos <= line.size()) {
      size_t space = line.find(' ', pos);
      if (space == std::string::npos) space = line.size();
      const std::string word = line.substr(pos, space - pos);
      const std::string candidate = current.empty() ? word : current + " " + word;
      if (current.empty() || TextWidth(font, candidate) <= wrapWidth) {
        current = candidate;
      } else {
        out.push_back(current);
        current = word;
      }
      pos = space + 1;
    }
    out.push_back(current);
  }
  return out;
}

const TextCache::Block& TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
  pixelSize = std::max(1, pixelSize);
  Key key{text, pixelSize, bold, std::max(0, wrapWidth)};
  if (auto it = index_.find(key); it != index_.end()) {
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->block;
  }

  Entry entry;
  entry.key = key;
  TTF_Font* font = Font(pixelSize, bold);
  entry.block.lineSkip = TTF_FontLineSkip(font);
  for (const std::string& s : Layout(text, pixelSize, bold, key.wrapWidth)) {
    Line line;
    line.height = entry.block.lineSkip;
    if (!s.empty()) {
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
      if (surface) {
        line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        line.width = surface->w;
        line.height = surface->h;
        SDL_FreeSurface(surface);
        if (line.texture) {
          SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
          entry.bytes += static_cast<size_t>(line.width) * line.height * 4;
        }
      }
    }
    entry.block.width = std::max(entry.block.width, line.width);
    entry.block.lines.push_back(line);
  }

  // Make room first, so the block being returned is never the one evicted.
  EvictTo(budget_ > entry.bytes ? budget_ - entry.bytes : 0);
  bytes_ += entry.bytes;
  entries_.push_front(std::move(entry));
  index_[entries_.front().key] = entries_.begin();
  return entries_.front().block;
}

void TextCache::Release(Entry& e) {
  for (Line& line : e.block.lines)
    if (line.texture) SDL_DestroyTexture(line.texture);
  bytes_ -= e.bytes;
}

void TextCache::EvictTo(size_t budget) {
  while ((bytes_ > budget || entries_.size() >= kMaxEntries) && !entries_.empty()) {
    Entry& last = entries_.back();
    index_.erase(last.key);
    Release(last);
    entries_.pop_back();
  }
}

void TextCache::Clear() {
  for (Entry& e : entries_) Release(e);
  entries_.clear();
  index_.clear();
}

}  // namespace platform

#pragma once
// Laid-out, rasterised text for one SDL renderer. A block (one text command's lines) is rendered
// once in white at the output pixel size and tinted at draw time with the texture's colour and
// alpha modulation, so one texture serves every colour and fade. Blocks are kept by
// (text, pixel size, bold, wrap width) and the least recently used go first once the textures
// pass a byte budget, so a long session keeps a small, bounded cache.
#include <cstddef>
#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {

struct FontFiles {
  std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class TextCache {
 public:
  struct Line {
    SDL_Texture* texture = nullptr;  // null for an empty line, which still takes its height
    int width = 0, height = 0;       // output pixels
  };
  struct Block {
    std::vector<Line> lines;
    int lineSkip = 0;  // output pixels from one line's top to the next
    int width = 0;     // the widest line
    int Height() const { return lineSkip * static_cast<int>(lines.size()); }
  };

  // Throws std::runtime_error naming the font file when a font cannot be opened.
  TextCache(SDL_Renderer* renderer, FontFiles fonts = {}, size_t byteBudget = 8u << 20);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The block for a text: '\n' breaks lines; a wrap width > 0 breaks at spaces so no line is wider
  // (a single longer word keeps its own line). The reference stays valid until the next Get.
  const Block& Get(const std::string& text, int pixelSize, bool bold, int wrapWidth);

  // Lines as they would be laid out, without rendering (for layout checks).
  std::vector<std::string> Layout(const std::string& text, int pixelSize, bool bold, int wrapWidth);

  size_t Bytes() const { return bytes_; }
  size_t Entries() const { return entries_.size(); }
  size_t ByteBudget() const { return budget_; }
  void Clear();

 private:
  struct Key {
    std::string text;
    int pixelSize;
    bool bold;
    int wrapWidth;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    Block block;
    size_t bytes = 0;
  };
  TTF_Font* Font(int pixelSize, bool bold);
  void Release(Entry& e);
  void EvictTo(size_t budget);

  SDL_Renderer* renderer_;
  FontFiles files_;
  size_t budget_;
  size_t bytes_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace platform

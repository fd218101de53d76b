#pragma once
// SVG pictures for one SDL renderer. A picture is rasterised (SDL2_image) at the size it takes on
// the output and kept as a texture. A size asked for the first time gets the next of a ladder of
// sizes a few percent apart, so a picture that grows or shrinks over a few frames reuses its
// texture instead of rasterising each frame; a size asked for again is rasterised exactly, so a
// still picture is drawn as a plain copy. Textures are kept by (file, width, height, silhouette); the least recently
// used go first once they pass a byte budget. A silhouette is the picture's alpha in white, for
// fills and outlines tinted by the vertex colours.
#include <cstddef>
#include <filesystem>
#include <list>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace platform {

// A picture file that is missing or is not a picture SDL2_image can read.
class PictureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The default assets root: the source tree's assets folder.
std::filesystem::path DefaultAssetRoot();

// Rasterises the SVG at `file` to exactly width x height pixels (the viewBox stretched over it).
// Throws PictureError naming the file when it is missing or does not parse. The caller frees the
// surface.
SDL_Surface* RasterisePicture(const std::filesystem::path& file, int width, int height);

// Reads and rasterises every picture (paths relative to `root`) once, small. Throws PictureError
// naming the first file that is missing or does not parse.
void VerifyPictures(const std::filesystem::path& root, const std::vector<std::string>& pictures);

class PictureCache {
 public:
  explicit PictureCache(SDL_Renderer* renderer, size_t byteBudget = 48u << 20);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  void SetRoot(std::filesystem::path root);
  const std::filesystem::path& Root() const { return root_; }

  // The texture of `picture` for width x height output pixels (exactly, or the size ladder's step
  // above for a size not asked for before), or null when the file cannot be drawn: that is logged once per file and the picture
  // is left out from then on.
  SDL_Texture* Get(const std::string& picture, float width, float height, bool silhouette);

  // Whether Get for this size would hand out the exact-size texture now (one made already, or
  // the size asked for before), without counting as an ask: the texture decides the pixels.
  bool WouldBeExact(const std::string& picture, float width, float height, bool silhouette) const;

  // The rasterised size a request of `pixels` gets: the next step of the ladder (1/16 octave).
  static int Bucket(float pixels);

  size_t Bytes() const { return bytes_; }
  size_t Entries() const { return entries_.size(); }
  int Rasterised() const { return rasterised_; }  // textures made so far
  void Clear();

 private:
  struct Key {
    std::string picture;
    int width, height;
    bool silhouette;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;
  };
  void EvictTo(size_t budget);

  SDL_Renderer* renderer_;
  std::filesystem::path root_;
  size_t budget_;
  size_t bytes_ = 0;
  int rasterised_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
  std::unordered_map<Key, int, KeyHash> asked_;  // exact sizes not rasterised yet: times asked
  std::set<std::string> broken_;
};

}  // namespace platform

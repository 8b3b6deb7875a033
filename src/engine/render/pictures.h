// Pictures by name: stock emoji and a level's own art, rasterised at the size shown and kept.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/render/image.h"
#include "engine/text/lru_cache.h"

namespace tessarel {

/// Where a picture name points, or why it points nowhere.
struct PicturePath {
  std::filesystem::path path;
  /// Empty when the file exists.
  std::string error;
  /// The nearest valid name in the same place ("emoji:carrot", "cone.svg"), when one is close.
  std::string suggestion;

  bool Found() const { return error.empty(); }
};

/// A picture, or why there is none.
struct PictureResult {
  std::shared_ptr<const Image> image;
  std::string error;
  std::string suggestion;

  explicit operator bool() const { return image != nullptr; }
};

/// Finds pictures by name and rasterises them once per size. "emoji:NAME" is a stock picture (NAME.svg in the
/// stock folder the build unpacks); any other name is a file relative to the folder passed in (a level's folder,
/// the shared art). SVGs are drawn at the size asked, aspect kept and centred; PNG and JPEG files load at their
/// own size, whatever size is asked. Results are shared and pointer-equal until evicted. Not thread-safe: only its
/// own workers draw beside the thread that calls it, between DeferDrawing and FinishDrawing.
class Pictures {
 public:
  explicit Pictures(std::size_t budgetBytes = std::size_t{256} << 20);
  /// Draws what is still deferred: the images handed out may outlive the cache.
  ~Pictures();
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;

  /// The folder of the stock pictures.
  static std::filesystem::path StockFolder();

  /// Resolves a name without reading the file. A file found once is taken to be there from then on (until Clear):
  /// templates name the same pictures over and over, and content does not go away while the game runs. A name not
  /// found is looked for again each time.
  PicturePath Resolve(std::string_view name, const std::filesystem::path& folder);

  /// The picture at width x height pixels, rasterised now only if it is not held at that size already.
  PictureResult Get(std::string_view name, const std::filesystem::path& folder, int width, int height);

  /// The size an SVG file gives itself: its view box, else its width and height. Read through the same parsed files
  /// as Get, so that a picture whose aspect is asked for first is not read twice. False when it names none or cannot
  /// be read.
  bool SvgOwnSize(const std::filesystem::path& file, double& width, double& height);

  /// From here until FinishDrawing, an SVG that is not held at the size asked is read and drawn later: Get hands out
  /// its image with the right size and its pixels still to come (a file that cannot be read then stays transparent,
  /// and FinishDrawing says why). Nothing may read those pixels before FinishDrawing. A screen's pictures are asked for
  /// one after another while its draw list is built, and reading and drawing them together lets them share the
  /// processor's cores.
  void DeferDrawing();
  /// Draws every picture deferred since DeferDrawing, side by side on a few threads, and waits for them all. Returns
  /// what could not be drawn (such a picture stays transparent). Drawing is immediate again afterwards.
  std::vector<std::string> FinishDrawing();

  std::size_t Count() const { return images_.Count(); }
  std::size_t Bytes() const { return images_.Cost(); }
  /// Pictures read or rasterised since the start (each one not held at the size asked counts).
  std::size_t Drawn() const { return drawn_; }
  void Clear();

 private:
  struct Key {
    std::string path;
    int width = 0;
    int height = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  /// A picture handed out before its pixels were drawn.
  struct Deferred {
    std::shared_ptr<void> svg;  // the parsed file (RsvgHandle) if it was held, kept even if the cache lets it go
    std::filesystem::path path;
    std::shared_ptr<Image> image;
  };

  std::filesystem::path stockFolder_;
  bool deferring_ = false;
  std::vector<Deferred> deferred_;
  LruCache<Key, std::shared_ptr<const Image>, KeyHash> images_;
  /// The paths Resolve has found files at.
  std::unordered_set<std::string> found_;
  /// Parsed SVG files by path (RsvgHandle), the least recently used forgotten first.
  LruCache<std::string, std::shared_ptr<void>> parsed_;
  std::size_t drawn_ = 0;
};

/// Rasterises an SVG file into width x height pixels, aspect kept and centred. Empty image and `error` set on failure.
Image RasteriseSvg(const std::filesystem::path& file, int width, int height, std::string& error);

/// The size an SVG file gives itself, as Pictures::SvgOwnSize, read without a cache.
bool SvgOwnSize(const std::filesystem::path& file, double& width, double& height);

/// Loads a PNG or JPEG file (anything gdk-pixbuf reads) at its own size. Empty image and `error` set on failure.
Image LoadBitmap(const std::filesystem::path& file, std::string& error);

}  // namespace tessarel

#include "engine/render/pictures.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <librsvg/rsvg.h>

#include "engine/platform/worker_threads.h"
#include "engine/templates/data.h"
#include "engine/text/cairo_image.h"
#include "engine/text/gobject_ptr.h"

namespace tessarel {
namespace {

constexpr std::string_view kStockPrefix = "emoji:";
constexpr int kLargestSide = 8192;
// Parsed SVG files kept, so that a picture drawn again at another size (a graphic scaling in) is not read again.
constexpr std::size_t kParsedSvgsKept = 64;
// Threads that draw deferred pictures, the calling one included. A screen seldom has more large pictures than this,
// and the machine is shared with the GL driver's own threads.
constexpr unsigned kMostDrawingThreads = 4;

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  return lowered;
}

bool IsPictureFile(const std::filesystem::path& path) {
  const std::string extension = Lowered(path.extension().string());
  return extension == ".svg" || extension == ".png" || extension == ".jpg" || extension == ".jpeg";
}

bool IsSvg(const std::filesystem::path& path) { return Lowered(path.extension().string()) == ".svg"; }

// Names of the pictures under `folder`, relative to it, as a template would write them.
std::vector<std::string> PictureNamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_regular_file(error) && IsPictureFile(it->path())) {
      names.push_back(it->path().lexically_relative(folder).generic_string());
    }
  }
  return names;
}

std::vector<std::string> StockNamesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(folder, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (IsSvg(it->path())) names.push_back(std::string(kStockPrefix) + it->path().stem().string());
  }
  return names;
}

bool IsStockName(std::string_view name) { return name.substr(0, kStockPrefix.size()) == kStockPrefix; }

// Where a name points, by its text alone.
std::filesystem::path PathFor(std::string_view name, const std::filesystem::path& folder,
                              const std::filesystem::path& stock) {
  if (IsStockName(name)) return stock / (std::string(name.substr(kStockPrefix.size())) + ".svg");
  return folder / std::filesystem::path(name);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string GErrorText(GError* raw) {
  const GErrorPtr error(raw);
  return error ? error->message : "unknown error";
}

bool ValidSize(int width, int height) {
  return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide;
}

// Fits an SVG without a viewBox (so librsvg would not scale it) into the canvas by hand.
RsvgRectangle FitIntrinsicSize(RsvgHandle* handle, cairo_t* cairo, int width, int height) {
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength intrinsicWidth, intrinsicHeight;
  RsvgRectangle viewBox;
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &intrinsicWidth, &hasHeight, &intrinsicHeight, &hasViewBox,
                                       &viewBox);
  RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
  double ownWidth = 0.0, ownHeight = 0.0;
  if (hasViewBox || !rsvg_handle_get_intrinsic_size_in_pixels(handle, &ownWidth, &ownHeight) || ownWidth <= 0.0 ||
      ownHeight <= 0.0) {
    return viewport;
  }
  const double scale = std::min(width / ownWidth, height / ownHeight);
  cairo_translate(cairo, (width - ownWidth * scale) / 2.0, (height - ownHeight * scale) / 2.0);
  cairo_scale(cairo, scale, scale);
  return RsvgRectangle{0.0, 0.0, ownWidth, ownHeight};
}

std::uint8_t Premultiplied(std::uint8_t channel, std::uint8_t alpha) {
  return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

Image ImageFromPixbuf(GdkPixbuf* pixbuf) {
  Image image;
  image.width = gdk_pixbuf_get_width(pixbuf);
  image.height = gdk_pixbuf_get_height(pixbuf);
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const bool hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
  const int stride = gdk_pixbuf_get_rowstride(pixbuf);
  const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
  for (int y = 0; y < image.height; ++y) {
    const guchar* source = data + static_cast<std::size_t>(y) * stride;
    std::uint8_t* target = image.Row(y);
    for (int x = 0; x < image.width; ++x, source += channels, target += 4) {
      const std::uint8_t alpha = hasAlpha ? source[3] : 255;
      for (int c = 0; c < 3; ++c) target[c] = Premultiplied(source[c], alpha);
      target[3] = alpha;
    }
  }
  return image;
}

// Draws a parsed SVG into width x height pixels; the file names it in errors.
Image RenderSvg(RsvgHandle* handle, const std::filesystem::path& file, int width, int height, std::string& error) {
  if (!ValidSize(width, height)) {
    error = "cannot draw " + file.string() + " at " + std::to_string(width) + "x" + std::to_string(height);
    return Image{};
  }
  GError* raw = nullptr;
  ImageCanvas canvas(width, height);
  const RsvgRectangle viewport = FitIntrinsicSize(handle, canvas.cairo(), width, height);
  if (!rsvg_handle_render_document(handle, canvas.cairo(), &viewport, &raw)) {
    error = "cannot draw SVG " + file.string() + ": " + GErrorText(raw);
    return Image{};
  }
  return canvas.Finish();
}

GObjectPtr<RsvgHandle> ParseSvg(const std::filesystem::path& file, std::string& error) {
  GError* raw = nullptr;
  GObjectPtr<RsvgHandle> handle(rsvg_handle_new_from_file(file.c_str(), &raw));
  if (!handle) error = "cannot read SVG " + file.string() + ": " + GErrorText(raw);
  return handle;
}

// A parsed SVG as the cache of parsed files holds it; null for null.
std::shared_ptr<void> Kept(GObjectPtr<RsvgHandle> handle) {
  if (!handle) return nullptr;
  return {handle.release(), [](void* object) { g_object_unref(object); }};
}

// The file's parsed SVG (an RsvgHandle) from `parsed`, read now only if it is not held there; null (and `error` set)
// when it cannot be read.
std::shared_ptr<void> ParsedSvg(LruCache<std::string, std::shared_ptr<void>>& parsed, const std::filesystem::path& path,
                                std::string& error) {
  if (const auto* held = parsed.Find(path.native())) return *held;
  std::shared_ptr<void> handle = Kept(ParseSvg(path, error));
  if (!handle) return nullptr;
  return parsed.Insert(path.native(), std::move(handle), 1);
}

bool OwnSize(RsvgHandle* handle, double& width, double& height) {
  gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
  RsvgLength intrinsicWidth, intrinsicHeight;
  RsvgRectangle viewBox;
  rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &intrinsicWidth, &hasHeight, &intrinsicHeight, &hasViewBox,
                                       &viewBox);
  // The view box is what gets fitted into the canvas, so its aspect is the picture's.
  if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
    width = viewBox.width;
    height = viewBox.height;
    return true;
  }
  double w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) return false;
  width = w;
  height = h;
  return true;
}

// The threads that draw beside the calling one. They are kept: a fresh thread would cost its start and the fresh
// scratch memory it draws small pictures in (engine/text/cairo_image.cpp) on every screen that opens.
WorkerThreads& DrawingHelpers() {
  static WorkerThreads helpers(kMostDrawingThreads - 1);
  return helpers;
}

// Runs `work(i)` for every i below `count` on up to `threads` threads, this one among them, and waits for all.
template <typename Work>
void RunSideBySide(std::size_t count, unsigned threads, const Work& work) {
  // A helper that comes to it only after this call has taken all the work leaves `work` alone: the call may be over.
  struct Shared {
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable idle;
    unsigned busy = 0;
    bool closed = false;
  };
  const auto shared = std::make_shared<Shared>();
  auto take = [&work, &shared = *shared, count] {
    for (std::size_t i = shared.next++; i < count; i = shared.next++) work(i);
  };
  // However this call ends (a share of the work may throw), the helpers are done with `work` before it returns.
  struct WaitForHelpers {
    Shared& shared;
    ~WaitForHelpers() {
      std::unique_lock lock(shared.mutex);
      shared.closed = true;
      shared.idle.wait(lock, [&] { return shared.busy == 0; });
    }
  } waitForHelpers{*shared};
  const unsigned wanted = unsigned(std::min<std::size_t>(count, threads));
  try {
    for (unsigned t = 1; t < wanted; ++t) {
      DrawingHelpers().Post([shared, take] {
        {
          const std::lock_guard lock(shared->mutex);
          if (shared->closed) return;
          ++shared->busy;
        }
        take();
        const std::lock_guard lock(shared->mutex);
        if (--shared->busy == 0) shared->idle.notify_all();
      });
    }
  } catch (const std::system_error&) {
    // No thread to spare: the helpers already asked and this one do it all.
  }
  take();
}

}  // namespace

Image RasteriseSvg(const std::filesystem::path& file, int width, int height, std::string& error) {
  if (!ValidSize(width, height)) return RenderSvg(nullptr, file, width, height, error);
  const GObjectPtr<RsvgHandle> handle = ParseSvg(file, error);
  if (!handle) return Image{};
  return RenderSvg(handle.get(), file, width, height, error);
}

bool SvgOwnSize(const std::filesystem::path& file, double& width, double& height) {
  std::string error;
  const GObjectPtr<RsvgHandle> handle = ParseSvg(file, error);
  return handle && OwnSize(handle.get(), width, height);
}

Image LoadBitmap(const std::filesystem::path& file, std::string& error) {
  GError* raw = nullptr;
  const GObjectPtr<GdkPixbuf> pixbuf(gdk_pixbuf_new_from_file(file.c_str(), &raw));
  if (!pixbuf) {
    error = "cannot read picture " + file.string() + ": " + GErrorText(raw);
    return Image{};
  }
  if (gdk_pixbuf_get_bits_per_sample(pixbuf.get()) != 8 || gdk_pixbuf_get_n_channels(pixbuf.get()) < 3) {
    error = "cannot read picture " + file.string() + ": unsupported pixel format";
    return Image{};
  }
  return ImageFromPixbuf(pixbuf.get());
}

std::size_t Pictures::KeyHash::operator()(const Key& key) const {
  const std::size_t seed = std::hash<std::string>{}(key.path);
  return seed ^ (static_cast<std::size_t>(key.width) * 0x9e3779b97f4a7c15ULL) ^
         (static_cast<std::size_t>(key.height) << 32);
}

Pictures::Pictures(std::size_t budgetBytes)
    : stockFolder_(StockFolder()), images_(budgetBytes), parsed_(kParsedSvgsKept) {}

Pictures::~Pictures() { FinishDrawing(); }

void Pictures::Clear() {
  FinishDrawing();
  images_.Clear();
  parsed_.Clear();
  found_.clear();
}

bool Pictures::SvgOwnSize(const std::filesystem::path& file, double& width, double& height) {
  std::string error;
  const std::shared_ptr<void> handle = ParsedSvg(parsed_, file, error);
  return handle && OwnSize(static_cast<RsvgHandle*>(handle.get()), width, height);
}

void Pictures::DeferDrawing() { deferring_ = true; }

std::vector<std::string> Pictures::FinishDrawing() {
  deferring_ = false;
  std::vector<std::string> errors;
  if (deferred_.empty()) return errors;
  // An RsvgHandle may be used by one thread at a time: every size of one file is read and drawn by the same thread,
  // the largest files first so that the threads end together.
  std::map<std::string, std::vector<Deferred*>> byFile;
  for (auto& picture : deferred_) byFile[picture.path.native()].push_back(&picture);
  std::vector<std::vector<Deferred*>> files;
  files.reserve(byFile.size());
  for (auto& [path, pictures] : byFile) files.push_back(std::move(pictures));
  auto area = [](const std::vector<Deferred*>& pictures) {
    std::size_t sum = 0;
    for (const Deferred* picture : pictures) sum += std::size_t(picture->image->width) * picture->image->height;
    return sum;
  };
  std::stable_sort(files.begin(), files.end(), [&](const auto& a, const auto& b) { return area(a) > area(b); });
  // The helpers are kept, so handing one a file costs a wake-up, less than reading or drawing the smallest picture.
  // Asked once: the library reads the count of processors from a file every time.
  static const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMostDrawingThreads);
  std::vector<std::string> failures(deferred_.size());
  std::vector<std::shared_ptr<void>> readNow(files.size());
  RunSideBySide(files.size(), threads, [&](std::size_t file) {
    std::shared_ptr<void> svg;
    for (const Deferred* picture : files[file])
      if (picture->svg) svg = picture->svg;
    const std::filesystem::path& path = files[file].front()->path;
    std::string readError;
    if (!svg) svg = readNow[file] = Kept(ParseSvg(path, readError));
    for (Deferred* picture : files[file]) {
      Image& image = *picture->image;
      std::string& error = failures[std::size_t(picture - deferred_.data())];
      Image drawn;
      if (svg)
        drawn = RenderSvg(static_cast<RsvgHandle*>(svg.get()), path, image.width, image.height, error);
      else
        error = readError;
      if (error.empty())
        image.pixels = std::move(drawn.pixels);
      else
        image.pixels.assign(std::size_t(image.width) * image.height * 4, 0);
    }
  });
  for (std::size_t file = 0; file < files.size(); ++file)
    if (readNow[file]) parsed_.Insert(files[file].front()->path.native(), std::move(readNow[file]), 1);
  deferred_.clear();
  for (auto& failure : failures)
    if (!failure.empty()) errors.push_back(std::move(failure));
  return errors;
}

std::filesystem::path Pictures::StockFolder() { return std::filesystem::path(TESSAREL_BUILD_DIR) / "emoji"; }

PicturePath Pictures::Resolve(std::string_view name, const std::filesystem::path& folder) {
  PicturePath result{.path = PathFor(name, folder, stockFolder_)};
  const bool badStockName = IsStockName(name) && (name.size() == kStockPrefix.size() || name.find('/') != name.npos);
  if (!badStockName) {
    if (found_.contains(result.path.native())) return result;
    std::error_code error;
    if (std::filesystem::is_regular_file(result.path, error)) {
      found_.insert(result.path.native());
      return result;
    }
  }
  if (IsStockName(name)) {
    result.error = "no stock picture " + Quoted(name);
    result.suggestion = NearestName(name, StockNamesIn(stockFolder_));
  } else {
    result.error = "no picture " + Quoted(name) + " in " + folder.string();
    result.suggestion = NearestName(name, PictureNamesIn(folder));
  }
  return result;
}

PictureResult Pictures::Get(std::string_view name, const std::filesystem::path& folder, int width, int height) {
  const std::filesystem::path path = PathFor(name, folder, stockFolder_);
  const bool svg = IsSvg(path);
  // A bitmap has one size, so it is kept once whatever size is asked.
  Key key{path.native(), svg ? width : 0, svg ? height : 0};
  if (const auto* held = images_.Find(key)) return {.image = *held};
  PicturePath resolved = Resolve(name, folder);
  if (!resolved.Found()) return {.error = std::move(resolved.error), .suggestion = std::move(resolved.suggestion)};
  ++drawn_;
  std::string error;
  Image image;
  if (!svg) {
    image = LoadBitmap(path, error);
  } else if (!ValidSize(width, height)) {
    image = RenderSvg(nullptr, path, width, height, error);
  } else if (deferring_) {
    // A file not held parsed is read by the thread that draws it.
    const std::shared_ptr<void>* held = parsed_.Find(path.native());
    auto pending = std::make_shared<Image>(Image{.width = width, .height = height, .pixels = {}});
    deferred_.push_back({held ? *held : nullptr, path, pending});
    const std::size_t bytes = std::size_t(width) * height * 4;
    return {.image = images_.Insert(std::move(key), std::move(pending), bytes)};
  } else if (std::shared_ptr<void> handle = ParsedSvg(parsed_, path, error)) {
    image = RenderSvg(static_cast<RsvgHandle*>(handle.get()), path, width, height, error);
  }
  if (!error.empty()) return {.error = std::move(error)};
  const std::size_t bytes = image.pixels.size();
  return {.image = images_.Insert(std::move(key), std::make_shared<const Image>(std::move(image)), bytes)};
}

}  // namespace tessarel

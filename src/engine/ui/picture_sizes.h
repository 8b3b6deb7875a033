// The own sizes of picture files, for their aspect.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

namespace tessarel {
class Pictures;
}

namespace tessarel::ui {

/// Reads and remembers the size a picture file gives itself: an SVG's view box (or width and height), a bitmap's
/// pixels. SVGs are read through `pictures` when given, whose drawing then needs no second reading. Not thread-safe.
class PictureSizes {
 public:
  explicit PictureSizes(Pictures* pictures = nullptr) : pictures_(pictures) {}

  /// None when the file cannot be read or names no size.
  std::optional<glm::vec2> Of(const std::filesystem::path& file);

 private:
  std::optional<glm::vec2> SvgSize(const std::filesystem::path& file);

  Pictures* pictures_;
  std::unordered_map<std::string, std::optional<glm::vec2>> sizes_;
};

}  // namespace tessarel::ui

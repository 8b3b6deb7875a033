// A page of markdown on screen: the text laid out once as one tall picture, shown by the node's RawImage, and the node
// made as tall as the page so that a scroll list around it can scroll it.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/type.h"

namespace tessarel {

class Texture;

/// Templates set `text` (markdown), `size` (body text pixels) and `width` (the page width in pixels; 0: the node's).
class MarkdownView final : public Component {
 public:
  static void Describe(Type<MarkdownView>& type);

  const std::string& Text() const { return text_; }
  /// Lays the page out again (on the next frame that draws).
  void SetText(std::string markdown);

  void OnStart() override;

 private:
  void Render();

  std::string text_;
  float size_ = 42;
  float width_ = 0;
  std::shared_ptr<Texture> page_;
};

}  // namespace tessarel

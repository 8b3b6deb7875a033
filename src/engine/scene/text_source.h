// Components that show a text on screen implement this, so that tools can find a button by what it says.
#pragma once

#include <string>

namespace tessarel {

class TextSource {
 public:
  virtual ~TextSource() = default;
  /// The text as shown (after localisation), or empty when nothing is shown.
  virtual std::string VisibleText() const = 0;
};

}  // namespace tessarel

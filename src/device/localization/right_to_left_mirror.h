// Rows that read from the right in right-to-left languages.
#pragma once

#include <string>

#include "engine/scene/node.h"

namespace tessarel {

/// Put on a row whose parts are laid out from the left (an icon, then its caption, a control at the far end): while
/// the game's language is written right to left the parts sit mirrored, the caption aligned to the right. Parts that
/// fill the row's width are looked into, so that a full-width face mirrors its own parts too; the inside of any other
/// part keeps its layout. Follows every language change while enabled.
///
///   RightToLeftMirror: {}
class RightToLeftMirror final : public Component {
 public:
  static void Describe(Type<RightToLeftMirror>& type);

  bool mirrored() const { return mirrored_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLanguage(const std::string& code);
  void Apply();

  bool mirrored_ = false;
};

}  // namespace tessarel

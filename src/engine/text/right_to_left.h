// Right-to-left text for labels: Arabic letters joined the way they are written, and text turned into the form a
// right-to-left label lays out (TextStyle::rightToLeft).
#pragma once

#include <string>
#include <string_view>

namespace tessarel {

/// Joins Arabic letters into their initial, medial, final or isolated forms (and the lam-alef ligatures), keeping
/// diacritics and the logical order; other scripts pass unchanged. With `easternArabicDigits`, the digits 0-9 become
/// U+0660..U+0669. Markup tags ("<color=#F2545B>", "</b>") and placeholders ("{x}", "{0}") are left exactly as they
/// are.
std::string ShapeArabicLetters(std::string_view logical, bool easternArabicDigits);

/// The display form of a right-to-left text: each paragraph reordered by the bidirectional algorithm (Latin words and
/// numbers inside read left to right, brackets mirrored), then reversed, so that a label that lays each line's
/// characters from its right edge leftward shows it correctly, its first words on its first line. Markup tags are kept
/// valid around the characters they styled when `markup` is set; paragraphs stay in order.
std::string RightToLeftDisplayForm(std::string_view logical, bool markup = true);

}  // namespace tessarel

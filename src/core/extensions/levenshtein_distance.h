// Edit distances between texts, counted over UTF-16 code units with insertion, deletion and substitution costing 1.
#pragma once

#include <string_view>

namespace tessarel::LevenshteinDistance {

/// The distance; an empty text gives the other's length.
int Compute(std::string_view s, std::string_view t);

/// The same distance from two rows. It has no transposition step (ab against ba gives 2). Throws std::invalid_argument
/// ("String Cannot Be Null Or Empty") when either text is empty.
int GetDamerauLevenshteinDistance(std::string_view s, std::string_view t);

}  // namespace tessarel::LevenshteinDistance

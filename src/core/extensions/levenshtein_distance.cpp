/*
 * Computes edit distances by dynamic programming over prefixes, after turning both UTF-8 texts
 * into UTF-16. Compute keeps the whole table, while GetDamerauLevenshteinDistance keeps two rows
 * and reaches the same number for non-empty texts.
 */
#include "core/extensions/levenshtein_distance.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/extensions/utf16.h"

namespace tessarel::LevenshteinDistance {

int Compute(std::string_view sText, std::string_view tText) {
  const std::u16string s = ToUtf16(sText);
  const std::u16string t = ToUtf16(tText);
  const std::size_t n = s.size();
  const std::size_t m = t.size();
  if (n == 0) return static_cast<int>(m);
  if (m == 0) return static_cast<int>(n);
  // Cell (i, j) holds the distance between the first i units of s and the first j of t, stored
  // with m + 1 cells per row.
  std::vector<int> d((n + 1) * (m + 1));
  const auto at = [m](std::size_t i, std::size_t j) { return i * (m + 1) + j; };
  for (std::size_t i = 0; i <= n; ++i) d[at(i, 0)] = static_cast<int>(i);
  for (std::size_t j = 0; j <= m; ++j) d[at(0, j)] = static_cast<int>(j);
  for (std::size_t i = 1; i <= n; ++i) {
    for (std::size_t j = 1; j <= m; ++j) {
      const int cost = s[i - 1] == t[j - 1] ? 0 : 1;
      // Deletion, insertion, then match or substitution. For "ab" to "b" the last cell is min(1 +
      // 1, 2 + 1, 1 + 0) = 1.
      d[at(i, j)] = std::min({d[at(i - 1, j)] + 1, d[at(i, j - 1)] + 1, d[at(i - 1, j - 1)] + cost});
    }
  }
  return d[at(n, m)];
}

int GetDamerauLevenshteinDistance(std::string_view sText, std::string_view tText) {
  if (sText.empty() || tText.empty()) throw std::invalid_argument("String Cannot Be Null Or Empty");
  const std::u16string s = ToUtf16(sText);
  const std::u16string t = ToUtf16(tText);
  std::vector<int> previous(s.size() + 1);
  std::vector<int> current(s.size() + 1);
  std::iota(previous.begin(), previous.end(), 0);
  for (std::size_t j = 1; j <= t.size(); ++j) {
    current[0] = static_cast<int>(j);
    for (std::size_t i = 1; i <= s.size(); ++i) {
      const int cost = s[i - 1] == t[j - 1] ? 0 : 1;
      current[i] = std::min({current[i - 1] + 1, previous[i] + 1, previous[i - 1] + cost});
    }
    // The finished row becomes the previous one, so after the last pass the answer sits in
    // previous, not in current.
    std::swap(previous, current);
  }
  return previous[s.size()];
}

}  // namespace tessarel::LevenshteinDistance

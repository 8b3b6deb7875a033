/*
 * Builds the simulated leaderboard from sample files and answers score and rank lookups on the
 * stored result. Refresh runs its stages in a fixed order, names, photos, level scores, score
 * distribution and board, because each later stage reads lists that the earlier ones filled. A
 * stage either generates its data and writes a file or reads a file back, and its switch is
 * cleared afterwards so that the next Refresh does not generate again. Random numbers come in
 * through the two callables, so a caller can make a run repeatable.
 */
#include "meta/leaderboard/leader_board_config.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>
#include <stdexcept>

#include "core/logging/extensions.h"
#include "engine/platform/random.h"

namespace tessarel {

TESSAREL_REGISTER(LeaderBoardConfig);

// --- rows
// -------------------------------------------------------------------------------------------------------------

std::string BoardItemInfo::ToString() const { return Name + "," + PhotoId + "," + std::to_string(Score); }

void BoardItemInfo::Describe(Record<BoardItemInfo>& record) {
  record.Field("Name", &BoardItemInfo::Name)
      .Field("PhotoId", &BoardItemInfo::PhotoId)
      .Field("Score", &BoardItemInfo::Score);
}

// --- draws
// ------------------------------------------------------------------------------------------------------------

std::vector<int> RandomUtil::GetRandomIndexSet(int n, int k, const Draw& draw) {
  std::vector<int> drawn;
  if (n <= 0 || k <= 0) return drawn;
  // Only the first min(n, k) draws can be distinct, since there are no more indexes than n.
  const int distinct = std::min(n, k);
  drawn.reserve(static_cast<std::size_t>(k));
  for (int i = 0; i < distinct; ++i) {
    // `drawn` is in draw order, not sorted, so one pass can still land on an index already taken,
    // and the search after it moves on to a free one. With n = 5 and 3 and 1 drawn, a draw of 2
    // passes the 3, steps over the 1 to become 3, and then moves on to 4.
    int j = draw(n - i);
    // Skipping every index drawn before keeps the draws distinct and uniform over the ones left.
    for (const int before : drawn)
      if (j >= before) ++j;
    while (std::find(drawn.begin(), drawn.end(), j) != drawn.end()) ++j;
    drawn.push_back(j);
  }
  // Runs only when k exceeds n: n = 3 and k = 5 give three distinct indexes and then two free
  // draws from the same three.
  for (int i = n; i < k; ++i) drawn.push_back(draw(n));
  return drawn;
}

std::vector<int> RandomUtil::GetRandomIndexSet(int n, int k) {
  return GetRandomIndexSet(n, k, [](int count) { return GlobalRandom().Range(0, count); });
}

double RandomUtil::NormalRandom(double mean, double stdDev, const Uniform& uniform) {
  // Both draws lie in [0, 1), so 1 - u1 is never 0 and the logarithm stays finite.
  const double u1 = std::clamp(uniform(), 0.0, std::nextafter(1.0, 0.0));
  const double u2 = std::clamp(uniform(), 0.0, std::nextafter(1.0, 0.0));
  // Two uniform draws make one result. With mean and deviation 500, u1 = 0.8647 gives a radius of
  // about 2 and u2 = 0.75 a sine of 1, so the result is about 1500; u1 = 0 gives the mean whatever
  // u2 is.
  return std::sqrt(-2.0 * std::log(1.0 - u1)) * std::sin(2.0 * std::numbers::pi * (1.0 - u2)) * stdDev + mean;
}

double RandomUtil::NormalRandom(double mean, double stdDev) {
  // The shift leaves 53 bits, as many as a double holds exactly, and the factor is 2 to the power
  // -53, so the result stays below 1.
  return NormalRandom(mean, stdDev,
                      [] { return static_cast<double>(GlobalRandom().Next() >> 11) * (1.0 / 9007199254740992.0); });
}

// --- the board
// --------------------------------------------------------------------------------------------------------

void LeaderBoardConfig::Describe(Type<LeaderBoardConfig>& type) {
  type.Field("refresh", &LeaderBoardConfig::refresh);
  type.Field("overwrite", &LeaderBoardConfig::overwrite);
  type.Field("generatePhotoIds", &LeaderBoardConfig::generatePhotoIds);
  type.Field("generateProgressSet", &LeaderBoardConfig::generateProgressSet);
  type.Field("generateSingleRandomProgress", &LeaderBoardConfig::generateSingleRandomProgress);
  type.Field("removeUnnecessary", &LeaderBoardConfig::removeUnnecessary);
  type.Field("generateDistributionByRealMetrics", &LeaderBoardConfig::generateDistributionByRealMetrics);
  type.Field("generateSimulatedDistribution", &LeaderBoardConfig::generateSimulatedDistribution);
  type.Field("generateBoard", &LeaderBoardConfig::generateBoard);
  type.Field("basicWinScores", &LeaderBoardConfig::basicWinScores);
  type.Field("maxLevelCount", &LeaderBoardConfig::maxLevelCount);
  type.Field("boardLength", &LeaderBoardConfig::boardLength);
  type.Field("distAvg", &LeaderBoardConfig::distAvg);
  type.Field("distStd", &LeaderBoardConfig::distStd);
  type.Field("maxPossiblescore", &LeaderBoardConfig::maxPossiblescore);
  type.Field("nameFilePath", &LeaderBoardConfig::nameFilePath);
  type.Field("photoIndexFilePath", &LeaderBoardConfig::photoIndexFilePath);
  type.Field("avatarIdSetFilePath", &LeaderBoardConfig::avatarIdSetFilePath);
  type.Field("progressStatesFilePath", &LeaderBoardConfig::progressStatesFilePath);
  type.Field("realTimeDataPath", &LeaderBoardConfig::realTimeDataPath);
  type.Field("simulatedDataPath", &LeaderBoardConfig::simulatedDataPath);
  type.Field("boardDataPath", &LeaderBoardConfig::boardDataPath);
  type.Field("singleLevelScores", &LeaderBoardConfig::singleLevelScores);
  type.Field("Board", &LeaderBoardConfig::Board);
  type.Field("nameSet", &LeaderBoardConfig::nameSet);
  type.Field("photoSelectionSet", &LeaderBoardConfig::photoSelectionSet);
  type.Field("avatarIdSet", &LeaderBoardConfig::avatarIdSet);
  type.Field("progressSet", &LeaderBoardConfig::progressSet);
  type.Field("weightedDistribution", &LeaderBoardConfig::weightedDistribution);
}

std::int32_t LeaderBoardConfig::CalculateScore(const std::vector<std::int32_t>& levelIndexList) const {
  if (singleLevelScores.empty()) throw std::logic_error("Single Level Scores are not implemented!");
  // An index listed twice counts twice. With scores 10, 20 and 30, the indexes 0, 2 and 7 give 40.
  std::int32_t score = 0;
  const auto count = static_cast<std::int32_t>(singleLevelScores.size());
  for (const std::int32_t index : levelIndexList)
    if (index >= 0 && index < count) score += singleLevelScores[static_cast<std::size_t>(index)];
  return score;
}

const BoardItemInfo& LeaderBoardConfig::GetItemAt(std::int32_t rank) const {
  // Shared empty row returned for a rank outside the board, so the reference is valid for any
  // rank. A reference to a real row lasts only until `Board` is rebuilt.
  static const BoardItemInfo none;
  const auto count = static_cast<std::int32_t>(Board.size());
  // The rows ascend by score, so ranks count from the end: of 200 rows, rank 1 is index 199, rank
  // 200 is index 0, and rank 0 gives 200, which is out of range.
  const std::int32_t index = count - rank;
  if (index < 0 || index >= count) return none;
  return Board[static_cast<std::size_t>(index)];
}

// --- the generators (authoring)
// ---------------------------------------------------------------------------------------

namespace {

// A file that can't be opened gives an empty list. Blank lines are dropped, so an entry's index
// can be lower than its line in the file.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // Files with CRLF line ends keep the carriage return after getline on platforms that don't
    // translate it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::ofstream out(file, std::ios::trunc);
  for (std::size_t i = 0; i < lines.size(); ++i) out << lines[i] << (i + 1 < lines.size() ? "\n" : "");
}

// Empty parts are dropped, so "10,,20" gives two parts and later parts move forward.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> parts;
  std::stringstream stream(line);
  std::string part;
  while (std::getline(stream, part, ','))
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// Reads the leading number and ignores text after it: "12x" gives 12, while text without a leading
// number gives 0.
std::int32_t ToInt(const std::string& text) {
  try {
    return static_cast<std::int32_t>(std::stol(text));
  } catch (const std::exception&) {
    return 0;
  }
}

// A progress line may list several possible scores, and only the first counts: "10,20" gives 10.
std::int32_t FirstScore(const std::string& progressLine) {
  const auto parts = Split(progressLine);
  return parts.empty() ? 0 : ToInt(parts.front());
}

}  // namespace

void LeaderBoardConfig::Refresh(const std::filesystem::path& folder, const RandomUtil::Draw& draw,
                                const RandomUtil::Uniform& uniform) {
  namespace fs = std::filesystem;
  // Runs before any stage so that old results can't mix with new ones; the metrics stage appends
  // to `weightedDistribution` without emptying it.
  if (removeUnnecessary) {
    nameSet.clear();
    photoSelectionSet.clear();
    weightedDistribution.clear();
    removeUnnecessary = false;
  }
  // Cleared ahead of the early return below. Without a name file the generator switches stay set,
  // and the other lists are left as they are.
  refresh = false;
  const fs::path names = folder / nameFilePath;
  if (!fs::exists(names)) return;
  nameSet = ReadLines(names);

  // Photos: one avatar per name.
  const fs::path avatars = folder / avatarIdSetFilePath;
  // A missing avatar file is accepted as long as the configuration already holds avatar ids.
  if (fs::exists(avatars)) avatarIdSet = ReadLines(avatars);
  if (avatarIdSet.empty() && !fs::exists(avatars)) throw std::runtime_error("avatarIdSet is empty");
  const fs::path photos = folder / photoIndexFilePath;
  // An existing photo file is read, never regenerated, and `overwrite` plays no part here. Each
  // entry is an index into `avatarIdSet` for the name at the same position.
  if (generatePhotoIds && !fs::exists(photos)) {
    photoSelectionSet.clear();
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < nameSet.size(); ++i) {
      photoSelectionSet.push_back(draw(static_cast<int>(avatarIdSet.size())));
      lines.push_back(std::to_string(photoSelectionSet.back()));
    }
    WriteLines(photos, lines);
  } else if (fs::exists(photos)) {
    photoSelectionSet.clear();
    for (const auto& line : ReadLines(photos)) photoSelectionSet.push_back(ToInt(line));
    // A mismatch only warns, because the board stage checks the range of each photo lookup.
    if (photoSelectionSet.size() != nameSet.size())
      Extensions::Warning(*this, "PhotoIndex Set has inconsistent number of elements");
  }
  generatePhotoIds = false;

  // Levels: the score of each level, or every possible score of each.
  const fs::path progress = folder / progressStatesFilePath;
  // The single random score takes precedence when both progress switches are set. It fills
  // `singleLevelScores` and `progressSet` with the same values, one per level, and replaces the
  // progress file.
  if (generateSingleRandomProgress && !basicWinScores.empty()) {
    singleLevelScores.clear();
    progressSet.clear();
    for (std::int32_t i = 0; i < maxLevelCount; ++i) {
      singleLevelScores.push_back(
          basicWinScores[static_cast<std::size_t>(draw(static_cast<int>(basicWinScores.size())))]);
      progressSet.push_back(std::to_string(singleLevelScores.back()));
    }
    WriteLines(progress, progressSet);
  } else if (generateProgressSet) {
    // Every level gets the same line with all the win scores: 10 and 20 over three levels give
    // "10,20" three times. `singleLevelScores` is left as it was.
    std::string all;
    for (std::size_t i = 0; i < basicWinScores.size(); ++i) all += (i ? "," : "") + std::to_string(basicWinScores[i]);
    progressSet.assign(static_cast<std::size_t>(std::max(maxLevelCount, 0)), all);
    WriteLines(progress, progressSet);
  } else {
    progressSet = ReadLines(progress);
  }
  generateSingleRandomProgress = generateProgressSet = false;

  // Adds up the first score of each level, so 399 levels of 10 points give 3990. It must be called
  // after `progressSet` is filled.
  const auto maxScore = [this] {
    float sum = 0;
    for (const auto& line : progressSet) sum += static_cast<float>(FirstScore(line));
    return sum;
  };

  // Completion metrics: the share of players past each level, and the scores they give.
  const fs::path metrics = folder / realTimeDataPath;
  if (generateDistributionByRealMetrics && (overwrite || !fs::exists(metrics))) {
    std::vector<std::int32_t> values;
    values.reserve(static_cast<std::size_t>(std::max(maxLevelCount, 0)));
    for (std::int32_t i = 0; i < maxLevelCount; ++i)
      values.push_back(std::max(0, static_cast<std::int32_t>(RandomUtil::NormalRandom(distAvg, distStd, uniform))));
    // Sorted from high to low, so a later level never has a larger share of players past it than
    // an earlier one.
    std::sort(values.rbegin(), values.rend());
    std::vector<std::string> lines;
    lines.reserve(values.size());
    for (const auto value : values) lines.push_back(std::to_string(value));
    WriteLines(metrics, lines);
  }
  if (generateDistributionByRealMetrics && fs::exists(metrics)) {
    std::vector<double> passed;
    // The file holds percentages: 65 becomes 0.65, and 100 or more means that every player passes
    // the level.
    for (const auto& line : ReadLines(metrics)) passed.push_back(ToInt(line) / 100.0);
    maxPossiblescore = maxScore();
    // Each simulated player gets a separate draw per level. With shares of 1.0 and 0.5 and 10
    // points each, draws of 0.3 and 0.7 pass only the first level and give 10.
    for (std::int32_t player = 0; player < boardLength; ++player) {
      std::int32_t sum = 0;
      for (std::size_t i = 0; i < passed.size() && i < progressSet.size(); ++i)
        if (passed[i] >= uniform()) sum += FirstScore(progressSet[i]);
      weightedDistribution.push_back(sum);
    }
    // The board takes scores in this order, and GetItemAt expects the best one last.
    std::sort(weightedDistribution.begin(), weightedDistribution.end());
  }
  generateDistributionByRealMetrics = false;

  // A simulated distribution: scores spread evenly from the smallest level score to the greatest total.
  const fs::path simulated = folder / simulatedDataPath;
  if (generateSimulatedDistribution && (overwrite || !fs::exists(simulated))) {
    maxPossiblescore = maxScore();
    // Takes the first non-zero level score in level order, and stays 0 when there is none.
    float first = 0;
    for (const auto& line : progressSet)
      if (const auto score = FirstScore(line); score != 0) {
        first = static_cast<float>(score);
        break;
      }
    // The range is cut into one band per board row, and the lower bound of 1 avoids a division by
    // zero. From 10 to 3990 over 200 rows the step is 19.9.
    const double step = (maxPossiblescore - first) / static_cast<float>(std::max(boardLength, 1));
    weightedDistribution.clear();
    std::vector<std::string> lines;
    for (std::int32_t d = 0; d < boardLength; ++d) {
      // Row 0 draws from 10 up to 29.9 and row 199 from 3970.1 up to 3990. Each band starts where
      // the last one ended, so the scores ascend without a sort.
      const double low = first + step * d;
      weightedDistribution.push_back(static_cast<std::int32_t>(low + step * uniform()));
      lines.push_back(std::to_string(weightedDistribution.back()));
    }
    WriteLines(simulated, lines);
  } else if (generateSimulatedDistribution && fs::exists(simulated)) {
    // Scores are taken in file order without sorting, so the file must already ascend. They
    // replace whatever the metrics stage produced.
    weightedDistribution.clear();
    for (const auto& line : ReadLines(simulated)) weightedDistribution.push_back(ToInt(line));
  }
  generateSimulatedDistribution = false;

  // The board: the distribution's scores in order, each with a name drawn without repeats while names last.
  const fs::path board = folder / boardDataPath;
  // When the board isn't built here, an existing board file replaces `Board`, even with
  // `generateBoard` off. With neither, the stored rows stay.
  if (generateBoard && (overwrite || !fs::exists(board)) && !weightedDistribution.empty() && !nameSet.empty()) {
    const int nameCount = static_cast<int>(nameSet.size());
    std::vector<int> picks;
    if (nameCount < boardLength) {
      Extensions::Warning(*this, "Given name set is smaller than board length: " + std::to_string(boardLength));
      while (static_cast<int>(picks.size()) < boardLength) {
        // Names repeat only between rounds, never within one: 80 names for 200 rows are drawn in
        // rounds of 80, 80 and 40.
        const int wanted = std::min(nameCount, boardLength - static_cast<int>(picks.size()));
        const auto more = RandomUtil::GetRandomIndexSet(nameCount, wanted, draw);
        picks.insert(picks.end(), more.begin(), more.end());
      }
    } else {
      picks = RandomUtil::GetRandomIndexSet(nameCount, boardLength, draw);
    }
    Board.clear();
    std::vector<std::string> lines;
    const auto count = static_cast<double>(weightedDistribution.size());
    for (std::int32_t i = 0; i < boardLength; ++i) {
      // Spreads the scores over the rows when the two counts differ: with 400 scores and 200 rows,
      // row 3 takes score 6. The position never decreases and stays below `count`, so the board
      // keeps the ascending order.
      const auto position = static_cast<std::size_t>(std::floor(static_cast<double>(i) / boardLength * count));
      const int name = picks[static_cast<std::size_t>(i)];
      // The name's index leads to its photo index, and that to an avatar id. A name without a
      // photo entry falls back to avatar 0, and an index outside the avatars gives an empty id.
      const auto photo = static_cast<std::size_t>(name) < photoSelectionSet.size()
                             ? static_cast<std::size_t>(photoSelectionSet[static_cast<std::size_t>(name)])
                             : 0;
      Board.emplace_back(nameSet[static_cast<std::size_t>(name)],
                         photo < avatarIdSet.size() ? avatarIdSet[photo] : std::string(),
                         weightedDistribution[position]);
      lines.push_back(Board.back().ToString());
    }
    WriteLines(board, lines);
  } else if (fs::exists(board)) {
    Board.clear();
    for (const auto& line : ReadLines(board)) {
      const auto parts = Split(line);
      // Lines with fewer than three non-empty parts are skipped, and parts after the third are
      // ignored.
      if (parts.size() >= 3) Board.emplace_back(parts[0], parts[1], ToInt(parts[2]));
    }
  }
  generateBoard = false;
}

}  // namespace tessarel

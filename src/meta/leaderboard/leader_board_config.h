// The simulated leaderboard: a board of fictional players and the score of every level, generated once when the
// configuration is authored, and the random draws its generators use.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/object.h"
#include "engine/scene/type.h"

namespace tessarel {

/// One row of the board. Its text form "name,photo id,score" is also a line of the board file.
struct BoardItemInfo {
  std::string Name;
  std::string PhotoId;
  std::int32_t Score = 0;

  BoardItemInfo() = default;
  BoardItemInfo(std::string name, std::string photoId, std::int32_t score)
      : Name(std::move(name)), PhotoId(std::move(photoId)), Score(score) {}
  std::string ToString() const;
  bool operator==(const BoardItemInfo&) const = default;

  static void Describe(Record<BoardItemInfo>& record);
};

/// The draws of the board's generators.
struct RandomUtil {
  /// A whole number in [0, n).
  using Draw = std::function<int(int n)>;
  /// A number in [0, 1).
  using Uniform = std::function<double()>;

  /// min(n, k) distinct indexes of [0, n), then (when k > n) k - n more with repeats.
  static std::vector<int> GetRandomIndexSet(int n, int k, const Draw& draw);
  static std::vector<int> GetRandomIndexSet(int n, int k);
  /// A normally distributed number (Box-Muller, sine form).
  static double NormalRandom(double mean, double stdDev, const Uniform& uniform);
  static double NormalRandom(double mean, double stdDev);
};

/// The configuration asset "Config/LeaderBoardConfig": the board in ascending score order (the first row is the
/// lowest score, the last row rank 1) and the score of each level. The generators only run while the configuration is
/// authored (`refresh`), reading and writing the sample files; the game reads the stored results.
class LeaderBoardConfig final : public Object {
 public:
  static constexpr std::string_view DEFAULT_SAMPLES_DIR = "tools/leaderboard";

  bool refresh = false;
  bool overwrite = false;
  bool generatePhotoIds = false;
  bool generateProgressSet = false;
  bool generateSingleRandomProgress = false;
  bool removeUnnecessary = false;
  bool generateDistributionByRealMetrics = false;
  bool generateSimulatedDistribution = false;
  bool generateBoard = false;
  std::vector<std::int32_t> basicWinScores{10};
  std::int32_t maxLevelCount = 399;
  std::int32_t boardLength = 200;
  float distAvg = 500;
  float distStd = 500;
  float maxPossiblescore = 0;
  std::string nameFilePath = "LeaderBoardInitialNameSet.csv";
  std::string photoIndexFilePath = "LeaderBoardInitialPhotoIndexSet.csv";
  std::string avatarIdSetFilePath = "LeaderBoardAvatarIdSet.csv";
  std::string progressStatesFilePath = "ProgressSpace.csv";
  std::string realTimeDataPath = "RealtimeData.csv";
  std::string simulatedDataPath = "SimulatedData.csv";
  std::string boardDataPath = "BoardData.csv";
  std::vector<std::int32_t> singleLevelScores;
  std::vector<BoardItemInfo> Board;
  std::vector<std::string> nameSet;
  std::vector<std::int32_t> photoSelectionSet;
  std::vector<std::string> avatarIdSet;
  std::vector<std::string> progressSet;
  std::vector<std::int32_t> weightedDistribution;

  /// The sum of the scores of the given level indexes (level number - 1); indexes outside the table add nothing.
  /// Throws std::logic_error "Single Level Scores are not implemented!" when the table is empty.
  std::int32_t CalculateScore(const std::vector<std::int32_t>& levelIndexList) const;
  /// Rank 1 is the last row, rank row-count the first.
  const BoardItemInfo& GetItemAt(std::int32_t rank) const;

  /// Runs the generators the switches ask for over the sample files in `folder` (authoring).
  void Refresh(const std::filesystem::path& folder, const RandomUtil::Draw& draw, const RandomUtil::Uniform& uniform);

  static void Describe(Type<LeaderBoardConfig>& type);
};

}  // namespace tessarel

/*
 * Spreads a number of kills over parallel chains, one thread each, where a chain launches the game
 * leg after leg on the same data folder, so that each launch starts from what the last kill left
 * on disk. A chain's legs also share a ledger and a kill record, handed to them as command-line
 * options. A leg fails on a nonzero exit status or on a new "fail" line in the ledger. The threads
 * add to one failure list and one launch count under a mutex, and the totals are read once all
 * have joined.
 */
#include "kill_runs.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

#include "campaign.h"

namespace tessarel::drive {
namespace {

/// The store answers at once, as a player who taps Buy does, so that a kill falls anywhere between the payment and
/// the grant.
constexpr const char* kStoreAnswers = "answers:\n  store:\n    outcome: buy\n";

struct Chain {
  std::filesystem::path data;
  std::filesystem::path ledger;
  std::filesystem::path record;
};

/// The kills the chain's ledger records.
int Kills(const std::filesystem::path& ledger) {
  // A ledger that does not exist yet reads as no lines, so the count is 0.
  int kills = 0;
  std::ifstream in(ledger);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("restart kill ", 0) == 0) ++kills;
  return kills;
}

/// The "fail ..." lines the chain's ledger holds, in order.
std::vector<std::string> Failures(const std::filesystem::path& ledger) {
  std::vector<std::string> failures;
  std::ifstream in(ledger);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("fail ", 0) == 0) failures.push_back(line.substr(5));
  return failures;
}

}  // namespace

int RunKills(const KillRunOptions& options, const std::string& self, const std::vector<std::string>& arguments,
             std::filesystem::path folder) {
  const auto started = std::chrono::steady_clock::now();
  // Only a folder made here may be deleted at the end; one the caller named stays.
  const bool fresh = folder.empty();
  if (fresh) {
    std::random_device entropy;
    folder = std::filesystem::temp_directory_path() / fmt::format("tessarel-kills-{:08x}", entropy());
  }
  // The run fills the folder with data folders and logs; one that holds anything else is not taken.
  if (std::filesystem::exists(folder) && !std::filesystem::is_empty(folder)) {
    std::fprintf(stderr, "kills: %s is not empty\n", folder.c_str());
    return 2;
  }
  std::filesystem::create_directories(folder);
  std::mutex lock;
  std::vector<std::string> failures;
  int launches = 0;
  auto play = [&](int job) {
    const Chain chain{folder / fmt::format("data{}", job), folder / fmt::format("ledger{}", job),
                      folder / fmt::format("record{}", job)};
    std::filesystem::create_directories(chain.data);
    std::ofstream(chain.data / "sdk.yaml") << kStoreAnswers;
    // Each chain draws from its own generator, so thread timing does not change its draws: seed 2
    // and job 3 give 2000009.
    std::mt19937_64 random(options.seed * 1000003 + std::uint64_t(job));
    std::uniform_real_distribution<double> moment(0.05, options.longest);
    // The remainder goes to the first chains: 10 kills over 4 jobs make 3, 3, 2 and 2.
    const int kills = options.kills / options.jobs + (job < options.kills % options.jobs ? 1 : 0);
    // One launch more than kills, to check the last kill; it is killed too, later than any other.
    for (int leg = 0; leg <= kills; ++leg) {
      const std::uint64_t seed = random();
      const double killAt = leg < kills ? moment(random) : options.longest + 60;
      std::vector<std::string> args = arguments;
      args.insert(args.end(), {"--data", chain.data.string(), "--ledger", chain.ledger.string(), "--seed",
                               std::to_string(seed % 1000000), "--choices", std::to_string(seed), "--kill-at",
                               fmt::format("{:.3f}", killAt), "--kill-record", chain.record.string()});
      const auto log = folder / fmt::format("leg{}-{}.log", job, leg);
      // The ledger grows over the whole chain, so only lines added during this leg count against
      // it; an old failure would otherwise fail every later leg.
      const std::size_t failedBefore = Failures(chain.ledger).size();
      const int status = RunLeg(self, args, log);
      const auto failed = Failures(chain.ledger);
      // Taken after the leg has ended, so that chains wait for each other only while recording
      // results.
      std::lock_guard<std::mutex> hold(lock);
      ++launches;
      if (status != 0 || failed.size() > failedBefore) {
        const std::string why = failed.size() > failedBefore ? failed.back() : fmt::format("exit {}", status);
        failures.push_back(fmt::format("chain {} leg {} (--seed {} --kill-at {:.3f}, {}): {}", job, leg, seed % 1000000,
                                       killAt, log.string(), why));
        std::fprintf(stderr, "kills: %s\n", failures.back().c_str());
      } else {
        std::filesystem::remove(log);
      }
    }
  };
  std::vector<std::thread> threads;
  // A negative job count cast to size_t would be huge and make reserve throw.
  threads.reserve(static_cast<std::size_t>(std::max(options.jobs, 0)));
  for (int job = 0; job < options.jobs; ++job) threads.emplace_back(play, job);
  for (auto& thread : threads) thread.join();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  int kills = 0;
  for (int job = 0; job < options.jobs; ++job) kills += Kills(folder / fmt::format("ledger{}", job));
  std::printf("kills: %d kills, %d launches in %d chains (seed %llu), %zu failed; wall time %.0f s\n", kills, launches,
              options.jobs, static_cast<unsigned long long>(options.seed), failures.size(), wall);
  // After a failure the folder stays, since the messages name logs in it.
  if (failures.empty() && fresh) std::filesystem::remove_all(folder);
  return failures.empty() ? 0 : 1;
}

}  // namespace tessarel::drive

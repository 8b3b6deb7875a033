// The ad mediation SDK, as far as start-up, remote values and purchase tracking go (its ads are the ad step's).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tessarel::sdk {

/// What the SDK is started with; the flags travel as the texts "1" and "0".
struct AdmostStartConfig {
  std::string appId;
  std::string userChild = "0";
  bool isHuaweiApp = false;
  bool isApiHttps = true;
  std::string userConsent = "0";
  std::string subjectToGdpr = "0";
  std::string subjectToCcpa = "0";
};

class Admost {
 public:
  virtual ~Admost() = default;
  static Admost& Get();

  /// `done(ok, error)` once. The real SDK calls it on its own thread; callers move it to the main thread.
  virtual void Start(const AdmostStartConfig& config, std::function<void(bool ok, std::string error)> done) = 0;
  virtual bool Started() const = 0;

  /// Remote values; the default when the key has none. Usable in any state.
  virtual bool GetBoolean(const std::string& key, bool fallback) = 0;
  virtual std::int64_t GetLong(const std::string& key, std::int64_t fallback) = 0;
  virtual double GetDouble(const std::string& key, double fallback) = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback) = 0;

  /// `price` is a decimal text of at most 7 significant digits ("4.99").
  virtual void TrackIapForAndroid(const std::string& receipt, const std::string& price, const std::string& currency,
                                  const std::vector<std::string>& tags) = 0;
  virtual void SetAdjustUserId(const std::string& id) = 0;
};

}  // namespace tessarel::sdk

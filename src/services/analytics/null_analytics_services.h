// Back ends that stand for analytics services absent from this build: they count in the module's start-up, answer
// lookups of their interfaces, and send nothing, with a warning.
#pragma once

#include <string>

#include "services/analytics/analytics_services.h"

namespace tessarel {

/// A game-analytics service; only its null back end exists here.
class IGameAnalyticsService : public IAnalyticsService {
 public:
  virtual void SendDesignEvent(const std::string& eventName, std::optional<float> eventValue,
                               const OptionalParameters& fields) = 0;
  virtual void SendErrorEvent(const std::string& severity, const std::string& message,
                              const OptionalParameters& fields) = 0;

 protected:
  ~IGameAnalyticsService() = default;
};

/// The engine vendor's analytics; only its null back end exists here.
class IEngineAnalyticsService : public IAnalyticsService {
 public:
  virtual void SendGameStart(const OptionalParameters& data) = 0;
  virtual void SendScreenView(const std::string& name, const OptionalParameters& data) = 0;

 protected:
  ~IEngineAnalyticsService() = default;
};

/// The three null back ends share this: a warning for every send, never Ready.
class NullAnalyticsBase {
 protected:
  NullAnalyticsBase(std::string name, std::string warning) : name_(std::move(name)), warning_(std::move(warning)) {}
  void Warn() const;
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
  std::string warning_;
};

class NullGameAnalyticsService final : public IGameAnalyticsService, NullAnalyticsBase {
 public:
  NullGameAnalyticsService();
  void Initialize() override {}
  bool Ready() const override { return false; }
  void WhenReady(std::function<void(InitializationResult)> callback) override;
  std::string ServiceName() const override { return Name(); }
  void SendCustom(const std::string&, const OptionalParameters&) override { Warn(); }
  void SendDesignEvent(const std::string&, std::optional<float>, const OptionalParameters&) override { Warn(); }
  void SendErrorEvent(const std::string&, const std::string&, const OptionalParameters&) override { Warn(); }
};

class NullFacebookAnalyticsService final : public IFacebookAnalyticsService, NullAnalyticsBase {
 public:
  NullFacebookAnalyticsService();
  void Initialize() override {}
  bool Ready() const override { return false; }
  void WhenReady(std::function<void(InitializationResult)> callback) override;
  std::string ServiceName() const override { return Name(); }
  void SendCustom(const std::string&, const OptionalParameters&) override { Warn(); }
  void SendCustom(const std::string&, std::optional<float>, const OptionalParameters&) override { Warn(); }
  void SendAchievedLevel(const std::string&) override { Warn(); }
  void SendCompletedRegistration(const std::string&) override { Warn(); }
  void SendCompletedTutorial(const std::string&, bool) override { Warn(); }
  void SendInitiatedCheckout(const std::string&, const std::string&, std::int32_t, bool, const std::string&,
                             double) override {
    Warn();
  }
  void SendPurchased(std::int32_t, const std::string&, const std::string&, const std::string&, double) override {
    Warn();
  }
  void SendSpentCredits(const std::string&, const std::string&, double) override { Warn(); }
  void SendUnlockedAchievement(const std::string&) override { Warn(); }
};

class NullEngineAnalyticsService final : public IEngineAnalyticsService, NullAnalyticsBase {
 public:
  NullEngineAnalyticsService();
  void Initialize() override {}
  bool Ready() const override { return false; }
  /// Answers Initialized at once, though it never becomes Ready.
  void WhenReady(std::function<void(InitializationResult)> callback) override;
  std::string ServiceName() const override { return Name(); }
  void SendCustom(const std::string&, const OptionalParameters&) override { Warn(); }
  void SendGameStart(const OptionalParameters&) override { Warn(); }
  void SendScreenView(const std::string&, const OptionalParameters&) override { Warn(); }
};

}  // namespace tessarel

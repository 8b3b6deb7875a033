// What the analytics back ends hand their SDKs, as the call log records it: names, parameters, kinds and order, and
// the calls held until a back end has started.
#include <gtest/gtest.h>

#include "services/analytics/adjust_analytics_service.h"
#include "services/analytics/admost_analytics_service.h"
#include "services/analytics/firebase_analytics_service.h"
#include "services/analytics/null_analytics_services.h"
#include "services/services_fixture.h"

namespace tessarel {
namespace {

using nlohmann::json;
using testing::ServicesTest;

// The tests call the back ends through their interfaces and then read what reached the SDKs from
// the call log. The constructor stores a yes to data usage, and a test that needs another answer
// must store it before it calls Started.
class AnalyticsTest : public ServicesTest {
 protected:
  AnalyticsTest() { SeedConsent(DataUsageConsent::UserResponse::Yes); }

  // The configuration must be loaded before the boot that reads it. ASSERT_TRUE needs a function
  // returning void and leaves only this one when it fails, so the test body would still go on.
  void Started(const std::string& sdkYaml = "") {
    Load(sdkYaml);
    Boot();
    ASSERT_TRUE(RunUntil([] { return Quillon::Instance().Ready(); }));
  }

  // The back ends are found by interface, and the result is dereferenced unchecked, so Load must
  // have run. A boot is not needed, and some tests make calls before it on purpose.
  IFirebaseAnalyticsService& App() { return *Quillon::Service<IFirebaseAnalyticsService>(); }
  IAdjustAnalyticsService& Attribution() { return *Quillon::Service<IAdjustAnalyticsService>(); }

  /// The LogEvent calls, as [name, parameters].
  std::vector<json> Events() {
    std::vector<json> events;
    for (const auto& call : Calls("analytics"))
      if (call["call"] == "LogEvent") events.push_back(call["args"]);
    return events;
  }
  // Ad revenue goes out through another SDK call and is not in this list.
  std::vector<json> Tracked() {
    std::vector<json> events;
    for (const auto& call : Calls("adjust"))
      if (call["call"] == "trackEvent") events.push_back(call["args"]);
    return events;
  }
};

json Parameter(const char* name, const char* type, json value) {
  // The JSON library turns a braced list into an object when each element is a pair that begins
  // with a string, so this is an object with three keys.
  return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

/// The value the app analytics back end gave the ad-personalisation property at its start.
std::string AdPersonalisation(const std::vector<json>& calls) {
  // The first match is returned, which is the value set at the start. The text after the loop
  // keeps "never set" apart from "false".
  for (const auto& call : calls)
    if (call["call"] == "SetUserProperty" && call["args"]["name"] == "allow_personalized_ads")
      return call["args"]["value"];
  return "(not set)";
}

TEST_F(AnalyticsTest, StandardEventsCarryTheirParametersInOrderWithTheirKinds) {
  Started();
  // The success flag travels as the text "False", and extra parameters follow the standard ones.
  App().SendLevelEnd("7", false, AnalyticsParameters{{"dim_question", std::int32_t{112}}});
  // The parameters are expected in the event's own order, not in that of the arguments: the value
  // comes first in the call and fifth in the event.
  App().SendAdImpression(0.002, "Meadow", "unit-1", "INTER", "AdMost", "USD", std::nullopt);
  App().SendTutorialBegin(std::nullopt);
  App().SendTutorialEnd(AnalyticsParameters{});
  App().SendCustomInAppPurchase("iap_removeads_request", "com.tessarelpuzzle.removeads", "EUR", 4.99f, std::nullopt);

  const auto events = Events();
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[0]["name"], "level_end");
  EXPECT_EQ(events[0]["parameters"],
            json::array({Parameter("level_name", "text", "7"), Parameter("success", "text", "False"),
                         Parameter("dim_question", "int64", 112)}));
  EXPECT_EQ(events[1]["name"], "ad_impression");
  EXPECT_EQ(events[1]["parameters"],
            json::array({Parameter("ad_platform", "text", "AdMost"), Parameter("ad_source", "text", "Meadow"),
                         Parameter("ad_unit_name", "text", "unit-1"), Parameter("ad_format", "text", "INTER"),
                         Parameter("value", "double", 0.002), Parameter("currency", "text", "USD")}));
  EXPECT_FALSE(events[2].contains("parameters")) << "no table: the one-argument form";
  EXPECT_EQ(events[3]["parameters"], json::array()) << "an empty table: the two-argument form";
  EXPECT_EQ(events[4]["name"], "iap_removeads_request");
  // The price is a float and becomes a double on the way, which leaves it slightly off 4.99. An
  // exact comparison would fail.
  EXPECT_NEAR(events[4]["parameters"][2]["value"].get<double>(), 4.99, 1e-6);
  EXPECT_EQ(AdPersonalisation(Calls("analytics")), "true") << "the stored answer is yes";
}

TEST_F(AnalyticsTest, APlayerWhoSaidNoIsNeverReportedAsAllowingPersonalisedAds) {
  // Replaces the yes stored by the constructor, and must come before the start, when the property
  // is set.
  SeedConsent(DataUsageConsent::UserResponse::No);
  Started();
  EXPECT_EQ(AdPersonalisation(Calls("analytics")), "false");
}

TEST_F(AnalyticsTest, ExtraValuesConvertByTheirExactKind) {
  // Has to come before the start, so that the notes on converted and skipped parameters are there
  // to be counted below.
  LogEverything("QuillonConfig");
  Started();
  // Eight parameters go in and six come out. The flag and the missing value are left out with a
  // log line each, while the repeated name is sent twice. 4294967295 has all 32 bits set, so read
  // as a signed int it becomes -1. 0.5 is exact in both float and double and can be compared
  // directly.
  App().SendCustom("ev_probe", AnalyticsParameters{{"small", std::int32_t{5}},
                                                   {"single", 0.5f},
                                                   {"unsigned", std::uint32_t{4294967295u}},
                                                   {"huge", std::uint64_t{7}},
                                                   {"flag", true},
                                                   {"missing", std::monostate{}},
                                                   {"word", std::string("hi")},
                                                   {"word", std::string("again")}});

  const auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], "ev_probe") << "a name missing from the event table is sent as it is";
  EXPECT_EQ(events[0]["parameters"],
            json::array({Parameter("small", "int64", 5), Parameter("single", "double", 0.5),
                         Parameter("unsigned", "int64", -1), Parameter("huge", "int64", 7),
                         Parameter("word", "text", "hi"), Parameter("word", "text", "again")}));
  EXPECT_EQ(LinesWith("Parameter unsigned is uint. Casted to int").size(), 1u);
  EXPECT_EQ(LinesWith("Parameter flag isn't int, float, long, double or string. Thus it won't be sent").size(), 1u);
  EXPECT_EQ(LinesWith("Parameter missing isn't int").size(), 1u);
}

TEST_F(AnalyticsTest, SendsRefusedBeforeTheAppIsUpRunInOrderAfterTheStart) {
  Load();
  // The modules are loaded but not booted, so these calls are held back. Both SDK logs must stay
  // empty until the start.
  App().SendLevelStart("1", std::nullopt);
  App().SendCustom("ev_level_show", AnalyticsParameters{{"dim_question", std::string("101")}});
  Attribution().SendCustom("level_view_001", std::nullopt);
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(Tracked().empty());

  Boot();
  ASSERT_TRUE(RunUntil([] { return Quillon::Instance().Ready(); }));
  // The held calls run in the order they were made, level_start before ev_level_show.
  const auto events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "level_start");
  EXPECT_EQ(events[1]["name"], "ev_level_show");
  ASSERT_EQ(Tracked().size(), 1u);
  // This name has no entry in the event table, so the name itself is sent as the token.
  EXPECT_EQ(Tracked()[0]["token"], "level_view_001");
}

TEST_F(AnalyticsTest, HeldCallsAreDroppedWhenABackEndFailsToStart) {
  // An empty app token makes the attribution back end refuse to start. The file must be written
  // before Load reads it.
  WriteConfig("AdjustAnalyticsServiceConfig", "androidAppToken: \"\"\n");
  Load();
  Attribution().SendCustom("level_view_001", std::nullopt);
  Quillon::Service<IAdmostAnalyticsService>()->SendIapEvent({"shop"}, "removeads", "receipt-1", "USD", 4.99f);
  Boot();
  // The module becomes ready although one of its back ends failed: ready means that each has
  // answered, not that each has started.
  ASSERT_TRUE(RunUntil([] { return Quillon::Instance().Ready(); }));

  EXPECT_FALSE(AdjustAnalyticsService::Instance().Ready());
  EXPECT_EQ(LinesWith("App Token is invalid.").size(), 1u);
  EXPECT_TRUE(Tracked().empty());
  const auto admost = Calls("admost");
  ASSERT_FALSE(admost.empty());
  // The purchase was held like the attribution event, but its back end did start, so it is the
  // last call made there. One failed back end does not cost the others their held calls.
  EXPECT_EQ(admost.back()["call"], "trackIAPForAndroid") << "the purchase back end started and sent its held call";
  EXPECT_EQ(admost.back()["args"]["price"], "4.99");
}

TEST_F(AnalyticsTest, AttributionEventsCarryTokensTextParametersAndRevenue) {
  // The two tokens of the first event differ on purpose: tok10x has to arrive and not levelTen,
  // which shows that the attribution column is the one read.
  WriteConfig("QuillonConfig",
              "events:\n  level_complete_010: {token: levelTen, adjustToken: tok10x}\n"
              "  iap_total: {token: iap_total, adjustToken: tokIap}\n");
  Started();
  Attribution().SendCustom("level_complete_010",
                           AnalyticsParameters{{"dim_level", std::int32_t{10}}, {"missing", std::monostate{}}});
  Attribution().SendInAppPurchaseRevenueEvent("iap_total", 4.99, "USD");
  Attribution().SendAdRevenue(0.002, "Meadow", "unit-1", "BeforeWin", "AppLovin", "USD");
  Attribution().SendAdRevenue(0, "Meadow", "unit-1", "BeforeWin", "AppLovin", "USD");
  // Of the three ad revenues only the first goes out. The second is refused for its zero value and
  // this one for its source, with one log line each.
  Attribution().SendAdRevenue(0.002, "Meadow", "unit-1", "BeforeWin", "Facebook", "USD");

  const auto tracked = Tracked();
  ASSERT_EQ(tracked.size(), 2u);
  EXPECT_EQ(tracked[0]["token"], "tok10x");
  // The pairs need json::array around them, since a plain braced list of such pairs would become
  // an object. The missing value is sent here as an empty text, while the app analytics leaves it
  // out.
  EXPECT_EQ(tracked[0]["callbackParameters"],
            json::array({json::array({"dim_level", "10"}), json::array({"missing", ""})}));
  EXPECT_EQ(tracked[1]["token"], "tokIap");
  // The amount sent is 85 percent of the price, about 4.2415. The factor has to be the float
  // 0.85f: as a double it differs by about 2.4e-8, which after the multiplication is more than the
  // 1e-9 allowed.
  EXPECT_NEAR(tracked[1]["revenue"]["amount"].get<double>(), 4.99 * 0.85f, 1e-9);
  std::vector<json> revenues;
  for (const auto& call : Calls("adjust"))
    if (call["call"] == "trackAdRevenue") revenues.push_back(call["args"]);
  ASSERT_EQ(revenues.size(), 1u);
  EXPECT_EQ(revenues[0]["source"], "applovin_max_sdk");
  EXPECT_EQ(LinesWith("Revenue value is invalid.").size(), 1u);
  EXPECT_EQ(LinesWith("source is invalid!").size(), 1u);
}

TEST_F(AnalyticsTest, TheAttributionIdReachesTheOtherServicesAndSecretsStayOutOfTheLog) {
  Started();
  ASSERT_TRUE(RunUntil([] { return !AdjustAnalyticsService::AdjustID().empty(); }, 2));
  // The id is known now, but passing it on may take further frames.
  Frames(3);
  const std::string id = AdjustAnalyticsService::AdjustID();
  std::vector<std::string> handed;
  // Not each call has an id, and reading a missing key from a constant JSON object is undefined,
  // so contains has to be asked first.
  for (const auto& call : Calls())
    if (call["args"].contains("id") && call["args"]["id"] == id)
      handed.push_back(call["service"].get<std::string>() + "." + call["call"].get<std::string>());
  // The order counts as well: the vectors are equal only if the services received the id in this
  // sequence, and once each.
  EXPECT_EQ(handed, (std::vector<std::string>{"crashlytics.SetUserId", "gameServices.SetExternalUserId",
                                              "analytics.SetUserId", "admost.setAdjustUserId"}));
  // The raw file is searched, not the parsed calls, so the token would be noticed in whatever
  // field it turned up.
  const std::string log = *ReadWholeFile(dataFolder() / "sdk-calls.jsonl");
  EXPECT_EQ(log.find("local-app-token"), std::string::npos);
  EXPECT_TRUE(preferences().Has("AdjustAnalyticsService")) << "the id is kept for the next start";
}

TEST_F(AnalyticsTest, TheModuleCountsEveryReportAndFindsBackEndsByInterface) {
  Started("services:\n  admost: {fail: \"down\"}\n");
  // A back end that is set to fail is still registered and counted, so the total stays at six.
  EXPECT_EQ(Quillon::Services().size(), 6u);
  EXPECT_NE(Quillon::Service<IGameAnalyticsService>(), nullptr);
  EXPECT_NE(Quillon::Service<IFacebookAnalyticsService>(), nullptr);
  EXPECT_EQ(LinesWith("Service 6 / 6").size(), 0u) << "Info lines stay hidden under the shipped log flags";
  // Registering a back end a second time must not add another entry: the count below is still six.
  Quillon::RegisterService(AdjustAnalyticsService::Instance());
  EXPECT_EQ(Quillon::Services().size(), 6u);
}

TEST_F(AnalyticsTest, NullBackEndsAnswerAtOnceNeverBecomeReadyAndSendNothing) {
  Load();
  auto& game = *Quillon::Service<IGameAnalyticsService>();
  auto& engine = *Quillon::Service<IEngineAnalyticsService>();
  std::vector<InitializationResult> results;
  // No boot or frame follows, so the callbacks have to run inside WhenReady itself for the results
  // to be there below.
  game.WhenReady([&](InitializationResult r) { results.push_back(r); });
  engine.WhenReady([&](InitializationResult r) { results.push_back(r); });
  EXPECT_EQ(results, (std::vector<InitializationResult>{InitializationResult::FailedToInitialize,
                                                        InitializationResult::Initialized}));
  EXPECT_FALSE(game.Ready());
  EXPECT_FALSE(engine.Ready());
  game.SendProgressionEvent(GameAnalytics::ProgressionStatus::Start, "world1", "", "", 10, std::nullopt);
  engine.SendLevelStart(1, "level1", std::nullopt);
  Quillon::Service<IFacebookAnalyticsService>()->SendAchievedLevel("1");
  EXPECT_EQ(LinesWith("You are using game analytics service without importing it! Is this intentional?").size(), 1u);
  EXPECT_EQ(LinesWith("You are using facebook analytics service without importing it!").size(), 1u);
  // Three sends to three back ends give three warnings: the two checked above and one from the
  // engine back end.
  EXPECT_EQ(LinesWith("without importing it!").size(), 3u);
  EXPECT_TRUE(Calls("analytics").empty());
}

struct NameCase {
  std::string built;
  std::string expected;
};

TEST_F(AnalyticsTest, NameBuildersFollowTheConfiguredTagsAndFormats) {
  Load();
  // The names are built while this list is filled, so the settings changed further down do not
  // touch these cases. The product name is what follows the last dot: a name without a dot is used
  // whole, and one that ends in a dot leaves only the tag.
  std::vector<NameCase> cases{
      {QuillonUtility::GetIapEventName("com.tessarelpuzzle.removeads"), "iap_removeads"},
      {QuillonUtility::GetIapEventName("com.tessarelpuzzle.removeads", "usercancelled"), "iap_removeads_usercancelled"},
      {QuillonUtility::GetIapEventName("plain"), "iap_plain"},
      {QuillonUtility::GetIapEventName("ends."), "iap_"},
      {QuillonUtility::GetLevelEventName(std::int64_t{5}, "start"), "level5_start"},
      {QuillonUtility::GetECPMEventName(50), "ecpmGreaterThan50"},
      {QuillonUtility::GetCumulativeRevenueEventName(10), "cumulativeRevenueGreaterThan10"},
      {QuillonUtility::GetCumulativeRevenueCountEventName(10), "cumulativeRevenueCountGreaterThan10"},
  };
  // The settings are changed in the loaded configuration and apply from the next name on. With
  // "000" the level number is padded to three digits, so 5 becomes 005.
  Quillon::Config()->DefaultLevelEventFormatter = "000";
  Quillon::Config()->DefaultIAPEventTag = "buy_";
  cases.push_back({QuillonUtility::GetLevelEventName(std::int64_t{5}, "start"), "level005_start"});
  cases.push_back({QuillonUtility::GetIapEventName("a.b"), "buy_b"});
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST_F(AnalyticsTest, TheEventTableAnswersLookupsAndItsCheckFlagsEmptyTokens) {
  // The last entry spells some keys with a leading underscore, and these must be read just like
  // the plain ones.
  WriteConfig(
      "QuillonConfig",
      "events:\n  rate: {token: rate_app, adjustToken: tokRate, isConversionEvent: false, conversionValue: 7}\n"
      "  shop_click: {token: shop_click}\n"
      "  share: {token: share, _adjustToken: tokShare, _overrideAdjustTokenForIOS: true, _adjustTokenIOS: tokI}\n");
  Load();
  // The interface given as type argument picks the column: for "rate" the attribution service gets
  // tokRate and the app analytics rate_app. An empty event name has no token at all.
  EXPECT_EQ(QuillonUtility::GetToken<IAdjustAnalyticsService>("rate"), "tokRate");
  EXPECT_EQ(QuillonUtility::GetToken<IAdjustAnalyticsService>("share"), "tokShare") << "this build is the Android one";
  EXPECT_EQ(QuillonUtility::GetToken<IFirebaseAnalyticsService>("rate"), "rate_app");
  EXPECT_EQ(QuillonUtility::GetToken<IFirebaseAnalyticsService>(""), std::nullopt);
  std::int32_t value = 0;
  // The return value says whether the event counts as a conversion. The number is filled in either
  // way, so a caller must look at the result before using it.
  EXPECT_FALSE(QuillonUtility::TryGetConversionValue("rate", value));
  EXPECT_EQ(value, 7);

  std::string message;
  QuillonConfig::MessageType type{};
  // Of the three events only shop_click lacks an adjust token, so one line is reported. The check
  // returns false for a warning too, not just for errors.
  EXPECT_FALSE(QuillonConfig::ValidateEvents(&Quillon::Config()->events, message, type));
  EXPECT_EQ(type, QuillonConfig::MessageType::Warning);
  EXPECT_EQ(message, "\n[WARNING] The adjust token of item \"shop_click\" is empty.");
}

}  // namespace
}  // namespace tessarel

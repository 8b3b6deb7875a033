/*
 * Loads YAML configuration files into typed assets and checks how they are kept, overridden and
 * refused, then how fields marked as remote carry keys, default texts and incoming values.
 * AdCaps::Describe is the link between both halves: its field names serve as YAML keys and
 * override names, and its marks give the remote settings. The ConfigAssetsTest cases write a file
 * into the fixture's folder before they load it, and compare pointers to tell the one shared asset
 * from a separate object. The RemoteSettingTest cases need neither file nor fixture and work on
 * plain AdCaps objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/config_assets.h"
#include "core/config/remote_config_asset.h"
#include "core/config/remote_setting.h"
#include "core/core_fixture.h"

namespace tessarel::config_test {
// The numbers matter, because remote text carries the number and not the name: Combined is written
// as "2", and an incoming "1" selects Multi.
enum class Strategy { Single = 0, Multi = 1, Combined = 2 };
}
TESSAREL_ENUM_NAMES(tessarel::config_test::Strategy, {tessarel::config_test::Strategy::Single, "Single"},
                    {tessarel::config_test::Strategy::Multi, "Multi"},
                    {tessarel::config_test::Strategy::Combined, "Combined"});

namespace tessarel {
namespace {

using config_test::Strategy;
using testing::CoreTest;

// Only fills the template parameter of RemoteConfigAsset; no object of it is made here.
struct Provider {};

class AdCaps final : public RemoteConfigAsset<Provider> {
 public:
  // The initialisers are the values a field keeps when the file does not name it, so the tests
  // rely on 30, true and the rest.
  int interstitialGap = 30;
  bool rewardedOn = true;
  std::string title = "Sample";
  Strategy strategy = Strategy::Single;
  std::vector<int> levels{3, 5};
  double price = 0.5;

  // Five fields are marked as remote and title is a plain one, which lets the tests tell the two
  // kinds apart.
  static void Describe(Type<AdCaps>& type) {
    RemoteField(type, "interstitialGap", &AdCaps::interstitialGap, {"Inters_Gap"});
    // Two blanks count as no key, so the cache id becomes "AdCaps_rewardedOn"; the true arrives as
    // UseAsDefault.
    RemoteField(type, "rewardedOn", &AdCaps::rewardedOn, {"  ", true});
    type.Field("title", &AdCaps::title);
    RemoteField(type, "strategy", &AdCaps::strategy, {"Ad_Strategy"});
    // A list needs the JSON parser: the default travels as "[3,5]", and remote text must be a
    // whole JSON array.
    RemoteField(type, "levels", &AdCaps::levels, {"Level_List", false, RemoteParser::JSON});
    RemoteField(type, "price", &AdCaps::price, {"Hint_Price"});
  }
};

using ConfigAssetsTest = CoreTest;

TEST_F(ConfigAssetsTest, EveryLoadGivesTheSameMutableObject) {
  WriteConfig("AdCaps", "interstitialGap: 45\ntitle: Offers\n");
  AdCaps* first = XwUtility::LoadConfig<AdCaps>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->interstitialGap, 45);
  EXPECT_EQ(first->title, "Offers");
  EXPECT_TRUE(first->rewardedOn) << "fields the file leaves out keep their defaults";
  // A change made through the pointer outlives later loads. If a load read the file again, 45
  // would come back.
  first->interstitialGap = 90;
  EXPECT_EQ(ConfigAssets::Load<AdCaps>(), first);
  EXPECT_EQ(XwUtility::LoadConfig<AdCaps>()->interstitialGap, 90);
}

TEST_F(ConfigAssetsTest, AnOverrideOfALoadedAssetChangesItInPlace) {
  WriteConfig("AdCaps", "interstitialGap: 45\n");
  AdCaps* first = XwUtility::LoadConfig<AdCaps>();
  ASSERT_NE(first, nullptr);
  // Overrides are given as text and converted to the field's type, so "60" replaces the 45 from
  // the file.
  ConfigAssets::SetOverride("AdCaps", "interstitialGap", "60");
  EXPECT_EQ(XwUtility::LoadConfig<AdCaps>(), first) << "whoever holds the asset keeps a live one";
  EXPECT_EQ(first->interstitialGap, 60);
  // An unknown field name is logged as one error and does not throw.
  ConfigAssets::SetOverride("AdCaps", "noSuchField", "1");
  EXPECT_EQ(Count(LogSeverity::Error), 1);
}

TEST_F(ConfigAssetsTest, AMissingAssetGivesNothingUntilItExists) {
  EXPECT_EQ(XwUtility::LoadConfig<AdCaps>(), nullptr);
  // A file that does not exist is no error, so nothing is logged.
  EXPECT_TRUE(lines.empty());
  // The earlier miss is not remembered, and an empty file is a valid asset made of defaults only.
  WriteConfig("AdCaps", "");
  ASSERT_NE(XwUtility::LoadConfig<AdCaps>(), nullptr);
  EXPECT_EQ(XwUtility::LoadConfig<AdCaps>()->interstitialGap, 30);
}

TEST_F(ConfigAssetsTest, ABrokenAssetIsReportedWithItsPlaceAndGivesNothing) {
  // The second key lacks an "i". One unknown key refuses the whole asset, although the first line
  // reads well.
  WriteConfig("AdCaps", "interstitialGap: 45\ninterstitalGap: 50\n");
  EXPECT_EQ(XwUtility::LoadConfig<AdCaps>(), nullptr);
  // Must stop the test on failure, because the next checks index lines[0].
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].first, LogSeverity::Error);
  EXPECT_NE(lines[0].second.find("config/AdCaps.yaml:2"), std::string::npos) << lines[0].second;
  EXPECT_NE(lines[0].second.find("interstitialGap"), std::string::npos) << "names the nearest field";

  // This file is read afresh and adds a second log line, so the first failure was not kept as the
  // answer.
  WriteConfig("AdCaps", "rewardedOn: maybe\n");
  EXPECT_EQ(XwUtility::LoadConfig<AdCaps>(), nullptr);
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(ConfigAssetsTest, OneFieldIsReadWithoutTheRestOfTheFile) {
  // The rest of the file is not read, so the unknown field further on is not seen yet.
  WriteConfig("AdCaps", "title: Offers\ninterstitialGap: 45\ninterstitalGap: 50\n");
  // Set before anything is loaded, the override still reaches the object made for a single field.
  ConfigAssets::SetOverride("AdCaps", "price", "2");
  const auto glimpse = ConfigAssets::LoadForField<AdCaps>("title");
  ASSERT_NE(glimpse, nullptr);
  EXPECT_EQ(glimpse->title, "Offers");
  EXPECT_EQ(glimpse->interstitialGap, 30) << "the other fields keep their defaults";
  EXPECT_DOUBLE_EQ(glimpse->price, 2) << "overrides hold";
  EXPECT_TRUE(lines.empty());
  // Gives null because the partly read object was never stored as the loaded asset.
  EXPECT_EQ(XwUtility::LoadConfig<AdCaps>(), nullptr) << "the whole file is still read, and refused, when it is loaded";
  EXPECT_EQ(Count(LogSeverity::Error), 1);

  // A field the file does not give plainly, or a value that does not read, is answered by the whole file.
  struct Case {
    const char* text;
    // Whether the file as a whole reads, which here also decides whether the single-field load
    // gives an asset.
    bool loads;
  };
  // In turn: title is absent, title is a list where text is expected, the top level is a list, and
  // a bracket is left open ahead of title.
  for (const auto& [text, loads] : {Case{"interstitialGap: 45\n", true}, Case{"title: [1, 2]\n", false},
                                    Case{"- title: Offers\n", false}, Case{"interstitialGap: [\ntitle: x\n", false}}) {
    // Setting the same folder again makes the next load read the file. Without it the asset of the
    // first case would still answer for the second.
    ConfigAssets::SetFolder(ConfigAssets::Folder());
    WriteConfig("AdCaps", text);
    const auto asset = ConfigAssets::LoadForField<AdCaps>("title");
    EXPECT_EQ(asset != nullptr, loads) << text;
    // In the refused cases both sides are null; in the loading case both are the same shared
    // object.
    EXPECT_EQ(asset.get(), XwUtility::LoadConfig<AdCaps>()) << text;
  }
  // The last case left nothing loaded, so this text is read without setting the folder again.
  WriteConfig("AdCaps", "interstitialGap: 45\n");
  AdCaps* loaded = XwUtility::LoadConfig<AdCaps>();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(ConfigAssets::LoadForField<AdCaps>("interstitialGap").get(), loaded) << "a loaded asset is lent";
}

// Searches the marked fields by name. A name that is not marked throws, so a misspelt test fails
// with that name and no null is dereferenced.
const RemoteFieldInfo& Marked(std::string_view field) {
  for (const RemoteFieldInfo* info : RemoteFieldsOf(TypeOf<AdCaps>()))
    if (info->field == field) return *info;
  throw std::logic_error("not marked: " + std::string(field));
}

TEST(RemoteSettingTest, MarkedFieldsCarryTheirKeysAndDefaults) {
  const auto fields = RemoteFieldsOf(TypeOf<AdCaps>());
  ASSERT_EQ(fields.size(), 5u) << "unmarked fields are not remote";
  EXPECT_EQ(Marked("interstitialGap").cacheId, "Inters_Gap");
  EXPECT_EQ(Marked("rewardedOn").cacheId, "AdCaps_rewardedOn") << "a blank key falls back to asset and field";
  EXPECT_TRUE(Marked("rewardedOn").setting.UseAsDefault);
  EXPECT_EQ(TypeOf<AdCaps>().FindField("interstitialGap")->options.remoteKey, "Inters_Gap");
  EXPECT_TRUE(TypeOf<AdCaps>().FindField("title")->options.remoteKey.empty());

  AdCaps caps;
  // Moved away from its default to show that the text comes from the object passed in, giving "2"
  // and not "0".
  caps.strategy = Strategy::Combined;
  struct Expected {
    const char* field;
    const char* text;
  };
  for (const auto& [field, text] : {Expected{"interstitialGap", "30"}, Expected{"rewardedOn", "true"},
                                    Expected{"strategy", "2"}, Expected{"levels", "[3,5]"}, Expected{"price", "0.5"}})
    EXPECT_EQ(Marked(field).text(caps), text) << field;
}

// One object goes through all the cases, so their order counts: the refused texts for levels and
// interstitialGap come after accepted ones, and the final checks show that the accepted values
// survived.
TEST(RemoteSettingTest, RemoteTextIsWrittenIntoTheFieldOrRefused) {
  AdCaps caps;
  struct Case {
    const char* field;
    const char* remote;
    bool taken;
  };
  for (const auto& [field, remote, taken] :
       {Case{"interstitialGap", "120", true}, Case{"strategy", "1", true}, Case{"levels", "[7, 8, 9]", true},
        Case{"price", "1.25", true}, Case{"rewardedOn", "false", true}, Case{"levels", "", false},
        Case{"levels", "[1, oops", false}, Case{"interstitialGap", "many", false}})
    EXPECT_EQ(!Marked(field).apply(caps, remote).has_value(), taken) << field << " <- '" << remote << "'";

  EXPECT_EQ(caps.interstitialGap, 120);
  EXPECT_EQ(caps.strategy, Strategy::Multi) << "an enumeration takes the member with that number";
  EXPECT_EQ(caps.levels, (std::vector<int>{7, 8, 9})) << "refused JSON leaves the field as it was";
  EXPECT_DOUBLE_EQ(caps.price, 1.25);
  EXPECT_FALSE(caps.rewardedOn);
}

}  // namespace
}  // namespace tessarel

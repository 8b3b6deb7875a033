#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

// The game answers fontconfig's match and sort from what it chose before for the same pattern at another size.
// These compare its answers with fontconfig's own, reached past the game's through the dynamic loader.

namespace tessarel {
namespace {

using SortFunction = FcFontSet* (*)(FcConfig*, FcFontSet**, int, FcPattern*, FcBool, FcCharSet**, FcResult*);
using MatchFunction = FcPattern* (*)(FcConfig*, FcFontSet**, int, FcPattern*, FcResult*);

SortFunction RealSort() { return reinterpret_cast<SortFunction>(dlsym(RTLD_NEXT, "FcFontSetSort")); }
MatchFunction RealMatch() { return reinterpret_cast<MatchFunction>(dlsym(RTLD_NEXT, "FcFontSetMatch")); }

std::string Name(FcPattern* pattern) {
  FcChar8* name = FcNameUnparse(pattern);
  std::string text = name ? reinterpret_cast<const char*>(name) : "";
  FcStrFree(name);
  return text;
}

/// The files of a sorted list, in order; the list is freed.
std::vector<std::string> Files(FcFontSet* sorted) {
  std::vector<std::string> files;
  if (!sorted) return files;
  for (int f = 0; f < sorted->nfont; ++f) {
    FcChar8* file = nullptr;
    FcPatternGetString(sorted->fonts[f], FC_FILE, 0, &file);
    files.emplace_back(file ? reinterpret_cast<const char*>(file) : "?");
  }
  FcFontSetDestroy(sorted);
  return files;
}

/// A request as Pango makes one: families, weight and language, at a pixel size, with the configuration's rules.
FcPattern* Request(FcConfig* config, const char* families, int weight, const char* language, double pixelSize) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(families));
  FcPatternAddInteger(pattern, FC_WEIGHT, weight);
  FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
  FcPatternAddDouble(pattern, FC_SIZE, pixelSize * 72.0 / 96.0);
  FcLangSet* languages = FcLangSetCreate();
  FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>(language));
  FcPatternAddLangSet(pattern, FC_LANG, languages);
  FcLangSetDestroy(languages);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  return pattern;
}

/// Both answers for `request` in `fonts`: the game's and fontconfig's, each asked twice so that the game answers
/// the second time from what it kept.
void ExpectSameAnswers(FcConfig* config, FcFontSet* fonts, FcPattern* request) {
  SCOPED_TRACE(Name(request));
  FcResult result;
  for (int time = 0; time < 2; ++time) {
    EXPECT_EQ(Files(FcFontSetSort(config, &fonts, 1, request, FcTrue, nullptr, &result)),
              Files(RealSort()(config, &fonts, 1, request, FcTrue, nullptr, &result)));
    FcPattern* ours = FcFontSetMatch(config, &fonts, 1, request, &result);
    FcPattern* theirs = RealMatch()(config, &fonts, 1, request, &result);
    ASSERT_NE(ours, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(Name(ours), Name(theirs));
    FcPatternDestroy(ours);
    FcPatternDestroy(theirs);
  }
}

/// A copy of the font list, as Pango hands one over for every request.
FcFontSet* Copy(FcFontSet* fonts) {
  FcFontSet* copy = FcFontSetCreate();
  for (int f = 0; f < fonts->nfont; ++f) {
    FcPatternReference(fonts->fonts[f]);
    FcFontSetAdd(copy, fonts->fonts[f]);
  }
  return copy;
}

TEST(FontMatchCache, AnswersAsFontconfigForTheGamesFontsAtEverySize) {
  ASSERT_TRUE(FcInit());
  FcConfig* config = FcConfigGetCurrent();
  FcFontSet* system = FcConfigGetFonts(config, FcSetSystem);
  ASSERT_NE(system, nullptr);
  // The sizes include the colour emoji's own (109 pixels), where that bitmap font scores differently.
  for (const char* families : {"Quicksand,Noto Sans,Noto Sans Arabic", "Noto Color Emoji", "sans-serif"}) {
    for (const char* language : {"en", "ar"}) {
      for (int weight : {FC_WEIGHT_MEDIUM, FC_WEIGHT_BOLD}) {
        for (double size : {4.15918, 12.0, 64.0, 108.5, 109.0, 131.0}) {
          FcFontSet* fonts = Copy(system);
          FcPattern* request = Request(config, families, weight, language, size);
          ExpectSameAnswers(config, fonts, request);
          FcPatternDestroy(request);
          FcFontSetDestroy(fonts);
        }
      }
    }
  }
}

TEST(FontMatchCache, AWeakFamilyIsNotAnsweredAsAStrongOne) {
  ASSERT_TRUE(FcInit());
  FcConfig* config = FcConfigGetCurrent();
  FcFontSet* system = FcConfigGetFonts(config, FcSetSystem);
  ASSERT_NE(system, nullptr);
  // A strong family outranks the language and a weak one does not, so for a family without Arabic the two
  // requests, equal in every value, put different fonts first.
  std::vector<std::string> firsts;
  for (bool weak : {false, true}) {
    FcPattern* request = FcPatternCreate();
    FcValue family{};
    family.type = FcTypeString;
    family.u.s = reinterpret_cast<const FcChar8*>("Quicksand");
    if (weak)
      FcPatternAddWeak(request, FC_FAMILY, family, FcTrue);
    else
      FcPatternAdd(request, FC_FAMILY, family, FcTrue);
    FcPatternAddString(request, FC_LANG, reinterpret_cast<const FcChar8*>("ar"));
    FcPatternAddDouble(request, FC_PIXEL_SIZE, 20.0);
    FcFontSet* fonts = Copy(system);
    ExpectSameAnswers(config, fonts, request);
    FcResult result;
    const auto files = Files(FcFontSetSort(config, &fonts, 1, request, FcTrue, nullptr, &result));
    firsts.push_back(files.empty() ? "" : files.front());
    FcPatternDestroy(request);
    FcFontSetDestroy(fonts);
  }
  EXPECT_NE(firsts[0], firsts[1]);
}

/// A bitmap font of one family at one pixel size, with one character of its own (so a trimmed list keeps it).
FcPattern* BitmapFont(const char* family, const char* file, double pixelSize, FcChar32 character) {
  FcCharSet* characters = FcCharSetCreate();
  FcCharSetAddChar(characters, character);
  FcPattern* font =
      FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, FC_FILE, FcTypeString, file, FC_PIXEL_SIZE, FcTypeDouble,
                     pixelSize, FC_SCALABLE, FcTypeBool, FcFalse, FC_CHARSET, FcTypeCharSet, characters, nullptr);
  FcCharSetDestroy(characters);
  return font;
}

TEST(FontMatchCache, ListsWhoseSizesDecideTheOrderAreAskedEveryTime) {
  ASSERT_TRUE(FcInit());
  FcConfig* config = FcConfigGetCurrent();
  // Two sizes of one family: which comes first follows the size asked for.
  FcFontSet* fonts = FcFontSetCreate();
  FcFontSetAdd(fonts, BitmapFont("Pixel", "/fonts/pixel-10.pcf", 10, 'a'));
  FcFontSetAdd(fonts, BitmapFont("Pixel", "/fonts/pixel-20.pcf", 20, 'b'));
  for (double size : {11.0, 19.0, 12.0, 18.0}) {
    FcPattern* request =
        FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, "Pixel", FC_PIXEL_SIZE, FcTypeDouble, size, nullptr);
    ExpectSameAnswers(config, fonts, request);
    FcResult result;
    const auto files = Files(FcFontSetSort(config, &fonts, 1, request, FcTrue, nullptr, &result));
    ASSERT_FALSE(files.empty());
    EXPECT_EQ(files.front(), size < 15 ? "/fonts/pixel-10.pcf" : "/fonts/pixel-20.pcf");
    FcPatternDestroy(request);
  }
  FcFontSetDestroy(fonts);
}

}  // namespace
}  // namespace tessarel

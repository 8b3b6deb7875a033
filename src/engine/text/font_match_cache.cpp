// Pango asks fontconfig to match and sort the whole font list once for every size of every font it is handed: a
// label shrunk to fit tries several sizes, and a screen's labels come in dozens, so a short run spent a quarter of its
// time in these two calls. Which font comes first, and in what order the others follow, depend on the size only
// through fonts that carry a size of their own (a bitmap font's pixel size), and only in whether the size asked for
// is that one. So the two calls are answered here, once for each pattern with its size set aside, and the fonts they
// chose are prepared at the size asked for exactly as fontconfig prepares them. Font lists where the size could
// change more than that (two bitmap sizes, a font with an optical-size range) go to fontconfig every time.
//
// These definitions take the place of fontconfig's for the libraries in the process; the real ones are reached
// through the dynamic loader.

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using SortFunction = FcFontSet* (*)(FcConfig*, FcFontSet**, int, FcPattern*, FcBool, FcCharSet**, FcResult*);
using MatchFunction = FcPattern* (*)(FcConfig*, FcFontSet**, int, FcPattern*, FcResult*);

template <class Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

/// What a font list's own sizes let a pattern's size change: nothing (no font carries a size), only whether it is
/// the one pixel size some fonts carry, or more than that (nullopt: ask fontconfig).
struct SizeRule {
  std::optional<double> pixelSize;
};

std::optional<SizeRule> RuleFor(FcFontSet** sets, int count) {
  SizeRule rule;
  for (int s = 0; s < count; ++s) {
    if (!sets[s]) continue;
    for (int f = 0; f < sets[s]->nfont; ++f) {
      FcPattern* font = sets[s]->fonts[f];
      FcValue value;
      if (FcPatternGet(font, FC_SIZE, 0, &value) == FcResultMatch) return std::nullopt;
      for (int n = 0; FcPatternGet(font, FC_PIXEL_SIZE, n, &value) == FcResultMatch; ++n) {
        if (value.type != FcTypeDouble && value.type != FcTypeInteger) return std::nullopt;
        const double size = value.type == FcTypeDouble ? value.u.d : value.u.i;
        if (rule.pixelSize && *rule.pixelSize != size) return std::nullopt;
        rule.pixelSize = size;
      }
    }
  }
  return rule;
}

template <class Value>
void AppendBytes(std::string& key, const Value& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// Appends one value with its type and binding (a strong family scores apart from a weak one); false for a type it
/// cannot write out.
bool AppendValue(std::string& key, const FcValue& value, FcValueBinding binding) {
  key += static_cast<char>(value.type);
  key += static_cast<char>(binding);
  switch (value.type) {
    case FcTypeUnknown:
    case FcTypeVoid:
      return true;
    case FcTypeInteger:
      AppendBytes(key, value.u.i);
      return true;
    case FcTypeDouble:
      AppendBytes(key, value.u.d);
      return true;
    case FcTypeString:
      key += reinterpret_cast<const char*>(value.u.s);
      key += '\0';
      return true;
    case FcTypeBool:
      AppendBytes(key, value.u.b);
      return true;
    case FcTypeMatrix:
      AppendBytes(key, *value.u.m);
      return true;
    case FcTypeCharSet: {
      FcChar32 map[FC_CHARSET_MAP_SIZE];
      FcChar32 next = 0;
      for (FcChar32 base = FcCharSetFirstPage(value.u.c, map, &next); base != FC_CHARSET_DONE;
           base = FcCharSetNextPage(value.u.c, map, &next)) {
        AppendBytes(key, base);
        AppendBytes(key, map);
      }
      key += '\0';
      return true;
    }
    case FcTypeFTFace:
      AppendBytes(key, value.u.f);
      return true;
    case FcTypeLangSet: {
      FcStrSet* languages = FcLangSetGetLangs(value.u.l);
      FcStrList* list = languages ? FcStrListCreate(languages) : nullptr;
      if (languages) FcStrSetDestroy(languages);
      if (!list) return false;
      while (FcChar8* language = FcStrListNext(list)) {
        key += reinterpret_cast<const char*>(language);
        key += '\0';
      }
      FcStrListDone(list);
      key += '\0';
      return true;
    }
    case FcTypeRange: {
      double begin = 0;
      double end = 0;
      if (!FcRangeGetDouble(value.u.r, &begin, &end)) return false;
      AppendBytes(key, begin);
      AppendBytes(key, end);
      return true;
    }
  }
  return false;
}

/// The pattern without its sizes, and whether its pixel size is the list's own; nothing when it cannot be keyed so.
/// Every other value is written out with its object, type and binding, in the pattern's own order of objects (which
/// does not follow the order they were added in), so two patterns share a key only when they are equal but for
/// their sizes.
std::optional<std::string> KeyFor(FcPattern* pattern, const SizeRule& rule) {
  FcValue value;
  if (FcPatternGet(pattern, FC_PIXEL_SIZE, 1, &value) == FcResultMatch) return std::nullopt;
  char mark = '-';
  if (FcPatternGet(pattern, FC_PIXEL_SIZE, 0, &value) == FcResultMatch) {
    if (value.type != FcTypeDouble && value.type != FcTypeInteger) return std::nullopt;
    const double size = value.type == FcTypeDouble ? value.u.d : value.u.i;
    mark = rule.pixelSize && *rule.pixelSize == size ? '=' : '~';
  }
  std::string key(1, mark);
  FcPatternIter iter;
  FcPatternIterStart(pattern, &iter);
  if (!FcPatternIterIsValid(pattern, &iter)) return key;
  do {
    const char* object = FcPatternIterGetObject(pattern, &iter);
    if (!object) return std::nullopt;
    const std::string_view name(object);
    if (name == FC_PIXEL_SIZE || name == FC_SIZE) continue;
    key += name;
    key += '\0';
    const int count = FcPatternIterValueCount(pattern, &iter);
    AppendBytes(key, count);
    for (int n = 0; n < count; ++n) {
      FcValueBinding binding = FcValueBindingWeak;
      if (FcPatternIterGetValue(pattern, &iter, n, &value, &binding) != FcResultMatch) return std::nullopt;
      if (!AppendValue(key, value, binding)) return std::nullopt;
    }
  } while (FcPatternIterNext(pattern, &iter));
  return key;
}

/// The fonts chosen for one sizeless pattern: the match's font, and the sort's list.
struct Choice {
  FcPattern* best = nullptr;
  std::vector<FcPattern*> sorted;
  bool hasSort = false;
};

/// The fonts of one list of one configuration. The configuration and every font are held, so none of them is freed
/// and their addresses cannot come back as another's. Pango hands over a fresh copy of the list for every call, so a
/// list is known by the fonts it holds, in order.
struct Lists {
  std::optional<SizeRule> rule;
  std::map<std::string, Choice> choices;
};

/// A configuration's font lists as handed over: how many fonts each list has, and all their fonts in order.
struct ListsKey {
  FcConfig* config = nullptr;
  std::vector<int> sizes;
  std::vector<FcPattern*> fonts;

  auto operator<=>(const ListsKey&) const = default;  // NOLINT(modernize-use-nullptr)
};

ListsKey KeyOf(FcConfig* config, FcFontSet** sets, int count) {
  ListsKey key{config, {}, {}};
  for (int s = 0; s < count; ++s) {
    const int size = sets[s] ? sets[s]->nfont : 0;
    key.sizes.push_back(size);
    for (int f = 0; f < size; ++f) key.fonts.push_back(sets[s]->fonts[f]);
  }
  return key;
}

struct Cache {
  std::mutex mutex;
  std::map<ListsKey, Lists> lists;
};

Cache& TheCache() {
  // Never destroyed: pango's threads may still ask while the process exits.
  static auto* cache = new Cache;  // NOLINT(cppcoreguidelines-owning-memory): owned by no one
  return *cache;
}

/// The entry for `pattern` in these lists, or nothing when fontconfig must answer. Called with the mutex held.
Choice* Find(Cache& cache, FcConfig* config, FcFontSet** sets, int count, FcPattern* pattern) {
  if (!config || !sets || count <= 0 || !pattern) return nullptr;
  constexpr std::size_t kMostLists = 8;
  ListsKey listsKey = KeyOf(config, sets, count);
  auto at = cache.lists.find(listsKey);
  if (at == cache.lists.end()) {
    if (cache.lists.size() >= kMostLists) return nullptr;
    FcConfigReference(config);
    for (int s = 0; s < count; ++s)
      for (int f = 0; sets[s] && f < sets[s]->nfont; ++f) FcPatternReference(sets[s]->fonts[f]);
    Lists lists;
    lists.rule = RuleFor(sets, count);
    at = cache.lists.emplace(std::move(listsKey), std::move(lists)).first;
  }
  Lists& lists = at->second;
  if (!lists.rule) return nullptr;
  const auto key = KeyFor(pattern, *lists.rule);
  if (!key) return nullptr;
  constexpr std::size_t kMostPatterns = 512;
  if (lists.choices.size() >= kMostPatterns && !lists.choices.contains(*key)) return nullptr;
  return &lists.choices[*key];
}

/// The font in `sets` that `prepared` (a match's answer) was made from.
FcPattern* SourceFont(FcFontSet** sets, int count, FcPattern* prepared) {
  for (int s = 0; s < count; ++s) {
    if (!sets[s]) continue;
    for (int f = 0; f < sets[s]->nfont; ++f) {
      FcPattern* font = sets[s]->fonts[f];
      FcChar8* file = nullptr;
      FcChar8* preparedFile = nullptr;
      int index = 0, preparedIndex = 0;
      if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
          FcPatternGetString(prepared, FC_FILE, 0, &preparedFile) != FcResultMatch)
        continue;
      FcPatternGetInteger(font, FC_INDEX, 0, &index);
      FcPatternGetInteger(prepared, FC_INDEX, 0, &preparedIndex);
      if (index == preparedIndex && FcStrCmp(file, preparedFile) == 0) return font;
    }
  }
  return nullptr;
}

}  // namespace

extern "C" FcFontSet* FcFontSetSort(FcConfig* config, FcFontSet** sets, int count, FcPattern* pattern, FcBool trim,
                                    FcCharSet** charset, FcResult* result) {
  static const auto real = Real<SortFunction>("FcFontSetSort");
  // A caller that wants the list's characters, or an untrimmed list, is answered by fontconfig.
  if (charset || !trim) return real(config, sets, count, pattern, trim, charset, result);
  Cache& cache = TheCache();
  std::unique_lock lock(cache.mutex);
  Choice* choice = Find(cache, config, sets, count, pattern);
  if (!choice) {
    lock.unlock();
    return real(config, sets, count, pattern, trim, charset, result);
  }
  if (!choice->hasSort) {
    FcFontSet* sorted = real(config, sets, count, pattern, trim, nullptr, result);
    if (!sorted) return nullptr;
    for (int f = 0; f < sorted->nfont; ++f) {
      FcPatternReference(sorted->fonts[f]);
      choice->sorted.push_back(sorted->fonts[f]);
    }
    choice->hasSort = true;
    return sorted;
  }
  FcFontSet* sorted = FcFontSetCreate();
  if (!sorted) return nullptr;
  for (FcPattern* font : choice->sorted) {
    FcPatternReference(font);
    if (!FcFontSetAdd(sorted, font)) {
      FcPatternDestroy(font);
      FcFontSetDestroy(sorted);
      return nullptr;
    }
  }
  if (result) *result = sorted->nfont > 0 ? FcResultMatch : FcResultNoMatch;
  return sorted;
}

extern "C" FcPattern* FcFontSetMatch(FcConfig* config, FcFontSet** sets, int count, FcPattern* pattern,
                                     FcResult* result) {
  static const auto real = Real<MatchFunction>("FcFontSetMatch");
  Cache& cache = TheCache();
  std::unique_lock lock(cache.mutex);
  Choice* choice = Find(cache, config, sets, count, pattern);
  if (!choice) {
    lock.unlock();
    return real(config, sets, count, pattern, result);
  }
  if (!choice->best) {
    FcPattern* prepared = real(config, sets, count, pattern, result);
    if (!prepared) return nullptr;
    if (FcPattern* font = SourceFont(sets, count, prepared)) {
      FcPatternReference(font);
      choice->best = font;
    }
    return prepared;
  }
  if (result) *result = FcResultMatch;
  return FcFontRenderPrepare(config, pattern, choice->best);
}

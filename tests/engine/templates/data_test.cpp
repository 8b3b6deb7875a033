/*
 * Checks what the YAML reader returns and the exact text of its errors, where places are written
 * as file:line:column and counted from one. ErrorOf turns a thrown DataError into its text, so
 * broken inputs can be compared as plain strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/templates/data.h"
#include "engine/templates/yaml_entry.h"

namespace tessarel {
namespace {

// Gives "no error" when the text parses, so a case that should have failed shows up as a mismatch.
// Exceptions other than DataError pass through and fail the test.
std::string ErrorOf(const std::string& text) {
  try {
    ParseYaml(text, "t.yaml");
  } catch (const DataError& error) {
    return error.what();
  }
  return "no error";
}

TEST(ParseYamlTest, ValuesKeepTheirOrderAndPlacesAndAliasesCopyTheirAnchor) {
  const Data root = ParseYaml("b: 1\na: &pop {x: [2, ~], y:}\nc: *pop\n", "t.yaml");
  ASSERT_TRUE(root.IsMap());
  ASSERT_EQ(root.Entries().size(), 3u);
  EXPECT_EQ(root.Entries()[0].first, "b");
  EXPECT_EQ(root.Entries()[1].first, "a");
  const Data& a = *root.Find("a");
  // Column 4 is the '&' of the anchor, not the '{' at column 9, so an anchored node's place begins
  // at its anchor.
  EXPECT_EQ(a.place().ToString(), "t.yaml:2:4");
  const Data& x = *a.Find("x");
  ASSERT_EQ(x.Items().size(), 2u);
  EXPECT_EQ(x.Items()[0].Text(), "2");
  EXPECT_EQ(x.Items()[0].place().ToString(), "t.yaml:2:14");
  EXPECT_TRUE(x.Items()[1].IsNull());
  EXPECT_TRUE(a.Find("y")->IsNull());
  const Data& c = *root.Find("c");
  ASSERT_TRUE(c.IsMap());
  EXPECT_EQ(c.place().ToString(), "t.yaml:2:4") << "an alias is its anchor's node";
  EXPECT_EQ(c.Find("x")->Items()[0].Text(), "2");
  EXPECT_TRUE(ParseYaml("", "t.yaml").IsNull());
  EXPECT_EQ(ParseYaml("one\n---\ntwo\n", "t.yaml").Text(), "one") << "the first document only";
}

TEST(ParseYamlTest, BrokenTextIsReportedWithItsPlace) {
  std::string many;
  for (int i = 0; i < 40; ++i) many += "k" + std::to_string(i) + ": " + std::to_string(i) + "\n";
  struct Case {
    std::string text;
    const char* error;
  };
  for (const auto& [text, error] : {
           Case{"a: 1\nb: 2\na: 3\n", "t.yaml:3:1: 'a' is given twice"},
           Case{many + "k7: again\n", "t.yaml:41:1: 'k7' is given twice"},
           Case{"? [a]\n: 1\n", "t.yaml:1:3: a map key must be a plain name"},
           Case{"~: 1\n", "t.yaml:1:1: a map key must be a plain name"},
           Case{"a: &s [*s]\n", "t.yaml:1:8: an alias refers to a node that contains it"},
           // A syntax error is told before a problem of structure, wherever it is.
           Case{"a: 1\na: 2\nb: [\n", "t.yaml:4:1: end of sequence flow not found"},
       })
    EXPECT_EQ(ErrorOf(text), error) << text;
}

TEST(ParseYamlTest, AnEntryIsReadWithoutWhatFollowsIt) {
  // The unclosed list on the last line would fail a full parse, so a result shows that reading
  // stopped at the entry. "LogFlags: " is ten characters long, hence column 11 for the value.
  const auto value =
      ParseYamlEntry("# notes\nnested: {LogFlags: All}\nLogFlags: [Error]\nrest: [\n", "t.yaml", "LogFlags");
  ASSERT_TRUE(value);
  ASSERT_TRUE(value->IsList()) << "only the top level's key counts";
  EXPECT_EQ(value->Items()[0].Text(), "Error");
  EXPECT_EQ(value->place().ToString(), "t.yaml:3:11");
  // None of these may throw: the key is missing, the top level is a list or a plain word, or a
  // repeated key or a syntax error comes before the entry.
  for (const char* text :
       {"other: 1\n", "- LogFlags: All\n", "LogFlags", "a: 1\na: 2\nLogFlags: All\n", "a: [\nLogFlags: All\n"})
    EXPECT_FALSE(ParseYamlEntry(text, "t.yaml", "LogFlags")) << text;
}

}  // namespace
}  // namespace tessarel

/*
 * Builds node trees from template files, taken from the fixtures folder or written on the spot,
 * and checks their nodes, fields, references and errors. Probe is the measuring device: Describe
 * makes its fields and operations reachable by name, templates fill and call them, and its
 * operations and OnCreate just record what happened. Instantiate returns a detached tree, and
 * creation hooks run once it is adopted into the scene. They add to the static list
 * Probe::created, which SetUp empties and some tests clear again to count a later step alone. The
 * lazy tests compare a child filled on demand with the same template built in full.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/scene/fields.h"
#include "engine/scene/node_fill.h"
#include "engine/scene/scene.h"
#include "engine/storage/temp_folder.h"
#include "engine/templates/template_library.h"
#include "fixtures_folder.h"

namespace tessarel {

// The element type of Probe::pairs. Having a Describe of its own lets a template write each
// element as a map of named values.
struct Pair {
  int answer1 = 0;
  int answer2 = 0;
  static void Describe(Record<Pair>& record) {
    record.Field("answer1", &Pair::answer1).Field("answer2", &Pair::answer2);
  }
};

/// A component with one field of each common kind, to see templates fill them.
class Probe : public Component {
 public:
  // The strings are the names that template files use. `marked`, `slidBy`, `slideSeconds` and
  // `slideGoal` are left out, since they hold what the operations received and are not meant to be
  // filled.
  static void Describe(Type<Probe>& type) {
    type.Field("label", &Probe::label);
    type.Field("weight", &Probe::weight);
    type.Field("target", &Probe::target);
    type.Field("partner", &Probe::partner);
    type.Field("others", &Probe::others);
    type.Field("onSolved", &Probe::onSolved);
    type.Field("pairs", &Probe::pairs);
    type.Operation("Mark", &Probe::Mark);
    type.Operation("Slide", &Probe::Slide);
  }
  void Mark(int value) { marked = value; }
  // Takes three arguments of different types, the last of them a node, so the test can tell
  // whether each one arrived in its place and converted to its own type.
  void Slide(glm::vec2 by, float seconds, Node* goal) {
    slidBy = by;
    slideSeconds = seconds;
    slideGoal = goal;
  }

  std::string label;
  float weight = 0;
  Ref<Node> target;
  Ref<Probe> partner;
  std::vector<int> others;
  Bindings onSolved;
  std::vector<Pair> pairs;
  // Starts at -1, so that an operation that was never called can be told from Mark(0).
  int marked = -1;
  glm::vec2 slidBy{0};
  float slideSeconds = 0;
  Node* slideGoal = nullptr;
  // Shared by all probes, in the order their hooks ran. It outlives each scene, so entries stay
  // until a test or SetUp clears them.
  inline static std::vector<std::string> created;

 protected:
  // Records the label as it is when the hook runs, so a right entry also shows that the fields
  // were filled before creation.
  void OnCreate() override { created.push_back(label); }
};
TESSAREL_REGISTER(Probe);

namespace {

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock and the list of created probes belong to the process, not to the fixture, so both
    // are put back before each test.
    Clock().Reset();
    Probe::created.clear();
  }
  // Returns the text of the DataError, or "no error" when the template builds; in that case the
  // new tree is dropped at once.
  std::string ErrorOf(const std::string& name) {
    try {
      library.Instantiate(scene, name);
    } catch (const DataError& e) {
      return e.what();
    }
    return "no error";
  }
  // Members are destroyed in reverse order, so the scene goes after the library, and nodes still
  // attached to it outlive the templates they came from.
  Scene scene;
  TemplateLibrary library{tessarel::testing::FixturesFolder() + "/templates"};
};

TEST_F(TemplateTest, BuildsTreeWithComponentsParametersAndReferences) {
  // `built` owns the detached tree for the whole test, which keeps the references and pointers
  // into it valid.
  auto built = library.Instantiate(scene, "puzzle");
  Node& puzzle = *built;
  EXPECT_EQ(puzzle.name(), "Puzzle");
  // The use-site's component fields override the base's; children come after the base's.
  ASSERT_EQ(puzzle.ChildCount(), 5u);
  // A child may carry a component's name when it holds node keys.
  EXPECT_EQ(puzzle.Child(4).name(), "Probe");
  EXPECT_EQ(puzzle.Child(4).Get<Probe>(), nullptr);
  EXPECT_EQ(puzzle.Child(0).name(), "Slot");
  auto* probe = puzzle.Get<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->label, "puzzle");
  // Compared by address: the reference must lead to the slot of this very instance, not merely to
  // a node with the same name.
  EXPECT_EQ(probe->target.Get(), &puzzle.Child(0));
  EXPECT_EQ(probe->others, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(probe->pairs.size(), 2u);
  EXPECT_EQ(probe->pairs[1].answer2, 4);

  Node* cone = puzzle.Find("Cone");
  ASSERT_NE(cone, nullptr);
  EXPECT_EQ(cone->Get<Probe>()->label, "cone");
  EXPECT_EQ(cone->Get<Probe>()->weight, 1);  // the default
  EXPECT_EQ(cone->anchoredPosition(), glm::vec2(300, -60));
  EXPECT_EQ(cone->Size(), glm::vec2(120));
  EXPECT_NE(cone->Find("Shadow"), nullptr);

  Node* carrot = puzzle.Find("Carrot");
  EXPECT_EQ(carrot->Get<Probe>()->weight, 3);
  EXPECT_FALSE(carrot->activeSelf());
  EXPECT_NE(carrot->Find("Leaf"), nullptr);

  // Bindings call the operation on the node they name, with the written argument.
  Node* slot2 = puzzle.Find("Slot2");
  // `marked` is -1 until now, so the 7 checked next can come only from this call.
  probe->onSolved.Invoke();
  EXPECT_EQ(slot2->Get<Probe>()->marked, 7);
  // "./.." is relative to the node being built; a binding with no target calls the node's own operations.
  EXPECT_EQ(slot2->Get<Probe>()->target.Get(), &puzzle);
  // The node's own operation switches it off, so activeSelf turning false shows that the call
  // reached Slot2 itself.
  slot2->Get<Probe>()->onSolved.Invoke();
  EXPECT_FALSE(slot2->activeSelf());
}

TEST_F(TemplateTest, AComponentMayStartSwitchedOff) {
  auto built = library.Instantiate(scene, "switched-off");
  ASSERT_NE(built->Get<Probe>(), nullptr);
  EXPECT_EQ(built->Get<Probe>()->label, "lamp");
  // Being off does not keep a component from being created and filled, as the label checked above
  // shows.
  EXPECT_FALSE(built->Get<Probe>()->enabled());
}

TEST_F(TemplateTest, ATableGivesOneTemplatePerRowNamedAfterIt) {
  // The name is the table's file followed by the row's key, and that key also becomes the name of
  // the built node.
  ASSERT_TRUE(library.Exists("quiz/930"));
  auto owl = library.Instantiate(scene, "quiz/930");
  EXPECT_EQ(owl->name(), "930");
  EXPECT_EQ(owl->Get<Probe>()->label, "owl");
  EXPECT_EQ(owl->Get<Probe>()->weight, 2);
  EXPECT_NE(owl->Find("Shadow"), nullptr);
  // A value a row leaves out keeps the template's default.
  EXPECT_EQ(library.Instantiate(scene, "quiz/931")->Get<Probe>()->weight, 1);

  EXPECT_FALSE(library.Exists("quiz/999"));
  EXPECT_FALSE(library.Exists("puzzle/Cone"));  // a file that is not a table has no rows
  // Row 932 is malformed, but that is told only when it is asked for: rows 930 and 931 of the same
  // table were built above without an error.
  EXPECT_NE(ErrorOf("quiz/932").find("a row of a table is a map"), std::string::npos);
  EXPECT_NE(ErrorOf("quiz/999").find("quiz/999"), std::string::npos);
}

TEST_F(TemplateTest, OnlyTheLatestLevelTemplatesAreKeptAndAForgottenOneIsReadAgain) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  const auto root = std::filesystem::temp_directory_path() / ("tessarel-levels-" + std::to_string(::getpid()));
  // Creates or overwrites one template. The stream is a temporary, so the file is flushed and
  // closed by the end of the statement and a load that follows sees the whole text.
  auto write = [&](const std::string& name, const std::string& label) {
    std::filesystem::create_directories((root / name).parent_path());
    std::ofstream(root / (name + ".yaml")) << "use: kit/base\nProbe: {label: " << label << "}\n";
  };
  std::filesystem::create_directories(root / "kit");
  std::ofstream(root / "kit/base.yaml") << "Probe: {weight: 1}\n";
  // One level more than the library keeps, so loading them all in order pushes out level 0 and
  // still holds the last one.
  constexpr std::size_t kLevels = TemplateLibrary::kLevelTemplatesKept + 1;
  for (std::size_t i = 0; i < kLevels; ++i) write("levels/" + std::to_string(i) + "/level", "first");
  TemplateLibrary levels(root);
  auto labelOf = [&](std::size_t i) {
    return levels.Instantiate(scene, "levels/" + std::to_string(i) + "/level")->Get<Probe>()->label;
  };
  for (std::size_t i = 0; i < kLevels; ++i) EXPECT_EQ(labelOf(i), "first");
  // Edited on disk: the oldest level was forgotten and is read again, the newest and the shared kit are still held.
  write("levels/0/level", "second");
  write("levels/" + std::to_string(kLevels - 1) + "/level", "second");
  std::ofstream(root / "kit/base.yaml") << "Probe: {weight: 2}\n";
  EXPECT_EQ(labelOf(0), "second");
  // Still "first" although the file now says "second": the newest level is held and its file is
  // not looked at again.
  EXPECT_EQ(labelOf(kLevels - 1), "first");
  // Level 0 was read anew, yet it gets weight 1 and not the 2 now on disk. The shared kit/base it
  // uses was not forgotten along with the levels.
  EXPECT_EQ(levels.Instantiate(scene, "levels/0/level")->Get<Probe>()->weight, 1);
  std::filesystem::remove_all(root);
}

TEST_F(TemplateTest, ALoadTakesTheFileReadAheadAndAReloadDropsIt) {
  // Declared before the library, so the folder is removed only after the library that reads from
  // it has been destroyed.
  const testing::TempFolder root;
  const auto write = [&](const std::string& text) {
    std::filesystem::create_directories(root.path() / "levels/1");
    std::ofstream(root.path() / "levels/1/level.yaml") << text;
  };
  TemplateLibrary levels(root.path());
  const auto label = [&] { return levels.Instantiate(scene, "levels/1/level")->Get<Probe>()->label; };
  // The file is read when the read-ahead starts: what it became since is seen only after a reload.
  write("Probe: {label: first}\n");
  levels.ReadAhead("levels/1/level");
  write("Probe: {label: second}\n");
  EXPECT_EQ(label(), "first");
  levels.Reload();
  // This read-ahead sees "second" on disk. The file then becomes "third" and Reload follows, so a
  // result of "second" would mean that the reload had kept the text read ahead.
  levels.ReadAhead("levels/1/level");
  write("Probe: {label: third}\n");
  levels.Reload();
  EXPECT_EQ(label(), "third");
  // A broken file read ahead tells its place when it is loaded, and is read again when asked for again.
  levels.Reload();
  write("Probe: {label: [fourth}\n");
  levels.ReadAhead("levels/1/level");
  // EXPECT_THROW swallows the exception, so the place is checked in a catch inside it, which then
  // throws again to let the macro see the error.
  EXPECT_THROW(
      {
        try {
          label();
        } catch (const DataError& e) {
          EXPECT_EQ(*e.place().file, "levels/1/level.yaml");
          EXPECT_EQ(e.place().line, 1);
          throw;
        }
      },
      DataError);
  // The failed load must not be remembered: with the file mended, the next request has to read it
  // again without a reload.
  write("Probe: {label: fifth}\n");
  EXPECT_EQ(label(), "fifth");
}

TEST_F(TemplateTest, AReadAheadOfALevelReadsTheOtherFilesInItsFolderAndNoOthers) {
  const testing::TempFolder root;
  const auto write = [&](const std::string& name, const std::string& label) {
    std::filesystem::create_directories((root.path() / name).parent_path());
    std::ofstream(root.path() / (name + ".yaml")) << "Probe: {label: " << label << "}\n";
  };
  // Hides the fixture's library of the same name, so the lambda below and the read-aheads work on
  // the temporary folder.
  TemplateLibrary library(root.path());
  const auto label = [&](const std::string& name) { return library.Instantiate(scene, name)->Get<Probe>()->label; };
  write("levels/1/level", "level");
  write("levels/1/world", "first");
  write("screens/a", "a");
  write("screens/b", "first");
  // The level's files are read before the level is handed over.
  library.ReadAhead("levels/1/level");
  EXPECT_EQ(label("levels/1/level"), "level");
  // Changed only after the level was handed over, so getting "first" on the next line shows that
  // the world file had been read by then.
  write("levels/1/world", "second");
  EXPECT_EQ(label("levels/1/world"), "first");
  // A screen's read-ahead reads that file alone, and takes the place of the level's files not loaded yet.
  write("levels/2/level", "first");
  write("levels/2/world", "first");
  library.ReadAhead("levels/2/level");
  // This request follows at once, with nothing of levels/2 loaded yet, so what was read ahead for
  // that level is given up.
  library.ReadAhead("screens/a");
  // Both files change after the read-aheads, and both must come back as "second": screens/b was
  // never read ahead, although it lies beside screens/a, and levels/2/world had lost its place.
  write("screens/b", "second");
  write("levels/2/world", "second");
  EXPECT_EQ(label("screens/b"), "second");
  EXPECT_EQ(label("levels/2/world"), "second");
  EXPECT_EQ(label("screens/a"), "a");
}

TEST_F(TemplateTest, ACloneCopiesFieldsAndPointsInsideReferencesAtItsOwnNodes) {
  Node& stage = scene.CreateRoot("Stage");
  stage.MakeRect();
  Node& puzzle = stage.Adopt(library.Instantiate(scene, "puzzle"));
  Node& outside = stage.AddChild("Outside");
  // Aims a reference at a node outside the part to be cloned, to set it against the references
  // that stay inside.
  puzzle.Find("Slot2")->Get<Probe>()->target = &outside;
  // The original's hooks have already run when it was adopted. Clearing the list leaves only those
  // of the copy.
  Probe::created.clear();

  Node& copy = stage.Adopt(puzzle.Clone());
  // The same three labels as for a new instance: the carrot is switched off in the copy too, so
  // its hook has not run.
  EXPECT_EQ(Probe::created, (std::vector<std::string>{"puzzle", "cone", "second"}));
  auto* probe = copy.Get<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->label, "puzzle");
  EXPECT_EQ(probe->others, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(probe->target.Get(), &copy.Child(0));                       // inside: the copy's own slot
  EXPECT_EQ(copy.Find("Slot2")->Get<Probe>()->target.Get(), &outside);  // outside: unchanged
  EXPECT_EQ(copy.Find("Cone")->anchoredPosition(), glm::vec2(300, -60));
  EXPECT_FALSE(copy.Find("Carrot")->activeSelf());
  // A binding inside the copy calls the copy's node, not the original's.
  probe->onSolved.Invoke();
  EXPECT_EQ(copy.Find("Slot2")->Get<Probe>()->marked, 7);
  // Still -1, as the original's binding was never invoked; a copy bound to the original's node
  // would have left a 7 here.
  EXPECT_EQ(puzzle.Find("Slot2")->Get<Probe>()->marked, -1);
}

TEST_F(TemplateTest, AnOperationIsCalledWithEveryArgumentInOrderAlsoInACopy) {
  Node& stage = scene.CreateRoot("Stage");
  Node& moves = stage.Adopt(library.Instantiate(scene, "moves"));
  auto* probe = moves.Get<Probe>();
  ASSERT_NE(probe, nullptr);
  probe->onSolved.Invoke();
  EXPECT_EQ(probe->slidBy, glm::vec2(3, 4));
  // 0.5 has an exact float value, so a plain comparison is enough.
  EXPECT_EQ(probe->slideSeconds, 0.5f);
  EXPECT_EQ(probe->slideGoal, moves.Find("Goal"));
  EXPECT_EQ(probe->marked, 2);  // one argument may also be written as a list of one
  Node& copy = stage.Adopt(moves.Clone());
  copy.Get<Probe>()->onSolved.Invoke();
  // The goal is the argument that has to change in a copy: it must be the copy's own Goal, while
  // plain numbers are simply carried over.
  EXPECT_EQ(copy.Get<Probe>()->slideGoal, copy.Find("Goal"));
}

TEST_F(TemplateTest, CreationHooksAllRunWhenTheInstanceIsAttached) {
  auto built = library.Instantiate(scene, "puzzle");
  // The tree is complete here but detached, and no hook has run yet. Adopt takes over ownership
  // and runs them parent first, in the order of the children.
  EXPECT_TRUE(Probe::created.empty());
  scene.CreateRoot("Stage").Adopt(std::move(built));
  // The inactive carrot waits for its first activation.
  EXPECT_EQ(Probe::created, (std::vector<std::string>{"puzzle", "cone", "second"}));
}

TEST_F(TemplateTest, BrokenTemplatesNameTheFileTheLineAndTheNearestName) {
  // Each expected part has to occur somewhere in the message, in no set order, so a case fixes the
  // place, the wrong name or the suggestion and leaves the rest of the wording free.
  struct Case {
    std::string name;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"broken/syntax", {"broken/syntax.yaml:2:"}},
      {"broken/unknown-component", {"broken/unknown-component.yaml:3:", "'Prbe'", "did you mean 'Probe'"}},
      {"broken/unknown-field", {"broken/unknown-field.yaml:1:", "no field 'lable'", "did you mean 'label'"}},
      {"broken/wrong-type", {"broken/wrong-type.yaml:2:", "expected a number, found 'heavy'"}},
      {"broken/cycle-a", {"cycle", "broken/cycle-a -> broken/cycle-b -> broken/cycle-a"}},
      {"broken/missing-use", {"broken/missing-use.yaml:2:", "no template 'kit/peice'", "did you mean 'kit/piece'"}},
      {"broken/missing-param", {"needs 'label'"}},
      {"broken/bad-reference", {"broken/bad-reference.yaml:3:", "no node 'Slt'", "did you mean 'Slot'"}},
      {"broken/not-there", {"no template 'broken/not-there'"}},
      {"broken/missing-argument", {"broken/missing-argument.yaml:1:", "'Mark' needs an argument"}},
      {"broken/argument-count", {"broken/argument-count.yaml:1:", "'Slide' takes 3 arguments"}},
      {"broken/too-many-arguments", {"broken/too-many-arguments.yaml:1:", "'Mark' takes one argument, not 2"}},
      {"broken/arg-and-args", {"broken/arg-and-args.yaml:1:", "'arg' or 'args', not both"}},
      {"broken/lazy-shown", {"broken/lazy-shown.yaml:2:", "give it 'active: false'"}},
      {"broken/lazy-root", {"broken/lazy-root.yaml:1:", "only a child is filled when first opened"}},
      {"broken/given-twice", {"broken/given-twice.yaml:4:", "'size' is given twice for 'Slot'"}},
  };
  for (const auto& c : cases) {
    const std::string error = ErrorOf(c.name);
    for (const auto& part : c.expected) EXPECT_NE(error.find(part), std::string::npos) << c.name << ": " << error;
  }
}

/// A subtree as its reader sees it: names in order, activity, placement and each probe's values and references.
std::string Outline(const Node& node, const Node& root, int depth = 0) {
  // Writes a reference as a path from `root`, so that two trees can be compared although their
  // addresses differ. It walks up through the parents and puts each name in front, giving
  // "/Drawer/Handle" for a handle in a drawer. The root itself gives an empty path, a null
  // reference "none", and a node outside the tree "?", because the walk then ends at null.
  auto pathOf = [&root](const Node* n) {
    if (!n) return std::string("none");
    std::string path;
    for (; n && n != &root; n = n->parent()) path.insert(0, "/" + n->name());
    return n ? path : std::string("?");
  };
  std::string out = std::string(std::size_t(depth) * 2, ' ') + node.name() + (node.activeSelf() ? "" : " (off)");
  if (node.IsRect())
    out += " rect " + std::to_string(node.anchoredPosition().x) + "," + std::to_string(node.anchoredPosition().y) +
           " " + std::to_string(node.sizeDelta().x);
  for (const auto& component : node.components()) {
    out += " [" + std::string(component->TypeName());
    // Components of other types are listed by type name alone; only a Probe adds its values and
    // the paths of its two references.
    if (const auto* probe = dynamic_cast<const Probe*>(component.get()))
      out += " " + probe->label + " " + std::to_string(probe->weight) + " -> " + pathOf(probe->target.Get()) + " " +
             pathOf(probe->partner ? &probe->partner->node() : nullptr);
    out += "]";
  }
  out += "\n";
  // Children follow their parent, one level deeper, so a changed sibling order or nesting changes
  // the text.
  node.ForEachChild([&](const Node& child) { out += Outline(child, root, depth + 1); });
  return out;
}

class LazyTemplateTest : public TemplateTest {
 protected:
  /// The same screen with every child built at once.
  std::unique_ptr<Node> Eager() {
    // Uses the same template with its `later` value set to false. The root is then renamed,
    // because its name opens the outline and has to match that of the lazy one.
    auto eager = library.Instantiate(scene, ParseYaml("use: lazy\nlater: false\n", "eager"), "");
    eager->SetName("Lazy");
    return eager;
  }
  std::string EagerOutline() {
    const auto eager = Eager();
    return Outline(*eager, *eager);
  }
};

TEST_F(LazyTemplateTest, ALazyChildIsAnEmptyNodeInItsPlaceUntilLookedIntoThenFilledOnceAsAnEagerOne) {
  auto lazy = library.Instantiate(scene, "lazy");
  // The unfilled child already counts and holds its index, so its siblings do not move when it is
  // filled.
  ASSERT_EQ(lazy->ChildCount(), 4u);
  Node& drawer = lazy->Child(1);
  EXPECT_EQ(drawer.name(), "Drawer");
  EXPECT_FALSE(IsFilled(drawer));
  EXPECT_FALSE(drawer.activeSelf());
  // ChildCount and Get report the drawer as it stands and do not fill it: no children and no Probe
  // here, against two children and one Probe once it is filled. These checks therefore come before
  // the first Find.
  EXPECT_EQ(drawer.ChildCount(), 0u);
  EXPECT_EQ(drawer.Get<Probe>(), nullptr);
  // The shelf, which the template refers to, is built with the rest.
  EXPECT_TRUE(IsFilled(lazy->Child(2)));
  EXPECT_EQ(lazy->Get<Probe>()->partner.Get(), lazy->Child(2).Get<Probe>());

  // Looked into by path: filled in place, the same node, and its reference from the use site resolved.
  Node* handle = lazy->Find("Drawer/Handle");
  ASSERT_NE(handle, nullptr);
  EXPECT_TRUE(IsFilled(drawer));
  // The same address as before, so references taken to the empty node stay good after filling.
  EXPECT_EQ(&lazy->Child(1), &drawer);
  EXPECT_EQ(handle->Get<Probe>()->target.Get(), &lazy->Child(0));
  EXPECT_EQ(Outline(*lazy, *lazy), EagerOutline());
  // Once: looking again or opening it adds nothing.
  EXPECT_EQ(lazy->FindDescendant("Shadow"), drawer.Find("Shadow"));
  // Opening is another thing that fills a lazy child, so the counts of 2 and 1 checked next show
  // that it did not add the contents a second time.
  drawer.SetActive(true);
  EXPECT_EQ(drawer.ChildCount(), 2u);
  EXPECT_EQ(drawer.GetAll<Probe>().size(), 1u);

  // A search by name through the whole subtree fills as it goes.
  auto searched = library.Instantiate(scene, "lazy");
  // Handle lies inside the drawer, so a search by name can find it only by filling the drawer on
  // the way.
  EXPECT_NE(searched->FindDescendant("Handle"), nullptr);
  EXPECT_EQ(Outline(*searched, *searched), EagerOutline());
}

TEST_F(LazyTemplateTest, ALazyChildComesToLifeWhenFirstOpenedAndACopyTakesItsContents) {
  Node& stage = scene.CreateRoot("Stage");
  stage.MakeRect();
  // The eager screen goes first to record the expected hooks: adopting it and then opening its
  // drawer gives the list that the lazy one must repeat in the same order.
  Node& eager = stage.Adopt(Eager());
  eager.Find("Drawer")->SetActive(true);
  const std::vector<std::string> eagerHooks = Probe::created;
  Probe::created.clear();

  Node& lazy = stage.Adopt(library.Instantiate(scene, "lazy"));
  // Only the screen's own hook has run, as the drawer is still empty and switched off.
  EXPECT_EQ(Probe::created, (std::vector<std::string>{"screen"}));
  Node& drawer = lazy.Child(1);
  drawer.SetActive(true);
  EXPECT_TRUE(drawer.IsActiveInHierarchy());
  EXPECT_EQ(Probe::created, eagerHooks);
  EXPECT_EQ(Outline(lazy, lazy), Outline(eager, eager));
  EXPECT_EQ(drawer.Find("Handle")->WorldPosition(), eager.Find("Drawer/Handle")->WorldPosition());

  // A copy of a screen whose drawer was never filled has the drawer's contents.
  auto unopened = library.Instantiate(scene, "lazy");
  // Cloning fills the original's drawer first, as the check on `unopened` shows, and then copies
  // it. The handle in the copy refers to the copy's own first child.
  auto copy = unopened->Clone();
  EXPECT_TRUE(IsFilled(unopened->Child(1)));
  ASSERT_NE(copy->Find("Drawer/Handle"), nullptr);
  EXPECT_EQ(copy->Find("Drawer/Handle")->Get<Probe>()->target.Get(), &copy->Child(0));
}

TEST_F(LazyTemplateTest, AnErrorInALazyChildIsReportedWhenItIsFilled) {
  // This succeeds although the drawer uses a template that does not exist; the error waits until
  // something looks inside.
  auto built = library.Instantiate(scene, "broken/lazy-missing");
  try {
    built->Find("Drawer/Shadow");
    ADD_FAILURE() << "no error";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("broken/lazy-missing.yaml:2:"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("did you mean 'kit/piece'"), std::string::npos) << e.what();
  }
  // It stays in its place, and is not built again.
  EXPECT_EQ(built->Child(0).name(), "Drawer");
  // A failed fill still counts as filled, so the next Find returns null instead of throwing the
  // same error again.
  EXPECT_TRUE(IsFilled(built->Child(0)));
  EXPECT_EQ(built->Find("Drawer/Shadow"), nullptr);
}

TEST_F(LazyTemplateTest, ALazyChildThatOutlivesItsLibraryIsAnErrorWhenFilled) {
  std::unique_ptr<Node> built;
  {
    // A library of its own over the same files, destroyed at the end of this scope while `built`
    // still has its unfilled drawer.
    TemplateLibrary shortLived(library.root());
    built = shortLived.Instantiate(scene, "lazy");
  }
  try {
    built->Find("Drawer/Handle");
    ADD_FAILURE() << "no error";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("outlived the templates it came from"), std::string::npos) << e.what();
  }
  // As with other errors while filling, the first attempt throws and later ones find the drawer
  // empty.
  EXPECT_EQ(built->Find("Drawer/Handle"), nullptr);
}

}  // namespace
}  // namespace tessarel

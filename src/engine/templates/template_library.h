// Templates: scenes written as data. Every screen and level is a YAML file of named nodes with components.
//
//   use: kit/level                  # start from another template
//   params: {picture: null}         # what users of this template may set, with defaults
//   required: [picture]             # what they must set
//   Level9CellManager: {questionStepSize: 1}
//   children:
//     - Snowman: {at: [-180, -120], size: 620, picture: $picture}
//       children:
//         - Face: {use: kit/target, at: [0, 170], size: 120}
//
// A node's keys are attributes (at, size, anchor, pivot, rotation, scale, active, tag, layer, and those that other
// engine parts register, such as picture and text), component types with their fields, `use` (a name from the content
// root, or "./name" beside this file), `params`, `required` and `children`. Besides its own fields, every component
// takes `enabled` (`TapGesture: {enabled: false}` starts switched off). A scalar "$name" stands for a parameter.
// Anything else is an error that names the file, the line and the nearest valid name.
//
//   - Drawer: {use: screens/drawer, active: false, lazy: true}
//
// A child with `lazy: true` and `active: false` is made as an empty node of its name, in its place among its siblings,
// and its keys are read, as they would have been at first (the same parameters, paths and template chain), when it is
// first needed: first set active, looked into by a path or a name (Node::Find, FindDescendant) or copied, and at once
// when a template's reference names it or a node inside it. Until then walks over its children and searches by
// component type find nothing inside it (engine/scene/node_fill.h). It suits a screen kept hidden that a run may never
// open. `lazy` on a child that starts active changes nothing; without `active` it is an error.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/templates/data.h"

namespace tessarel {

class Node;
class Scene;
class BuildContext;
class WorkerThreads;

/// Applies one attribute key to the node being built.
using AttributeHandler = std::function<void(Node& node, const Data& value, BuildContext& context)>;

class TemplateLibrary {
 public:
  /// Templates are found below `contentRoot`, by name without the ".yaml" ending ("kit/level").
  ///
  /// A file may also be a table of templates that differ only in their values: `template` names the template they all
  /// use and `rows` maps each row's name to the values it gives that template's parameters. "levels/chapters/930" is
  /// then row 930 of levels/chapters.yaml, built as `{use: <template>, name: "930", <the row's values>}`.
  explicit TemplateLibrary(std::filesystem::path contentRoot);
  ~TemplateLibrary();

  /// The library of the running game.
  static TemplateLibrary& Instance();
  static void SetInstance(TemplateLibrary* library);

  /// Builds a detached instance of the named template; adopt it under a node to bring it to life. Throws DataError.
  std::unique_ptr<Node> Instantiate(Scene& scene, std::string_view name);
  /// Builds an instance of template data that was not read from the library (tests, code-made screens).
  std::unique_ptr<Node> Instantiate(Scene& scene, const Data& body, const std::string& folder);

  /// True when a template of that name exists.
  bool Exists(std::string_view name) const;
  /// The parsed file, read once and kept. Throws DataError when missing or broken.
  ///
  /// A level's own templates (a name below "levels/" with a folder or a table between, such as "levels/9/level" or
  /// "levels/chapters/930") are played once and seldom again, so only the most recently used kLevelTemplatesKept of
  /// them are kept: older ones are forgotten once no template is being built, and read again when next asked for.
  /// A reference from Load stays valid until then.
  const Data& Load(std::string_view name);
  static constexpr std::size_t kLevelTemplatesKept = 16;
  /// Starts parsing the named file on the library's worker thread (started with the first such call and kept), for a
  /// Load soon after that then takes the parsed file and does not parse it itself (a level's template, read while its
  /// start panel opens and built a frame or two later). The file is read at once, on the calling thread. For a level's
  /// own template the other files in its folder (its world, its liquids, the pieces it makes) are read by the worker
  /// before it hands the level over, and parsed after it. One read-ahead is kept at a time: a newer one takes the place
  /// of the files not loaded yet. Nothing for a template already held or one that is not a file of its own (a table's
  /// row).
  void ReadAhead(std::string_view name);
  /// Forgets every parsed file, so that edited content is read again.
  void Reload();

  const std::filesystem::path& root() const { return root_; }

  /// Registers an attribute that templates may write on any node (for example "picture").
  static void RegisterAttribute(std::string name, AttributeHandler handler);
  static std::vector<std::string> AttributeNames();

 private:
  class Builder;
  std::vector<std::string> NamesNear(std::string_view name) const;
  bool IsFile(std::string_view name) const;
  /// The templates in the same folder as `name`, other than it, that are not held.
  std::vector<std::string> FilesBeside(const std::string& name) const;
  const Data& LoadFile(const std::string& name) const;
  /// The row a name picks from a table file; null when the name is not a row of one.
  const Data* TableRow(std::string_view name, std::string* templateName) const;
  /// Notes a use of a level's own template; others are always kept.
  void NoteUse(const std::string& name) const;
  /// Forgets the level templates beyond the most recently used ones, unless a template is being built.
  void ForgetOldLevelTemplates();
  std::unique_ptr<Node> Build(const std::function<std::unique_ptr<Node>(Builder&)>& build, Scene& scene);
  std::filesystem::path root_;
  mutable std::unordered_map<std::string, std::unique_ptr<Data>> cache_;
  /// The level templates in the cache, by the count of uses when each was last used.
  mutable std::unordered_map<std::string, std::uint64_t> levelUses_;
  mutable std::uint64_t uses_ = 0;
  /// The files being read ahead, by name, with their parses, until LoadFile takes each.
  mutable std::unordered_map<std::string, std::future<Data>> readingAhead_;
  int building_ = 0;
  /// Parses the files read ahead.
  std::unique_ptr<WorkerThreads> reader_;
  /// Held while the library lives: a node left to fill by it finds out, when it is filled, whether it still does.
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

}  // namespace tessarel

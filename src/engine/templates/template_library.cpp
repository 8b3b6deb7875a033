#include "engine/templates/template_library.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <future>
#include <map>
#include <optional>
#include <system_error>

#include "engine/platform/worker_threads.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/scene/node_fill.h"
#include "engine/scene/scene.h"
#include "engine/storage/file_io.h"

namespace tessarel {

namespace {

TemplateLibrary* currentLibrary = nullptr;

std::map<std::string, AttributeHandler>& Attributes() {
  static std::map<std::string, AttributeHandler> attributes;
  return attributes;
}

const std::vector<std::string> kReserved = {"use", "params", "required", "children", "name", "rect", "lazy"};

bool IsReserved(std::string_view key) { return std::find(kReserved.begin(), kReserved.end(), key) != kReserved.end(); }

std::string BaseName(std::string_view name) {
  const auto slash = name.rfind('/');
  std::string base(slash == std::string_view::npos ? name : name.substr(slash + 1));
  if (!base.empty()) base[0] = char(std::toupper((unsigned char)base[0]));
  return base;
}

std::string FolderOf(std::string_view name) {
  const auto slash = name.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(name.substr(0, slash));
}

/// Attributes that depend on others are applied after them, whatever order they were written in.
int AttributePriority(std::string_view key) {
  static const std::vector<std::string_view> order = {"rect", "anchor", "anchors", "pivot", "size", "stretch", "at"};
  const auto it = std::find(order.begin(), order.end(), key);
  return it == order.end() ? int(order.size()) : int(it - order.begin());
}

}  // namespace

/// Builds one instance. Each template file applied gets its own context, whose paths start at that file's root node.
class TemplateLibrary::Builder {
 public:
  Builder(TemplateLibrary& library, Scene& scene) : library_(library), scene_(scene) {}

  /// A node's keys as written. A child written "- Name: {...}" may give more keys beside its name (its components,
  /// its children): they are read as one map with those inside the braces, in that order, and neither is copied, since
  /// a child's keys hold all of its subtree.
  class Keys {
   public:
    explicit Keys(const Data& map) : map_(map) {}
    Keys(const Data& map, const Data& entry, const std::string& name) : map_(map), beside_(&entry), name_(&name) {}

    const SourcePlace& place() const { return map_.place(); }
    const Data* Find(std::string_view key) const {
      if (const Data* found = map_.Find(key)) return found;
      if (!beside_) return nullptr;
      for (const auto& entry : beside_->Entries())
        if (&entry.first != name_ && entry.first == key) return &entry.second;
      return nullptr;
    }
    template <class Visit>
    void ForEach(Visit&& visit) const {
      for (const auto& entry : map_.Entries()) visit(entry);
      if (beside_)
        for (const auto& entry : beside_->Entries())
          if (&entry.first != name_) visit(entry);
    }
    /// The keys copied into one map, for a child filled later, after the file's data may be gone.
    Data Joined() const {
      std::vector<std::pair<std::string, Data>> entries;
      ForEach([&](const auto& entry) { entries.push_back(entry); });
      return Data::Map(std::move(entries), place());
    }

   private:
    const Data& map_;
    const Data* beside_ = nullptr;
    const std::string* name_ = nullptr;
  };

  class Context final : public BuildContext {
   public:
    Context(Builder& builder, Node& root, std::string folder, std::string file)
        : builder_(builder), root_(&root), current_(&root), folder_(std::move(folder)), file_(std::move(file)) {}

    void Defer(std::function<void()> step) override {
      // Paths like "./Child" mean the node that was being built when the value was read.
      builder_.deferred_.push_back([this, at = current_, step = std::move(step)] {
        Node* saved = current_;
        current_ = at;
        step();
        current_ = saved;
      });
    }
    Node& CurrentNode() override { return *current_; }
    const std::string& Folder() const override { return folder_; }

    /// A node still to be filled that a reference names is filled for it: what refers to it may need its contents.
    Node& FindNode(const Data& path) override {
      Node& found = Locate(path);
      tessarel::Fill(found);
      return found;
    }

    Node& Locate(const Data& path) {
      const std::string& text = path.Text();
      if (text == ".") return *current_;
      if (text == "/") return *root_;
      // "//Path" starts at the instance being built as a whole, for kit templates that call into what uses them.
      if (text.rfind("//", 0) == 0) {
        Node& outermost = builder_.Outermost();
        if (Node* found = text.size() == 2 ? &outermost : outermost.Find(text.substr(2))) return *found;
      }
      Node* found = text.rfind("./", 0) == 0 ? current_->Find(text.substr(2)) : root_->Find(text);
      if (found) return *found;
      std::vector<std::string> known;
      Collect(*root_, "", known);
      throw DataError(path.place(), fmt::format("no node '{}' in {}", text, file_), NearestName(text, known));
    }

    void SetCurrent(Node& node) { current_ = &node; }
    Node& CurrentRoot() { return *root_; }
    const std::string& File() const { return file_; }
    void Retire(std::shared_ptr<void> storage) override { builder_.retired_.push_back(std::move(storage)); }
    Data params = Data::Map({});

   private:
    static void Collect(const Node& node, const std::string& prefix, std::vector<std::string>& out) {
      node.ForEachChild([&](const Node& child) {
        const std::string path = prefix.empty() ? child.name() : prefix + "/" + child.name();
        out.push_back(path);
        Collect(child, path, out);
      });
    }

    Builder& builder_;
    Node* root_;
    Node* current_;
    std::string folder_;
    std::string file_;
  };

  /// With `into`, the instance is built into that node rather than a new one, and null is returned.
  std::unique_ptr<Node> BuildFile(std::string_view name, const Data& args, const SourcePlace& usedAt,
                                  Node* into = nullptr) {
    const std::string key(name);
    if (std::find(useStack_.begin(), useStack_.end(), key) != useStack_.end()) {
      std::string cycle;
      for (const auto& n : useStack_) cycle += n + " -> ";
      throw DataError(usedAt, "templates use each other in a cycle: " + cycle + key);
    }
    if (useStack_.size() > 48) throw DataError(usedAt, "templates are nested too deeply");
    if (!library_.Exists(name)) {
      throw DataError(usedAt, fmt::format("no template '{}'", name), NearestName(name, library_.NamesNear(name)));
    }
    useStack_.push_back(key);
    const Data& body = library_.Load(name);
    if (!body.IsMap()) throw DataError(body.place(), "a template is a map of a node's keys");
    auto node = BuildRoot(body, args, FolderOf(name), key + ".yaml", BaseName(name), into);
    useStack_.pop_back();
    return node;
  }

  std::unique_ptr<Node> BuildRoot(const Data& body, const Data& args, const std::string& folder,
                                  const std::string& file, std::string defaultName, Node* into = nullptr) {
    if (const Data* lazy = body.Find(kLazy))
      throw DataError(lazy->place(), "only a child is filled when first opened; write 'lazy' where it is used");
    Data params = DeclaredParams(body, args);
    const Keys keys(body);
    std::unique_ptr<Node> node = StartNode(keys, &params, folder, std::move(defaultName), into);
    Node& made = node ? *node : *into;
    contexts_.push_back(std::make_unique<Context>(*this, made, folder, file));
    Context& context = *contexts_.back();
    context.params = std::move(params);
    ApplyKeys(made, keys, context, UsedParams(keys, folder));
    return node;
  }

  /// What a child left to be filled when first needed (see Placeholder) was written with, and where.
  struct Pending {
    Data body;
    std::string name;
    Data params;
    std::string folder;
    std::string file;
    Ref<Node> siteRoot;
    Ref<Node> outermost;
    std::vector<std::string> useStack;
  };

  /// Fills such a child in its place, its keys read as they would have been where it was written: in the use site's
  /// context, with its parameters, below the same outermost instance and inside the same chain of templates.
  void Fill(Node& node, const Pending& pending) {
    Node* site = pending.siteRoot.Get();
    Node* outermost = pending.outermost.Get();
    if (!site || !outermost)
      throw DataError(pending.body.place(), "'" + pending.name + "' was filled after the instance it is in was gone");
    useStack_ = pending.useStack;
    if (outermost != site) contexts_.push_back(std::make_unique<Context>(*this, *outermost, "", pending.file));
    contexts_.push_back(std::make_unique<Context>(*this, *site, pending.folder, pending.file));
    Context& context = *contexts_.back();
    context.params = pending.params;
    const Keys keys(pending.body);
    StartNode(keys, &context.params, pending.folder, pending.name, &node);
    ApplyKeys(node, keys, context, UsedParams(keys, pending.folder));
  }

  Node& Outermost() { return contexts_.front()->CurrentRoot(); }

  void RunDeferred() {
    // A deferred step may defer more (an object argument of a binding); run until none is left.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
      auto step = std::move(deferred_[i]);
      step();
    }
    deferred_.clear();
  }

 private:
  /// Makes the node a body describes: a fresh one, or an instance of the template it uses.
  /// "./row" names a template beside the file that uses it; other names start at the content root.
  static std::string ResolveUse(const std::string& name, const std::string& folder) {
    if (name.rfind("./", 0) != 0) return name;
    return folder.empty() ? name.substr(2) : folder + "/" + name.substr(2);
  }

  /// With `into`, that node is the one made (and null is returned).
  std::unique_ptr<Node> StartNode(const Keys& body, const Data* outer, const std::string& folder, std::string name,
                                  Node* into = nullptr) {
    const Data* use = body.Find("use");
    if (const Data* explicitName = body.Find("name")) name = Substitute(*explicitName, outer).Text();
    if (!use) {
      std::unique_ptr<Node> node;
      if (into) {
        into->SetName(std::move(name));
      } else {
        node = Node::CreateDetached(scene_, std::move(name));
      }
      Node& made = into ? *into : *node;
      const Data* rect = body.Find("rect");
      if (!rect || Substitute(*rect, outer).AsBool()) {
        made.MakeRect();
        // In its tree already, it would have kept its place in the parent's plane; a fresh node starts at its anchor.
        if (into) into->SetAnchoredPosition(glm::vec2(0));
      }
      return node;
    }
    const std::string useName = ResolveUse(Substitute(*use, outer).Text(), folder);
    if (!library_.Exists(useName))
      throw DataError(use->place(), fmt::format("no template '{}'", useName),
                      NearestName(useName, library_.NamesNear(useName)));
    const Data& used = library_.Load(useName);
    Data args = Data::Map({});
    const Data* declared = used.Find("params");
    body.ForEach([&](const auto& entry) {
      if (declared && declared->Find(entry.first)) args.Set(entry.first, Substitute(entry.second, outer));
    });
    auto node = BuildFile(useName, args, use->place(), into);
    if (!name.empty()) (node ? *node : *into).SetName(name);
    return node;
  }

  std::unique_ptr<Node> BuildChild(const Data& entry, Context& context) {
    if (!entry.IsMap()) throw DataError(entry.place(), "a child is a map such as '- Name: {at: [0, 0]}'");
    // "- Name: {...}" names the child; keys beside the name (children, components) belong to it too. Without a name
    // the entry itself describes the child.
    const std::pair<std::string, Data>* named = nullptr;
    int unknown = 0;
    for (const auto& entryPair : entry.Entries()) {
      if (IsKnownKey(entryPair.first) && !NamesANode(entryPair.first, entryPair.second)) continue;
      named = &entryPair;
      ++unknown;
    }
    // An entry that uses a template gives that template's parameters beside `use`; its name is under `name`.
    if (unknown != 1 || entry.Find("use")) named = nullptr;
    if (named && !named->second.IsNull() && !named->second.IsMap())
      throw DataError(named->second.place(), "the keys of '" + named->first + "' must be a map");
    if (named)
      for (const auto& [key, value] : entry.Entries())
        if (&key != &named->first && named->second.Find(key))
          throw DataError(value.place(), "'" + key + "' is given twice for '" + named->first + "'");
    const Keys body = named ? Keys(named->second, entry, named->first) : Keys(entry);
    std::string name = named ? named->first : std::string();
    if (name.empty() && !body.Find("use")) name = "Node";
    if (auto placeholder = Placeholder(body, name, context)) return placeholder;
    std::unique_ptr<Node> node = StartNode(body, &context.params, context.Folder(), name);
    Node* previous = &context.CurrentNode();
    ApplyKeys(*node, body, context, UsedParams(body, context.Folder()));
    context.SetCurrent(*previous);
    return node;
  }

  static constexpr std::string_view kEnabled = "enabled";
  static constexpr std::string_view kLazy = "lazy";

  /// A child written with `lazy: true` and `active: false` is made as an empty node of its name, left to be filled
  /// when first needed (engine/scene/node_fill.h); one that starts active is built at once. Null when it is built now.
  std::unique_ptr<Node> Placeholder(const Keys& body, std::string name, Context& context) {
    const Data* lazy = body.Find(kLazy);
    if (!lazy || !Substitute(*lazy, &context).AsBool()) return nullptr;
    const Data* active = body.Find("active");
    if (!active)
      throw DataError(lazy->place(), "a node filled when first opened starts hidden: give it 'active: false'");
    if (Substitute(*active, &context).AsBool()) return nullptr;
    if (const Data* explicitName = body.Find("name")) name = Substitute(*explicitName, &context).Text();
    if (name.empty()) throw DataError(lazy->place(), "a node filled when first opened needs a name");
    auto node = Node::CreateDetached(scene_, name);
    node->SetActive(false);
    auto pending =
        std::make_shared<const Pending>(Pending{body.Joined(), name, context.params, context.Folder(), context.File(),
                                                &context.CurrentRoot(), &Outermost(), useStack_});
    TemplateLibrary& library = library_;
    Scene& scene = scene_;
    LeaveToFill(*node, [&library, alive = std::weak_ptr<const int>(library_.alive_), &scene, pending](Node& into) {
      if (alive.expired())
        throw DataError(pending->body.place(), "a node filled when first opened outlived the templates it came from");
      library.Build(
          [&](Builder& builder) {
            builder.Fill(into, *pending);
            return std::unique_ptr<Node>();
          },
          scene);
    });
    return node;
  }

  /// A child may be named like a component ("- Canvas: {stretch: true}"): it is a name when what it holds is not all
  /// fields of that component.
  static bool NamesANode(std::string_view key, const Data& value) {
    const TypeInfo* type = TypeRegistry::Instance().Find(key);
    if (!type || !value.IsMap()) return false;
    for (const auto& [field, _] : value.Entries())
      if (!type->FindField(field) && field != kEnabled) return true;
    return false;
  }

  bool IsKnownKey(std::string_view key) const {
    return IsReserved(key) || Attributes().count(std::string(key)) || TypeRegistry::Instance().Find(key);
  }

  std::vector<std::string> UsedParams(const Keys& body, const std::string& folder) {
    std::vector<std::string> names;
    const Data* use = body.Find("use");
    const std::string useName = use ? ResolveUse(use->Text(), folder) : std::string();
    if (use && library_.Exists(useName))
      if (const Data* declared = library_.Load(useName).Find("params"))
        for (const auto& [key, _] : declared->Entries()) names.push_back(key);
    return names;
  }

  /// The parameters of a template: every declared one, with the value given where it is used or else its default.
  /// Those listed under `required` must be given.
  Data DeclaredParams(const Data& body, const Data& args) {
    Data params = Data::Map({});
    const Data* declared = body.Find("params");
    if (declared && !declared->IsMap()) throw DataError(declared->place(), "params is a map of names and defaults");
    if (declared)
      for (const auto& [key, fallback] : declared->Entries()) {
        const Data* given = args.Find(key);
        params.Set(key, given ? *given : fallback);
      }
    if (const Data* required = body.Find("required")) {
      if (!required->IsList()) throw DataError(required->place(), "required is a list of parameter names");
      for (const auto& name : required->Items()) {
        if (!declared || !declared->Find(name.Text()))
          throw DataError(name.place(), "'" + name.Text() + "' is required but not declared under params");
        if (!args.Find(name.Text()))
          throw DataError(body.place(), "this template needs '" + name.Text() + "' from where it is used");
      }
    }
    return params;
  }

  /// Replaces "$name" scalars by parameter values, all the way down.
  Data Substitute(const Data& data, Context* context) { return Substitute(data, context ? &context->params : nullptr); }

  /// Whether a "$name" scalar lies anywhere in `data`.
  static bool NamesParameters(const Data& data) {
    switch (data.kind()) {
      case Data::Kind::Scalar:
        return data.Text().size() >= 2 && data.Text()[0] == '$';
      case Data::Kind::List:
        return std::any_of(data.Items().begin(), data.Items().end(), NamesParameters);
      case Data::Kind::Map:
        return std::any_of(data.Entries().begin(), data.Entries().end(),
                           [](const auto& entry) { return NamesParameters(entry.second); });
      case Data::Kind::Null:
        break;
    }
    return false;
  }

  /// As Substitute, but `data` itself where it names no parameter: most fields name none, and a copy of each, made
  /// for every node of every screen built, was much of the building's cost. A copy is kept in `held`.
  const Data& Substituted(const Data& data, Context& context, std::optional<Data>& held) {
    if (!NamesParameters(data)) return data;
    held = Substitute(data, &context);
    return *held;
  }

  Data Substitute(const Data& data, const Data* params) {
    if (!params) return data;
    switch (data.kind()) {
      case Data::Kind::Scalar: {
        const std::string& text = data.Text();
        if (text.size() < 2 || text[0] != '$') return data;
        const std::string name = text.substr(1);
        if (const Data* value = params->Find(name)) return *value;
        std::vector<std::string> known;
        for (const auto& [k, _] : params->Entries()) known.push_back(k);
        throw DataError(data.place(), "no parameter '" + name + "' is declared", NearestName(name, known));
      }
      case Data::Kind::List: {
        std::vector<Data> items;
        for (const auto& item : data.Items()) items.push_back(Substitute(item, params));
        return Data::List(std::move(items), data.place());
      }
      case Data::Kind::Map: {
        std::vector<std::pair<std::string, Data>> entries;
        for (const auto& [k, v] : data.Entries()) entries.emplace_back(k, Substitute(v, params));
        return Data::Map(std::move(entries), data.place());
      }
      case Data::Kind::Null:
        return data;
    }
    return data;
  }

  void ApplyKeys(Node& node, const Keys& body, Context& context, const std::vector<std::string>& usedParams) {
    context.SetCurrent(node);
    struct Attribute {
      int priority;
      const Data* value;
      const AttributeHandler* handler;
    };
    std::vector<Attribute> attributes;
    body.ForEach([&](const std::pair<std::string, Data>& entry) {
      const auto& [key, value] = entry;
      if (IsReserved(key)) return;
      if (const auto handler = Attributes().find(key); handler != Attributes().end()) {
        attributes.push_back({AttributePriority(key), &value, &handler->second});
      } else if (const TypeInfo* type = TypeRegistry::Instance().Find(key); type && type->create) {
        std::optional<Data> held;
        ApplyComponent(node, *type, Substituted(value, context, held), context);
      } else if (std::find(usedParams.begin(), usedParams.end(), key) == usedParams.end()) {
        std::vector<std::string> known = AttributeNames();
        for (const auto& name : TypeRegistry::Instance().Names()) known.push_back(name);
        for (const auto& name : usedParams) known.push_back(name);
        known.insert(known.end(), kReserved.begin(), kReserved.end());
        throw DataError(value.place(), "'" + key + "' is not an attribute, component or parameter here",
                        NearestName(key, known));
      }
    });
    std::stable_sort(attributes.begin(), attributes.end(),
                     [](const Attribute& a, const Attribute& b) { return a.priority < b.priority; });
    for (const Attribute& attribute : attributes) {
      std::optional<Data> held;
      const Data& value = Substituted(*attribute.value, context, held);
      Guard(value, [&] { (*attribute.handler)(node, value, context); });
    }
    if (const Data* children = body.Find("children")) {
      if (!children->IsList()) throw DataError(children->place(), "children is a list");
      for (const auto& child : children->Items()) {
        auto built = BuildChild(child, context);
        node.Adopt(std::move(built));
      }
      context.SetCurrent(node);
    }
  }

  void ApplyComponent(Node& node, const TypeInfo& type, const Data& fields, Context& context) {
    Component* component = nullptr;
    for (const auto& existing : node.components())
      if (existing->RuntimeType() == &type) component = existing.get();
    if (!component) component = &node.Add(type);
    if (fields.IsNull()) return;
    if (!fields.IsMap()) throw DataError(fields.place(), "the fields of " + type.name + " must be a map");
    for (const auto& [name, value] : fields.Entries()) {
      const FieldInfo* field = type.FindField(name);
      // Every component may start switched off, as one that its level switches on later.
      if (!field && name == kEnabled) {
        Guard(value, [&, &value = value] { component->SetEnabled(value.AsBool()); });
        continue;
      }
      if (!field)
        throw DataError(value.place(), type.name + " has no field '" + name + "'",
                        NearestName(name, type.FieldNames()));
      Guard(value, [&, &value = value] { field->read(*component, value, &context); });
    }
  }

  /// Turns any failure while reading a value into an error at that value's place.
  template <class F>
  static void Guard(const Data& value, F&& apply) {
    try {
      apply();
    } catch (const DataError&) {
      throw;
    } catch (const std::exception& e) {
      throw DataError(value.place(), e.what());
    }
  }

  TemplateLibrary& library_;
  Scene& scene_;
  std::vector<std::string> useStack_;
  std::vector<std::unique_ptr<Context>> contexts_;
  std::vector<std::function<void()>> deferred_;
  std::vector<std::shared_ptr<void>> retired_;
};

TemplateLibrary::TemplateLibrary(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

TemplateLibrary::~TemplateLibrary() {
  if (currentLibrary == this) currentLibrary = nullptr;
}

TemplateLibrary& TemplateLibrary::Instance() {
  if (!currentLibrary) throw std::logic_error("no template library is set");
  return *currentLibrary;
}

void TemplateLibrary::SetInstance(TemplateLibrary* library) { currentLibrary = library; }

bool TemplateLibrary::IsFile(std::string_view name) const {
  std::error_code error;
  return std::filesystem::is_regular_file(root_ / (std::string(name) + ".yaml"), error);
}

namespace {

/// A level's own template: below "levels/", with a folder or a table between ("levels/9/level", "levels/emoji/7").
bool IsLevelTemplate(std::string_view name) {
  if (name.rfind("levels/", 0) != 0) return false;
  const std::size_t slash = name.find('/', 7);
  return slash != std::string_view::npos && slash > 7 && slash + 1 < name.size();
}

}  // namespace

void TemplateLibrary::NoteUse(const std::string& name) const {
  if (IsLevelTemplate(name)) levelUses_[name] = ++uses_;
}

void TemplateLibrary::ForgetOldLevelTemplates() {
  if (building_ > 0 || levelUses_.size() <= kLevelTemplatesKept) return;
  std::vector<std::pair<std::uint64_t, std::string>> byUse;
  byUse.reserve(levelUses_.size());
  for (const auto& [name, use] : levelUses_) byUse.emplace_back(use, name);
  std::sort(byUse.begin(), byUse.end());
  for (std::size_t i = 0; i + kLevelTemplatesKept < byUse.size(); ++i) {
    cache_.erase(byUse[i].second);
    levelUses_.erase(byUse[i].second);
  }
}

const Data& TemplateLibrary::LoadFile(const std::string& name) const {
  NoteUse(name);
  if (auto it = cache_.find(name); it != cache_.end()) return *it->second;
  std::unique_ptr<Data> data;
  if (const auto ahead = readingAhead_.find(name); ahead != readingAhead_.end()) {
    std::future<Data> parsed = std::move(ahead->second);
    readingAhead_.erase(ahead);
    // Waits for what is left of the parse; a broken file's error comes out here, as it would from LoadYamlFile.
    data = std::make_unique<Data>(parsed.get());
  } else {
    const auto path = root_ / (name + ".yaml");
    data = std::make_unique<Data>(LoadYamlFile(path.string(), name + ".yaml"));
  }
  return *cache_.emplace(name, std::move(data)).first->second;
}

std::vector<std::string> TemplateLibrary::FilesBeside(const std::string& name) const {
  std::vector<std::string> names;
  const std::string folder = FolderOf(name);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(root_ / folder, error)) {
    if (entry.path().extension() != ".yaml" || !entry.is_regular_file(error)) continue;
    std::string beside = folder + "/" + entry.path().stem().string();
    if (beside != name && !cache_.contains(beside)) names.push_back(std::move(beside));
  }
  return names;
}

namespace {

/// A file read ahead: its name below the content root, and the parse the library's Load takes.
struct FileAhead {
  std::string name;
  std::promise<Data> parsed;
};

/// Parses into `file`'s promise, which then holds the Data or the error Load would have thrown.
template <typename Parse>
void Deliver(FileAhead& file, Parse&& parse) {
  try {
    file.parsed.set_value(parse());
  } catch (...) {
    file.parsed.set_exception(std::current_exception());
  }
}

}  // namespace

void TemplateLibrary::ReadAhead(std::string_view name) {
  std::string key(name);
  if (cache_.contains(key) || readingAhead_.contains(key) || !IsFile(key)) return;
  std::optional<std::string> text = ReadWholeFile(root_ / (key + ".yaml"));
  if (!text) return;
  // A level's other files (its world, its liquids, the pieces it makes while it is played) are built with it or soon
  // after, and used by nothing else: they are read ahead with it, by the worker, before it hands the level over.
  auto files = std::make_shared<std::vector<FileAhead>>();
  files->push_back({key, {}});
  if (IsLevelTemplate(key))
    for (std::string& beside : FilesBeside(key)) files->push_back({std::move(beside), {}});
  readingAhead_.clear();
  for (FileAhead& file : *files) readingAhead_.emplace(file.name, file.parsed.get_future());
  try {
    if (!reader_) reader_ = std::make_unique<WorkerThreads>(1);
    // The worker has only its own copies of the texts and names and gives back whole parsed files: nothing of the
    // library.
    reader_->Post([root = root_, text = std::move(*text), files] {
      std::vector<std::optional<std::string>> besides;
      for (std::size_t i = 1; i < files->size(); ++i)
        besides.push_back(ReadWholeFile(root / ((*files)[i].name + ".yaml")));
      Deliver(files->front(), [&] { return ParseYaml(text, files->front().name + ".yaml"); });
      for (std::size_t i = 1; i < files->size(); ++i) {
        FileAhead& file = (*files)[i];
        const std::optional<std::string>& beside = besides[i - 1];
        // One that could not be read fails as Load would fail to read it.
        Deliver(file, [&] {
          return beside ? ParseYaml(*beside, file.name + ".yaml")
                        : LoadYamlFile((root / (file.name + ".yaml")).string(), file.name + ".yaml");
        });
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had: Load parses the files itself.
    readingAhead_.clear();
  }
}

const Data* TemplateLibrary::TableRow(std::string_view name, std::string* templateName) const {
  const std::size_t slash = name.rfind('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == name.size()) return nullptr;
  const std::string table(name.substr(0, slash));
  if (!cache_.count(table) && !IsFile(table)) return nullptr;
  const Data& body = LoadFile(table);
  const Data* rows = body.IsMap() ? body.Find("rows") : nullptr;
  const Data* used = body.IsMap() ? body.Find("template") : nullptr;
  if (!rows || !used || !rows->IsMap()) return nullptr;
  const Data* row = rows->Find(name.substr(slash + 1));
  if (!row) return nullptr;
  if (!row->IsMap()) throw DataError(row->place(), "a row of a table is a map of the template's parameters");
  if (templateName) *templateName = used->Text();
  return row;
}

bool TemplateLibrary::Exists(std::string_view name) const {
  if (cache_.count(std::string(name)) || IsFile(name)) return true;
  try {
    return TableRow(name, nullptr) != nullptr;
  } catch (const DataError&) {
    return true;  // there is such a row; building it reports what is wrong with it
  }
}

const Data& TemplateLibrary::Load(std::string_view name) {
  const std::string key(name);
  NoteUse(key);
  if (auto it = cache_.find(key); it != cache_.end()) return *it->second;
  if (IsFile(key)) return LoadFile(key);
  std::string used;
  const Data* row = TableRow(key, &used);
  if (!row) return LoadFile(key);  // reports the missing file
  std::vector<std::pair<std::string, Data>> entries{
      {"use", Data::Scalar(used, row->place())}, {"name", Data::Scalar(key.substr(key.rfind('/') + 1), row->place())}};
  for (const auto& entry : row->Entries()) entries.push_back(entry);
  auto data = std::make_unique<Data>(Data::Map(std::move(entries), row->place()));
  return *cache_.emplace(key, std::move(data)).first->second;
}

void TemplateLibrary::Reload() {
  readingAhead_.clear();
  cache_.clear();
  levelUses_.clear();
}

std::vector<std::string> TemplateLibrary::NamesNear(std::string_view name) const {
  std::vector<std::string> names;
  const auto folder = root_ / FolderOf(name);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".yaml") continue;
    const std::string prefix = FolderOf(name);
    names.push_back((prefix.empty() ? "" : prefix + "/") + entry.path().stem().string());
  }
  return names;
}

std::unique_ptr<Node> TemplateLibrary::Build(const std::function<std::unique_ptr<Node>(Builder&)>& build,
                                             Scene& scene) {
  // A build may start another (a component made while building builds its own), and the templates every one of them
  // reads must stay until the outermost is done.
  struct Building {
    TemplateLibrary& library;
    explicit Building(TemplateLibrary& l) : library(l) { ++library.building_; }
    ~Building() {
      --library.building_;
      library.ForgetOldLevelTemplates();
    }
  } building(*this);
  Builder builder(*this, scene);
  auto node = build(builder);
  builder.RunDeferred();
  return node;
}

std::unique_ptr<Node> TemplateLibrary::Instantiate(Scene& scene, std::string_view name) {
  return Build(
      [&](Builder& builder) {
        return builder.BuildFile(name, Data::Map({}),
                                 SourcePlace{std::make_shared<const std::string>(std::string(name))});
      },
      scene);
}

std::unique_ptr<Node> TemplateLibrary::Instantiate(Scene& scene, const Data& body, const std::string& folder) {
  return Build(
      [&](Builder& builder) {
        const std::string file = body.place().file ? *body.place().file : "<template>";
        return builder.BuildRoot(body, Data::Map({}), folder, file, "Template");
      },
      scene);
}

void TemplateLibrary::RegisterAttribute(std::string name, AttributeHandler handler) {
  Attributes()[std::move(name)] = std::move(handler);
}

std::vector<std::string> TemplateLibrary::AttributeNames() {
  std::vector<std::string> names;
  for (const auto& [name, _] : Attributes()) names.push_back(name);
  return names;
}

}  // namespace tessarel

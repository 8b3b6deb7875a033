/*
 * Turns template data into texts, colours, vector components, node references and bindings, and
 * carries bindings over to cloned objects. Plain values are written at once, and data of the wrong
 * shape throws a DataError with its place. Whatever names a node waits in a step given to
 * BuildContext::Defer, since the node may not be built yet. A binding therefore takes two passes:
 * its shape is checked and its slot in the list reserved first, then its target, operation and
 * arguments are filled in by index. Reading a bindings field again cancels the steps of the
 * earlier reading through a counter.
 */
#include "engine/scene/fields.h"

namespace tessarel {

namespace detail {

// Callers pass the context they were given, which is null when a value is read outside a template;
// from here on they hold a reference that is present.
BuildContext& RequireContext(BuildContext* context, const Data& data) {
  if (!context) throw DataError(data.place(), "references to nodes can only be written in a template");
  return *context;
}

float ReadComponent(const Data& data, std::size_t index, std::size_t count) {
  // One number serves every component: 2 read into a 3-D vector gives (2, 2, 2). An empty list, or
  // one longer than `count`, falls through to the error.
  if (data.IsScalar()) return data.AsFloat();
  if (data.IsList() && data.Items().size() >= 1 && data.Items().size() <= count) {
    // Missing trailing components are zero, so [x, y] serves a 3-D position.
    return index < data.Items().size() ? data.Items()[index].AsFloat() : 0.0f;
  }
  throw DataError(data.place(), "expected a number or a list of up to " + std::to_string(count) + " numbers");
}

}  // namespace detail

void FieldReader<std::string>::Read(const Data& data, std::string& out, BuildContext*) {
  // A null is let through and takes whatever Text() gives for it; lists and maps are refused.
  if (!data.IsScalar() && !data.IsNull()) throw DataError(data.place(), "expected a text");
  out = data.Text();
}

void FieldReader<Color>::Read(const Data& data, Color& out, BuildContext*) {
  if (data.IsScalar()) {
    if (auto color = Color::FromHex(data.Text())) {
      out = *color;
      return;
    }
    // A scalar is either a valid hex colour or an error; a lone number is not spread over the
    // channels as it is for vectors.
    throw DataError(data.place(), "expected a colour such as #FFC93C, found '" + data.Text() + "'");
  }
  if (data.IsList() && (data.Items().size() == 3 || data.Items().size() == 4)) {
    const auto& items = data.Items();
    // Three numbers give an opaque colour, with alpha 1. The values are not clamped to 0..1 here.
    out = {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat(), items.size() == 4 ? items[3].AsFloat() : 1.0f};
    return;
  }
  throw DataError(data.place(), "expected a colour such as #FFC93C or [r, g, b, a]");
}

void FieldReader<Ref<Node>>::Read(const Data& data, Ref<Node>& out, BuildContext* context) {
  auto& build = detail::RequireContext(context, data);
  // The step keeps the address of `out`, so the field must not move before it runs; the vector
  // reader sizes its vector before reading the elements for this reason.
  build.Defer([&build, data, &out] { out = &build.FindNode(data); });
}

namespace {

/// Reads one argument of the given kind into `arguments[position]` of binding `index` of `out`; an object is resolved
/// with the rest of the references, once the tree is whole.
void ReadArgument(const Data& data, ArgumentKind kind, BuildContext& build, Bindings& out, std::size_t index,
                  std::size_t position) {
  Argument& slot = out.list[index].arguments[position];
  switch (kind) {
    case ArgumentKind::None:
      throw DataError(data.place(), "this operation takes no argument");
    case ArgumentKind::Bool:
      slot = data.AsBool();
      return;
    case ArgumentKind::Int:
      slot = int(data.AsInt());
      return;
    case ArgumentKind::Float:
      slot = data.AsFloat();
      return;
    case ArgumentKind::Text:
      slot = data.Text();
      return;
    case ArgumentKind::Vector:
      // ReadComponent would accept a single number, but an argument must be written as a list: [0,
      // 120] becomes (0, 120, 0), while 5 is refused.
      if (!data.IsList()) throw DataError(data.place(), "expected a vector such as [0, 120]");
      slot = glm::vec3(detail::ReadComponent(data, 0, 3), detail::ReadComponent(data, 1, 3),
                       detail::ReadComponent(data, 2, 3));
      return;
    case ArgumentKind::Object:
      // An empty reference holds the slot until the node is found. ReadArgument already runs
      // inside a deferred step, so Defer has to accept new steps while earlier ones are running.
      slot = Ref<Node>();
      build.Defer([&build, &out, index, position, copy = data] {
        out.list[index].arguments[position] = Ref<Node>(&build.FindNode(copy));
      });
      return;
  }
}

/// What a binding written with `written` arguments lacks or has too many of.
std::string ArgumentsNeeded(const OperationInfo& op, std::size_t written) {
  // Callers have ruled out operations without parameters, so n is at least 1. The last message
  // covers both too few and too many arguments for two or more parameters.
  const std::size_t n = op.parameters.size();
  if (n == 1 && written > 1)
    return "'" + op.name + "' takes one argument, not " + std::to_string(written) + ": write 'arg:'";
  if (n == 1) return "'" + op.name + "' needs an argument: add 'arg:'";
  return "'" + op.name + "' takes " + std::to_string(n) + " arguments: add 'args: [...]' with one for each";
}

/// The written arguments of a binding: `arg: x` for one, `args: [x, y]` for any number.
std::vector<Data> WrittenArguments(const Data* arg, const Data* args) {
  if (arg && args) throw DataError(args->place(), "a binding has 'arg' or 'args', not both");
  // A list under 'arg' stays one argument: `arg: [0, 120]` is a single vector, whereas `args: [0,
  // 120]` is two numbers.
  if (arg) return {*arg};
  if (!args) return {};
  if (!args->IsList()) throw DataError(args->place(), "'args' is a list: [first, second, ...]");
  return args->Items();
}

// Gathers candidates for the spelling hint once FindOperation has found nothing; the same name may
// appear more than once.
std::vector<std::string> OperationsOn(const Node& node) {
  std::vector<std::string> names = node.RuntimeType()->OperationNames();
  for (const auto& c : node.components())
    for (auto& name : c->RuntimeType()->OperationNames()) names.push_back(name);
  return names;
}

/// The first component on the node (or the node itself) that offers the operation.
std::pair<Object*, const OperationInfo*> FindOperation(Node& node, std::string_view name) {
  // Components come before the node, so one that offers its own SetActive hides the node's. A null
  // operation in the result means that nobody offers it.
  for (const auto& c : node.components())
    if (const auto* op = c->RuntimeType()->FindOperation(name)) return {c.get(), op};
  if (const auto* op = node.RuntimeType()->FindOperation(name)) return {&node, op};
  return {nullptr, nullptr};
}

void ReadOne(const Data& data, Bindings& out, BuildContext& build) {
  // A bare scalar is the short form: the text itself is the operation's name, and the other keys
  // count as absent.
  const Data* call = data.IsScalar() ? &data : data.Find("call");
  if (!call) throw DataError(data.place(), "a binding needs 'call: Operation'");
  const Data* on = data.IsMap() ? data.Find("on") : nullptr;
  const Data* arg = data.IsMap() ? data.Find("arg") : nullptr;
  const Data* args = data.IsMap() ? data.Find("args") : nullptr;
  if (arg && arg->IsNull()) arg = nullptr;  // "arg: null" (a kit template's default) is no argument
  if (data.IsMap())
    for (const auto& [key, value] : data.Entries())
      if (key != "call" && key != "on" && key != "arg" && key != "args")
        throw DataError(value.place(), "a binding has no '" + key + "'",
                        NearestName(key, {"call", "on", "arg", "args"}));
  const std::vector<Data> written = WrittenArguments(arg, args);
  // The slot is taken now, so the list keeps the written order, and the step finds it by index
  // even if the list has grown since.
  out.list.emplace_back();
  const std::size_t index = out.list.size() - 1;
  const unsigned writing = out.writings;
  // Without 'on' the path is '.', given the binding's own place for error messages. Target and
  // call are copied because the step runs after this function has returned.
  const Data target = on ? *on : Data::Scalar(".", data.place());
  const Data callCopy = *call;
  build.Defer([&build, &out, index, writing, target, callCopy, written] {
    // A later writing of the same field (a template used with its bindings replaced) supersedes this one.
    if (writing != out.writings) return;
    Node& node = build.FindNode(target);
    auto [object, op] = FindOperation(node, callCopy.Text());
    if (!op)
      throw DataError(callCopy.place(), "'" + node.name() + "' offers no operation '" + callCopy.Text() + "'",
                      NearestName(callCopy.Text(), OperationsOn(node)));
    Binding& binding = out.list[index];
    binding.target = object;
    binding.operation = op;
    const auto& parameters = op->parameters;
    // One object parameter may be left out (it reads as none); anything else takes an argument per parameter.
    const bool mayOmit = parameters.size() == 1 && parameters[0] == ArgumentKind::Object;
    // No arguments are accepted only for an operation without parameters or with a single object
    // parameter; in both cases the binding's argument list stays empty.
    if (written.empty() && !parameters.empty() && !mayOmit) throw DataError(callCopy.place(), ArgumentsNeeded(*op, 0));
    if (!written.empty() && parameters.empty())
      throw DataError(written.front().place(), "this operation takes no argument");
    if (!written.empty() && written.size() != parameters.size())
      throw DataError(written.front().place(), ArgumentsNeeded(*op, written.size()));
    // Sized before any argument is read, because ReadArgument and its deferred object step write
    // by position. With Vector and Float parameters, `args: [[0, 120], 0.5]` fills slot 0 with (0,
    // 120, 0) and slot 1 with 0.5.
    binding.arguments.assign(written.size(), Argument());
    for (std::size_t i = 0; i < written.size(); ++i) ReadArgument(written[i], parameters[i], build, out, index, i);
  });
}

}  // namespace

void FieldCopier<Bindings>::Copy(const Bindings& from, Bindings& to, const CloneMap& map) {
  // The assignment brings over operations and plain arguments as they are; only the object
  // references then need redirecting to the copies.
  to = from;
  for (auto& binding : to.list) {
    // The map used by Node::Clone returns an object outside the cloned subtree unchanged, so a
    // binding to such an object still points at the original. Empty references are not looked up.
    if (binding.target) binding.target = map(binding.target.Get());
    for (Argument& argument : binding.arguments)
      if (auto* node = std::get_if<Ref<Node>>(&argument); node && *node) *node = static_cast<Node*>(map(node->Get()));
  }
}

void FieldReader<Bindings>::Read(const Data& data, Bindings& out, BuildContext* context) {
  auto& build = detail::RequireContext(context, data);
  out.list.clear();
  // Steps queued by an earlier reading remember the old number and return without effect: if they
  // captured 1 and this raises it to 2, only the new steps fill the list.
  ++out.writings;
  if (data.IsList()) {
    out.list.reserve(data.Items().size());  // deferred steps keep indexes, never addresses, into the list
    for (const auto& item : data.Items()) ReadOne(item, out, build);
  } else {
    // Anything but a list is one binding, in the short form or as a map. An empty list leaves the
    // field without bindings.
    ReadOne(data, out, build);
  }
}

}  // namespace tessarel

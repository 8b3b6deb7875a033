// The attributes templates may write on any node for its graphics: picture, text, color and shadow.
#include "engine/scene/fields.h"
#include "engine/templates/template_library.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/shadow.h"

namespace tessarel::ui {
namespace {

template <class T>
T& GetOrAdd(Node& node) {
  if (T* found = node.Get<T>()) return *found;
  return node.Add<T>();
}

// Fields of a component written as an attribute's map.
template <class T>
void ReadFields(T& component, const Data& fields, BuildContext& context) {
  const TypeInfo& type = TypeOf<T>();
  for (const auto& [name, value] : fields.Entries()) {
    const FieldInfo* field = type.FindField(name);
    if (!field)
      throw DataError(value.place(), type.name + " has no field '" + name + "'", NearestName(name, type.FieldNames()));
    field->read(component, value, &context);
  }
}

const bool registered = [] {
  TemplateLibrary::RegisterAttribute("picture", [](Node& node, const Data& value, BuildContext& context) {
    PictureSource source;
    FieldReader<PictureSource>::Read(value, source, &context);
    GetOrAdd<Image>(node).SetPicture(std::move(source));
  });
  TemplateLibrary::RegisterAttribute("text", [](Node& node, const Data& value, BuildContext&) {
    if (!value.IsScalar() && !value.IsNull()) throw DataError(value.place(), "a text is written as one string");
    GetOrAdd<Label>(node).SetText(value.Text());
  });
  TemplateLibrary::RegisterAttribute("color", [](Node& node, const Data& value, BuildContext& context) {
    Color color;
    FieldReader<Color>::Read(value, color, &context);
    // Applied once the node's components all exist, whatever order the keys were written in. A node with no
    // graphic becomes a plain rectangle of the colour.
    context.Defer([&node, color] {
      Graphic* graphic = MainGraphic(node);
      (graphic ? *graphic : node.Add<Image>()).SetColor(color);
    });
  });
  TemplateLibrary::RegisterAttribute("shadow", [](Node& node, const Data& value, BuildContext& context) {
    if (!value.IsMap() && !value.AsBool()) {
      if (Shadow* shadow = node.Get<Shadow>()) shadow->SetEnabled(false);
      return;
    }
    Shadow& shadow = GetOrAdd<Shadow>(node);
    shadow.SetEnabled(true);
    if (value.IsMap()) ReadFields(shadow, value, context);
  });
  return true;
}();

}  // namespace
}  // namespace tessarel::ui

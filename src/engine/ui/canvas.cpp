/*
 * Registers Canvas and describes its sort order as its one field.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/fields.h"

namespace tessarel::ui {

void Canvas::Describe(Type<Canvas>& type) { type.Field("sortOrder", &Canvas::sortOrder_); }

TESSAREL_REGISTER(Canvas);

}  // namespace tessarel::ui

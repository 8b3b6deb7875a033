// Reading log levels from configuration assets: a level name ("Error"), a list of them ([Info, Error]) or the number.
#pragma once

#include "core/logging/logger.h"
#include "engine/scene/fields.h"

namespace tessarel {

template <>
struct FieldReader<LogFlags> {
  static void Read(const Data& data, LogFlags& out, BuildContext*);
};

}  // namespace tessarel

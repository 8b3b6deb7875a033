// Curves as templates write them: a list of keys, each [time, value] or [time, value, in slope, out slope].
#pragma once

#include "engine/motion/curve.h"
#include "engine/templates/data.h"

namespace tessarel {

/// Keys given as [time, value] take the slopes of the straight lines to their neighbours, so such keys are joined by
/// straight lines; [time, value, in, out] keys have the slopes written. Throws DataError.
motion::Curve ReadCurve(const Data& data);

}  // namespace tessarel

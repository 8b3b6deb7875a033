/*
 * Turns template data into a motion curve in two passes: the keys are first read and checked for
 * order, then missing slopes are worked out from the neighbours, which needs the whole list.
 */
#include "engine/motion/scene/curve_data.h"

#include <cmath>
#include <vector>

namespace tessarel {
namespace {

struct WrittenKey {
  motion::CurveKey key;
  bool slopesGiven = false;
};

// Two or four items are accepted; three would leave one slope unknown.
WrittenKey ReadKey(const Data& data) {
  if (!data.IsList() || (data.Items().size() != 2 && data.Items().size() != 4))
    throw DataError(data.place(), "a key is [time, value] or [time, value, in slope, out slope]");
  const auto& items = data.Items();
  WrittenKey written;
  written.key.time = items[0].AsFloat();
  written.key.value = items[1].AsFloat();
  if (items.size() == 4) {
    written.key.inTangent = items[2].AsFloat();
    written.key.outTangent = items[3].AsFloat();
    written.slopesGiven = true;
  }
  // A NaN time compares false with everything and would slip through the order check in ReadCurve.
  if (!std::isfinite(written.key.time)) throw DataError(items[0].place(), "a key's time must be a number");
  return written;
}

// Two keys may share a time, since ReadCurve rejects only a step backwards; the slope is then 0
// instead of a division by zero.
float Slope(const motion::CurveKey& a, const motion::CurveKey& b) {
  const float dt = b.time - a.time;
  return dt > 0 ? (b.value - a.value) / dt : 0;
}

}  // namespace

motion::Curve ReadCurve(const Data& data) {
  if (!data.IsList() || data.Items().empty()) throw DataError(data.place(), "a curve is a list of keys");
  std::vector<WrittenKey> written;
  for (const Data& item : data.Items()) written.push_back(ReadKey(item));
  for (std::size_t i = 1; i < written.size(); ++i)
    if (written[i].key.time < written[i - 1].key.time)
      throw DataError(data.Items()[i].place(), "keys are written in time order");
  std::vector<motion::CurveKey> keys;
  for (std::size_t i = 0; i < written.size(); ++i) {
    motion::CurveKey key = written[i].key;
    // For [0, 0], [1, 2], [3, 2] the middle key gets in slope 2 and out slope 0. An end key uses
    // its one neighbour for both sides, and a lone key gets 0.
    if (!written[i].slopesGiven) {
      const float left = i > 0 ? Slope(written[i - 1].key, key) : 0;
      const float right = i + 1 < written.size() ? Slope(key, written[i + 1].key) : left;
      key.inTangent = i > 0 ? left : right;
      key.outTangent = right;
    }
    keys.push_back(key);
  }
  return motion::Curve(std::move(keys));
}

}  // namespace tessarel

// One fuzz input through the replay reader. A bad replay may only end in a BadInputError, and every
// gesture read must come back the same through the record writer's line: anything else is a finding.
// Shared by the fuzz target and the test that replays the findings in the normal build.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "autopilot/bad_input_error.h"
#include "autopilot/record_writer.h"
#include "autopilot/replay_reader.h"

namespace fuzz_input {

inline bool SameGesture(const RecordedGesture& a, const RecordedGesture& b) {
  return a.frame == b.frame && a.gesture.kind == b.gesture.kind && a.gesture.vector.x == b.gesture.vector.x &&
         a.gesture.vector.y == b.gesture.vector.y && a.gesture.buttonName() == b.gesture.buttonName();
}

// False when a gesture read does not survive being written and read again.
inline bool ReadReplay(std::string_view bytes) {
  std::istringstream in{std::string(bytes)};
  ReplayReader reader(in, "fuzz.replay");
  try {
    while (std::optional<RecordedGesture> r = reader.Next()) {
      std::optional<RecordedGesture> again = ReplayReader::ParseLine(RecordWriter::Line(r->frame, r->gesture));
      if (!again || !SameGesture(*r, *again)) return false;
    }
  } catch (const BadInputError&) {
  }
  return true;
}

}  // namespace fuzz_input

// One fuzz input through the content parser and every content file's reader, as a hostile file
// would go. Bad content may only ever end in a ContentError; anything else escapes and is a finding.
// Shared by the fuzz target and the test that replays the findings in the normal build.
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/content.h"
#include "scenes/game_content.h"

namespace fuzz_input {

// How many of the content files' readers accept the text.
inline int ReadContent(std::string_view bytes) {
  std::optional<ContentFile> file;
  try {
    file = ContentFile::Parse(bytes, "fuzz.json");
  } catch (const ContentError&) {
    return 0;
  }
  int accepted = 0;
  for (const GameContent::FileReader& reader : GameContent::Files()) {
    GameContent content;
    try {
      reader.read(content, *file);
      ++accepted;
    } catch (const ContentError&) {
    }
  }
  return accepted;
}

}  // namespace fuzz_input

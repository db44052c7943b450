// libFuzzer target: arbitrary bytes as a content file, through the parser and every file's reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/content_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_input::ReadContent(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

// libFuzzer target: arbitrary bytes as a replay file, read line by line and written back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/replay_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!fuzz_input::ReadReplay(std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
  return 0;
}

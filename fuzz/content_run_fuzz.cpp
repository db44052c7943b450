// libFuzzer target: one content file replaced by the input, the run built from it and played briefly.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/content_run_input.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_input::PlayContent(std::string_view(reinterpret_cast<const char*>(data), size), PELKA_CONTENT_DIR);
  return 0;
}

// Checks of command-line values that CLI11's own validators let through (nan passes a range check,
// "-1" wraps to the largest unsigned value, an empty path falls back to the default). Messages name
// the limits and never echo a huge value in full.
#pragma once

#include <cstdint>

#include <CLI/CLI.hpp>

namespace flag_checks {

// A finite number in [min, max], or in (min, max] when `aboveMin`.
CLI::Validator Number(double min, double max, bool aboveMin = false);
// Decimal digits only, a whole number in [min, max].
CLI::Validator Whole(std::uint64_t min, std::uint64_t max);
// Not an empty string.
CLI::Validator NonEmpty();

}  // namespace flag_checks

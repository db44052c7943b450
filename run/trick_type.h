// The kinds of trick the rider can perform; mission goals ask for a trick by kind.
#pragma once

#include <cstdint>

enum class TrickType : int32_t { Selfie = 0, Wave = 1, Relax = 2, FlyingKiss = 3 };

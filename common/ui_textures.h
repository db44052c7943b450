// The interface's textures, by the names the screens give their materials and the frontend draws.
#pragma once

namespace ui_textures {

// Slanted light bands across the image's width, as on a loading strip.
constexpr const char* STRIPES = "stripes";

}  // namespace ui_textures

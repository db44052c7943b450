/*
 * Copies the renderer's pixels into memory, makes them opaque and writes them as a PNG under a
 * temporary name, which is then renamed to the target. A failed step returns false and gives its
 * reason if the caller passed a string for it.
 */
#include "frontend/screenshot.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include <stb/stb_image_write.h>

namespace frontend {

bool Screenshot::Save(SDL_Renderer* renderer, int width, int height, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (width <= 0 || height <= 0) return fail("empty picture");
  std::vector<unsigned char> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0)
    return fail(std::string("cannot read the picture: ") + SDL_GetError());
  // Alpha is the fourth byte of each pixel; 255 keeps blending leftovers from making the PNG
  // see-through.
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  // Written beside the target and renamed, so a reader never sees half a file.
  std::string temporary = path + ".tmp";
  if (!stbi_write_png(temporary.c_str(), width, height, 4, pixels.data(), width * 4))
    return fail("cannot write " + temporary);
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return fail("cannot write " + path);
  }
  return true;
}

}  // namespace frontend

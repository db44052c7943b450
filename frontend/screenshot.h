// Writes what a renderer has drawn so far as a PNG file (read back before the frame is presented).
#pragma once

#include <string>

#include <SDL.h>

namespace frontend {

class Screenshot {
 public:
  // False (with the reason in `error`) when the pixels cannot be read or the file not written.
  static bool Save(SDL_Renderer* renderer, int width, int height, const std::string& path,
                   std::string* error = nullptr);
};

}  // namespace frontend

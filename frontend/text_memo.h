// Labels laid out before, kept with their glyph quads: a label drawn again the same way under the same
// transform (most of the interface, most frames) goes to the painter without being laid out again.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL.h>

#include "frontend/affine.h"
#include "platform/core/math.h"

namespace frontend {

class TextMemo {
 public:
  // Everything a label's quads follow from besides its text.
  struct Look {
    Vec2 origin;
    float size = 0;
    Color color;
    int align = 0;
    float maxWidth = 0;
    bool bold = false;
    Affine xf;

    bool operator==(const Look&) const = default;
  };
  struct Label {
    std::string text;
    Look look;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;  // each line's from its own first vertex
    std::vector<std::pair<size_t, size_t>> lineEnds;  // vertices and indices up to the end of each line
    uint64_t used = 0;
    size_t next = 0;  // the label asked for after this one last time
  };

  TextMemo();

  // The label drawn with this text and look, or null.
  const Label* Find(std::string_view text, const Look& look);
  // Keeps a label in place of the one unused the longest.
  void Keep(std::string_view text, const Look& look, const std::vector<SDL_Vertex>& vertices,
            const std::vector<int>& indices, const std::vector<std::pair<size_t, size_t>>& lineEnds);
  void Clear();

 private:
  static constexpr size_t LABELS = 24;
  static bool Matches(const Label& label, std::string_view text, const Look& look);
  // Labels come in the same order frame after frame: the one after the last asked for is tried first.
  void Followed(size_t index);

  std::array<Label, LABELS> labels;
  uint64_t uses = 0;
  size_t last = 0;
};

}  // namespace frontend

#include "frontend/text_memo.h"

namespace frontend {

TextMemo::TextMemo() {
  // Room for the usual label in every place, so labels that change as the run goes do not allocate.
  for (Label& label : labels) {
    label.text.reserve(64);
    label.vertices.reserve(256);
    label.indices.reserve(384);
    label.lineEnds.reserve(8);
  }
}

const TextMemo::Label* TextMemo::Find(std::string_view text, const Look& look) {
  for (Label& label : labels) {
    // Lengths first: most labels differ there, which is cheaper to tell than the look.
    if (label.used == 0 || label.text.size() != text.size() || label.look != look || label.text != text) continue;
    label.used = ++uses;
    return &label;
  }
  return nullptr;
}

void TextMemo::Keep(std::string_view text, const Look& look, const std::vector<SDL_Vertex>& vertices,
                    const std::vector<int>& indices, const std::vector<std::pair<size_t, size_t>>& lineEnds) {
  Label* oldest = &labels[0];
  for (Label& label : labels)
    if (label.used < oldest->used) oldest = &label;
  oldest->text.assign(text);
  oldest->look = look;
  oldest->vertices.assign(vertices.begin(), vertices.end());
  oldest->indices.assign(indices.begin(), indices.end());
  oldest->lineEnds.assign(lineEnds.begin(), lineEnds.end());
  oldest->used = ++uses;
}

void TextMemo::Clear() {
  for (Label& label : labels) label.used = 0;
}

}  // namespace frontend

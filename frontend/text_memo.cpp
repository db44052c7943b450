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

bool TextMemo::Matches(const Label& label, std::string_view text, const Look& look) {
  // Lengths first: most labels differ there, which is cheaper to tell than the look.
  return label.used != 0 && label.text.size() == text.size() && label.look == look && label.text == text;
}

void TextMemo::Followed(size_t index) {
  labels[last].next = index;
  last = index;
  labels[index].used = ++uses;
}

const TextMemo::Label* TextMemo::Find(std::string_view text, const Look& look) {
  size_t guess = labels[last].next;
  if (Matches(labels[guess], text, look)) {
    Followed(guess);
    return &labels[guess];
  }
  for (size_t i = 0; i < LABELS; ++i) {
    if (!Matches(labels[i], text, look)) continue;
    Followed(i);
    return &labels[i];
  }
  return nullptr;
}

void TextMemo::Keep(std::string_view text, const Look& look, const std::vector<SDL_Vertex>& vertices,
                    const std::vector<int>& indices, const std::vector<std::pair<size_t, size_t>>& lineEnds) {
  size_t index = 0;
  for (size_t i = 1; i < LABELS; ++i)
    if (labels[i].used < labels[index].used) index = i;
  Label* oldest = &labels[index];
  oldest->text.assign(text);
  oldest->look = look;
  oldest->vertices.assign(vertices.begin(), vertices.end());
  oldest->indices.assign(indices.begin(), indices.end());
  oldest->lineEnds.assign(lineEnds.begin(), lineEnds.end());
  Followed(index);
}

void TextMemo::Clear() {
  for (Label& label : labels) label.used = 0;
}

}  // namespace frontend

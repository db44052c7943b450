#include "frontend/font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include <stb/stb_truetype.h>

#include "frontend/painter.h"
#include "platform/core/log.h"

namespace frontend {

namespace {

// Printable ASCII, Latin-1 and a few symbols the interface uses.
constexpr int EXTRA_CODEPOINTS[] = {0x2605, 0x2606, 0x2022, 0x2026, 0x2190, 0x2191, 0x2192, 0x2193, 0x2713,
                                    0x2665, 0x25B6, 0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x20AC};
constexpr int EXTRA_COUNT = static_cast<int>(sizeof(EXTRA_CODEPOINTS) / sizeof(EXTRA_CODEPOINTS[0]));
// Latin-1 glyphs skip the search of these, so none may lie among them.
constexpr bool AllPastLatin1() {
  for (int codepoint : EXTRA_CODEPOINTS)
    if (codepoint <= 255) return false;
  return true;
}
static_assert(AllPastLatin1());

struct AtlasBake {
  float emPixels;
  int width, height, oversample;
};
constexpr AtlasBake BAKES[] = {{30, 1024, 512, 2}, {90, 2048, 1024, 1}};
// Every atlas of both faces lies on one sheet, one above the other with a gap that keeps filtering
// from reaching a neighbour, and a plain white spot below them for untextured shapes, so all the
// interface's text and shapes can go to the renderer in one call.
constexpr int SHEET_WIDTH = 2048;
constexpr int SHEET_GAP = 2;
constexpr int SOLID_SIZE = 4;
constexpr int FACE_COUNT = 2;

constexpr int SheetHeight() {
  int h = 0;
  for (const AtlasBake& b : BAKES) h += (b.height + SHEET_GAP) * FACE_COUNT;
  return h + SOLID_SIZE;
}
constexpr int SHEET_HEIGHT = SheetHeight();

// Decodes one UTF-8 code point and advances; malformed bytes read as '?'.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
  uint8_t c = byte(i++);
  if (c < 0x80) return c;
  int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) > s.size()) return '?';
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    uint8_t n = byte(i++);
    if ((n & 0xC0) != 0x80) return '?';
    cp = (cp << 6) | (n & 0x3F);
  }
  return cp;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseHexColor(std::string_view hex, Color& out) {
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return false;
  float v[4] = {0, 0, 0, 1};
  for (size_t k = 0; k < hex.size() / 2; ++k) {
    int hi = HexDigit(hex[2 * k]), lo = HexDigit(hex[2 * k + 1]);
    if (hi < 0 || lo < 0) return false;
    v[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// A tag at i ("<...>"): its length, or 0 when the '<' is plain text.
size_t TagLength(std::string_view s, size_t i) {
  if (s[i] != '<') return 0;
  size_t end = s.find('>', i);
  if (end == std::string_view::npos || end - i > 24) return 0;
  return end - i + 1;
}

}  // namespace

struct Font::Atlas {
  float emPixels = 0;
  int width = 0, height = 0;
  int top = 0;                          // its first row on the sheet
  std::vector<stbtt_packedchar> latin;  // 32..255
  std::vector<stbtt_packedchar> extra;
};

struct Font::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float ascent = 0.8f, descent = -0.2f;  // per em
  std::vector<std::unique_ptr<Atlas>> atlases;

  // Where the packed glyph of a code point lives in an atlas: its table and the index in it
  // (stb wants both). Unknown code points read as '?'.
  struct Glyph {
    const stbtt_packedchar* table;
    int index;
    const stbtt_packedchar& packed() const { return table[index]; }
  };
  static Glyph Find(const Atlas& a, uint32_t cp) {
    // Every extra code point lies past Latin-1.
    if (cp <= 255) return {a.latin.data(), cp >= 32 ? static_cast<int>(cp - 32) : '?' - 32};
    for (int k = 0; k < EXTRA_COUNT; ++k)
      if (static_cast<uint32_t>(EXTRA_CODEPOINTS[k]) == cp) return {a.extra.data(), k};
    return {a.latin.data(), (cp >= 32 && cp <= 255) ? static_cast<int>(cp - 32) : '?' - 32};
  }
};

Font::Font() {
  vertices.reserve(1024);
  indices.reserve(1536);
}

Font::~Font() { DropSheet(); }

void Font::DropSheet() {
  memo.Clear();
  if (sheet) SDL_DestroyTexture(sheet);
  sheet = nullptr;
}

SDL_FPoint Font::solidTexel() const {
  return {SOLID_SIZE * 0.5f / SHEET_WIDTH, (SHEET_HEIGHT - SOLID_SIZE * 0.5f) / static_cast<float>(SHEET_HEIGHT)};
}

bool Font::Load(SDL_Renderer* renderer, const std::string& regularPath, const std::string& boldPath) {
  faces.clear();
  DropSheet();
  loaded = false;
  // Transparent white everywhere but the glyphs; RGBA32 is byte order R, G, B, A on every platform.
  auto pixel = [](unsigned char alpha) {
    unsigned char px[4] = {255, 255, 255, alpha};
    uint32_t v;
    std::memcpy(&v, px, 4);
    return v;
  };
  std::vector<uint32_t> rgba(static_cast<size_t>(SHEET_WIDTH) * SHEET_HEIGHT, pixel(0));
  int sheetTop = 0;
  for (const std::string& path : {regularPath, boldPath}) {
    auto face = std::make_unique<Face>();
    std::ifstream in(path, std::ios::binary);
    face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (face->data.empty() ||
        !stbtt_InitFont(&face->info, face->data.data(), stbtt_GetFontOffsetForIndex(face->data.data(), 0))) {
      Log::Warn("Font not readable: {}", path);
      return false;
    }
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &asc, &desc, &gap);
    float em = stbtt_ScaleForMappingEmToPixels(&face->info, 1.0f);
    face->ascent = static_cast<float>(asc) * em;
    face->descent = static_cast<float>(desc) * em;
    for (const AtlasBake& bake : BAKES) {
      auto atlas = std::make_unique<Atlas>();
      atlas->emPixels = bake.emPixels;
      atlas->width = bake.width;
      atlas->height = bake.height;
      atlas->top = sheetTop;
      sheetTop += bake.height + SHEET_GAP;
      atlas->latin.resize(224);
      atlas->extra.resize(EXTRA_COUNT);
      std::vector<unsigned char> bitmap(static_cast<size_t>(bake.width * bake.height));
      stbtt_pack_context ctx;
      if (!stbtt_PackBegin(&ctx, bitmap.data(), bake.width, bake.height, 0, 1, nullptr)) return false;
      stbtt_PackSetOversampling(&ctx, static_cast<unsigned>(bake.oversample), static_cast<unsigned>(bake.oversample));
      stbtt_pack_range ranges[2] = {};
      ranges[0].font_size = STBTT_POINT_SIZE(bake.emPixels);
      ranges[0].first_unicode_codepoint_in_range = 32;
      ranges[0].num_chars = 224;
      ranges[0].chardata_for_range = atlas->latin.data();
      ranges[1].font_size = STBTT_POINT_SIZE(bake.emPixels);
      ranges[1].array_of_unicode_codepoints = const_cast<int*>(EXTRA_CODEPOINTS);
      ranges[1].num_chars = EXTRA_COUNT;
      ranges[1].chardata_for_range = atlas->extra.data();
      if (!stbtt_PackFontRanges(&ctx, face->data.data(), 0, ranges, 2))
        Log::Warn("Some glyphs did not fit the atlas of {}", path);
      stbtt_PackEnd(&ctx);
      for (int y = 0; y < bake.height; ++y)
        for (int x = 0; x < bake.width; ++x)
          rgba[static_cast<size_t>(atlas->top + y) * SHEET_WIDTH + static_cast<size_t>(x)] =
              pixel(bitmap[static_cast<size_t>(y * bake.width + x)]);
      face->atlases.push_back(std::move(atlas));
    }
    faces.push_back(std::move(face));
  }
  for (int y = SHEET_HEIGHT - SOLID_SIZE; y < SHEET_HEIGHT; ++y)
    for (int x = 0; x < SOLID_SIZE; ++x)
      rgba[static_cast<size_t>(y) * SHEET_WIDTH + static_cast<size_t>(x)] = pixel(255);
  sheet = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, SHEET_WIDTH, SHEET_HEIGHT);
  if (!sheet) {
    Log::Warn("Glyph atlas texture failed: {}", SDL_GetError());
    return false;
  }
  SDL_UpdateTexture(sheet, nullptr, rgba.data(), SHEET_WIDTH * 4);
  SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(sheet, SDL_ScaleModeLinear);
  loaded = true;
  return true;
}

const Font::Atlas* Font::Pick(const Face& face, float pixelSize) const {
  for (const auto& a : face.atlases)
    if (pixelSize <= a->emPixels * 1.3f) return a.get();
  return face.atlases.back().get();
}

float Font::LineWidth(const Face& face, std::string_view line, float size) const {
  const Atlas& a = *face.atlases.front();
  float scale = size / a.emPixels;
  float width = 0;
  for (size_t i = 0; i < line.size();) {
    if (size_t tag = TagLength(line, i)) {
      i += tag;
      continue;
    }
    width += Face::Find(a, NextCodepoint(line, i)).packed().xadvance * scale;
  }
  return width;
}

float Font::Measure(std::string_view text, float size, bool bold) const {
  if (!loaded) return 0;
  const Face& face = *faces[bold ? 1 : 0];
  float widest = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    widest = std::max(widest, LineWidth(face, text.substr(start, end - start), size));
    start = end + 1;
  }
  return widest;
}

void Font::Draw(Painter& painter, std::string_view text, Vec2 origin, float size, Color color, TextAlign align,
                bool bold, bool strikethrough) {
  DrawWrapped(painter, text, origin, size, color, align, 0, bold, strikethrough);
}

void Font::DrawWrapped(Painter& painter, std::string_view text, Vec2 origin, float size, Color color, TextAlign align,
                       float maxWidth, bool bold, bool strikethrough) {
  if (!loaded || text.empty() || size <= 0) return;
  // A struck-through line draws its stroke between the lines' quads: those are laid out every time.
  TextMemo::Look look{origin, size, color, static_cast<int>(align), maxWidth, bold, painter.transform()};
  if (!strikethrough) {
    if (const TextMemo::Label* label = memo.Find(text, look)) {
      size_t v0 = 0, i0 = 0;
      for (auto [v1, i1] : label->lineEnds) {
        painter.Textured(sheet, label->vertices.data() + v0, static_cast<int>(v1 - v0), label->indices.data() + i0,
                         static_cast<int>(i1 - i0));
        v0 = v1;
        i0 = i1;
      }
      return;
    }
  }
  const Face& face = *faces[bold ? 1 : 0];
  vertices.clear();
  indices.clear();
  lineEnds.clear();
  BreakLines(face, text, size, maxWidth);
  float lineHeight = size * LINE_SPACING;
  // Centre the block: the first baseline sits half the block above the origin, less the ascent.
  float capCentre = (face.ascent + face.descent) * 0.5f * size;
  float baseline = origin.y + lineHeight * static_cast<float>(lineBreaks.size() - 1) * 0.5f - capCentre;
  Color current = color;
  colorStack.clear();
  for (std::string_view line : lineBreaks) {
    float width = LineWidth(face, line, size);
    float x = origin.x;
    if (align == TextAlign::Center) x -= width * 0.5f;
    if (align == TextAlign::Right) x -= width;
    DrawLine(painter, face, line, {x, baseline}, size, current, strikethrough);
    baseline -= lineHeight;
  }
  if (!strikethrough) memo.Keep(text, look, vertices, indices, lineEnds);
}

// Splits at line breaks and, when maxWidth > 0, at the last space that keeps a line within it (a word
// wider than maxWidth stands on its own line).
void Font::BreakLines(const Face& face, std::string_view text, float size, float maxWidth) {
  lineBreaks.clear();
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (maxWidth > 0 && LineWidth(face, line, size) > maxWidth) {
      size_t cut = line.rfind(' ');
      while (cut != std::string_view::npos && cut > 0 && LineWidth(face, line.substr(0, cut), size) > maxWidth)
        cut = line.rfind(' ', cut - 1);
      if (cut == std::string_view::npos || cut == 0) cut = line.find(' ');
      if (cut == std::string_view::npos) break;
      lineBreaks.push_back(line.substr(0, cut));
      line = line.substr(cut + 1);
    }
    lineBreaks.push_back(line);
    start = end + 1;
  }
}

void Font::DrawLine(Painter& painter, const Face& face, std::string_view line, Vec2 start, float size, Color& color,
                    bool strikethrough) {
  float pixelSize = size * painter.transform().ScaleFactor();
  const Atlas& a = *Pick(face, pixelSize);
  float scale = size / a.emPixels;
  // From the atlas's own texture coordinates to the sheet's.
  float su = static_cast<float>(a.width) / SHEET_WIDTH, sv = static_cast<float>(a.height) / SHEET_HEIGHT,
        tv = static_cast<float>(a.top) / SHEET_HEIGHT;
  const Affine& xf = painter.transform();
  size_t v0 = vertices.size(), i0 = indices.size();
  // Room for a quad per byte, the most the line can have; trimmed to the glyphs drawn after.
  vertices.resize(v0 + line.size() * 4);
  indices.resize(i0 + line.size() * 6);
  size_t quads = 0;
  float penX = 0;  // in atlas pixels
  float penY = 0;
  auto sdlColor = [](Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255.0f)); };
    return SDL_Color{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
  };
  // Converted again only where a tag changes the colour.
  SDL_Color sc = sdlColor(color);
  for (size_t i = 0; i < line.size();) {
    if (size_t tag = TagLength(line, i)) {
      std::string_view t = line.substr(i + 1, tag - 2);
      if (t.rfind("color=", 0) == 0) {
        Color c;
        if (ParseHexColor(t.substr(6), c)) {
          colorStack.push_back(color);
          color = {c.r, c.g, c.b, c.a * color.a};
        }
      } else if (t == "/color" && !colorStack.empty()) {
        color = colorStack.back();
        colorStack.pop_back();
      }
      sc = sdlColor(color);
      i += tag;
      continue;
    }
    uint32_t cp = NextCodepoint(line, i);
    Face::Glyph g = Face::Find(a, cp);
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(g.table, a.width, a.height, g.index, &penX, &penY, &q, 0);
    // A space has a sliver of a box with nothing in it; on the shared sheet the software renderer's
    // rounding could pick a neighbour's texel there.
    if (q.x1 <= q.x0 || cp == ' ' || cp == 0xA0) continue;
    // Atlas pixels are y down; local units are y up from the baseline.
    Vec2 p0 = xf.Apply({start.x + q.x0 * scale, start.y - q.y0 * scale});
    Vec2 p1 = xf.Apply({start.x + q.x1 * scale, start.y - q.y0 * scale});
    Vec2 p2 = xf.Apply({start.x + q.x1 * scale, start.y - q.y1 * scale});
    Vec2 p3 = xf.Apply({start.x + q.x0 * scale, start.y - q.y1 * scale});
    int v = static_cast<int>(quads * 4);
    float s0 = q.s0 * su, s1 = q.s1 * su, t0 = tv + q.t0 * sv, t1 = tv + q.t1 * sv;
    SDL_Vertex* to = vertices.data() + v0 + quads * 4;
    to[0] = {{p0.x, p0.y}, sc, {s0, t0}};
    to[1] = {{p1.x, p1.y}, sc, {s1, t0}};
    to[2] = {{p2.x, p2.y}, sc, {s1, t1}};
    to[3] = {{p3.x, p3.y}, sc, {s0, t1}};
    constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
    int* ix = indices.data() + i0 + quads * 6;
    for (size_t k = 0; k < 6; ++k) ix[k] = v + QUAD[k];
    ++quads;
  }
  vertices.resize(v0 + quads * 4);
  indices.resize(i0 + quads * 6);
  painter.Textured(sheet, vertices.data() + v0, static_cast<int>(vertices.size() - v0), indices.data() + i0,
                   static_cast<int>(indices.size() - i0));
  lineEnds.push_back({vertices.size(), indices.size()});
  if (strikethrough && penX > 0) {
    float y = start.y + size * 0.3f;
    painter.Line({start.x, y}, {start.x + penX * scale, y}, std::max(size * 0.07f, 1.0f / xf.ScaleFactor()), color);
  }
}

}  // namespace frontend

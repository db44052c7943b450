/*
 * Carries one ImGui context through its frames on an SDL renderer. ProcessEvent writes input into
 * the context's IO, NewFrame starts a frame from it, and the caller builds windows until Render
 * draws them or EndFrameUnseen drops them. ImGui works on one global current context, so the
 * public methods select their own before touching it. The font texture belongs to the renderer and
 * is remade when the device is lost.
 */
#include "frontend/imgui_backend.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <imgui.h>

#include "frontend/font.h"

namespace frontend {

namespace {

constexpr float FONT_PIXELS = 18;
// ImGui expects time to move forward between frames, so a step of zero is raised to a millisecond.
constexpr float MIN_FRAME_SECONDS = 1.0f / 1000.0f;

ImGuiContext* Activate(ImGuiContext* context) {
  ImGui::SetCurrentContext(context);
  return context;
}

bool IsPointerEvent(Uint32 type) {
  return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP ||
         type == SDL_MOUSEWHEEL || type == SDL_FINGERDOWN || type == SDL_FINGERUP || type == SDL_FINGERMOTION;
}

bool IsKeyboardEvent(Uint32 type) { return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT; }

// ImGui counts left, right, middle as 0, 1, 2, while SDL puts the middle button before the right
// one. Other buttons give -1, which the caller must check before indexing.
int ButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

ImGuiBackend::ImGuiBackend(SDL_Renderer* renderer) : renderer(renderer) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Nothing of the overlay is kept between sessions; no ini or log file beside the game.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.BackendPlatformName = "pelka_sdl";
  io.BackendRendererName = "pelka_sdl_renderer";
  // Tells ImGui that Render honours VtxOffset, so a large list may be split into parts that 16-bit
  // indices can still reach.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
  MapKeys();
  // ImGui asserts on a font file it cannot open, so the path is tested first and the built-in font
  // stands in.
  if (std::filesystem::exists(Font::REGULAR_PATH))
    io.Fonts->AddFontFromFileTTF(Font::REGULAR_PATH, FONT_PIXELS);
  else
    io.Fonts->AddFontDefault();
  ImGui::StyleColorsDark();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 6;
  style.FrameRounding = 4;
  // This builds the font atlas, so the fonts must have been added by now.
  MakeFontTexture();
  ImGui::SetCurrentContext(previous);
}

// The renderer must still exist here, because destroying an SDL renderer frees its textures too.
ImGuiBackend::~ImGuiBackend() {
  if (fontTexture) SDL_DestroyTexture(fontTexture);
  ImGui::DestroyContext(context);
}

// The values are slots in KeysDown. ProcessEvent fills that array by scancode, so these must be
// scancodes and not keycodes.
void ImGuiBackend::MapKeys() {
  ImGuiIO& io = ImGui::GetIO();
  io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
  io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
  io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
  io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
  io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
  io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
  io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
  io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
  io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
  io.KeyMap[ImGuiKey_Insert] = SDL_SCANCODE_INSERT;
  io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
  io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
  io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
  io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
  io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
  io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
  io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
  io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
  io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
  io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
  io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
  io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;
}

// Works on whichever context is current, so callers select it first. An earlier texture is
// destroyed before the new one is made; if creation fails, the atlas gets a null texture id.
void ImGuiBackend::MakeFontTexture() {
  ImGuiIO& io = ImGui::GetIO();
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  if (fontTexture) SDL_DestroyTexture(fontTexture);
  // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie in memory as R,
  // G, B, A, which is how ImGui delivers them.
  fontTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (fontTexture) {
    // The pitch is in bytes, four to a pixel.
    SDL_UpdateTexture(fontTexture, nullptr, pixels, width * 4);
    SDL_SetTextureBlendMode(fontTexture, SDL_BLENDMODE_BLEND);
  }
  io.Fonts->SetTexID(static_cast<ImTextureID>(fontTexture));
}

void ImGuiBackend::ReloadTextures() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  Activate(context);
  MakeFontTexture();
  ImGui::SetCurrentContext(previous);
}

// Text grows with the horizontal scale but never shrinks below its base size: a scale of 2 gives
// 18 * 2 = 36 pixels, while 0.5 still gives 18.
void ImGuiBackend::SetPixelScale(Vec2 scale) {
  pixelScale = scale;
  Activate(context);
  ImGui::GetIO().FontGlobalScale = std::max(scale.x, 1.0f);
}

bool ImGuiBackend::ProcessEvent(const SDL_Event& e) {
  Activate(context);
  ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // SDL reports window points and ImGui lives in pixels: x = 100 at a scale of 2 becomes 200.
      io.MousePos = {static_cast<float>(e.motion.x) * pixelScale.x, static_cast<float>(e.motion.y) * pixelScale.y};
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      io.MousePos = {static_cast<float>(e.button.x) * pixelScale.x, static_cast<float>(e.button.y) * pixelScale.y};
      int index = ButtonIndex(e.button.button);
      if (index >= 0) io.MouseDown[index] = e.type == SDL_MOUSEBUTTONDOWN;
      break;
    }
    case SDL_MOUSEWHEEL:
      // Added up rather than set, since several wheel events can arrive before one frame; ImGui
      // zeroes the sum when the frame ends.
      io.MouseWheel += static_cast<float>(e.wheel.y);
      io.MouseWheelH += static_cast<float>(e.wheel.x);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      int code = e.key.keysym.scancode;
      // A scancode beyond the array is dropped instead of written past its end.
      if (code >= 0 && code < static_cast<int>(IM_ARRAYSIZE(io.KeysDown))) io.KeysDown[code] = e.type == SDL_KEYDOWN;
      // Asked from SDL as a whole, so letting go of one Shift while the other is held still reads
      // as Shift.
      SDL_Keymod mod = SDL_GetModState();
      io.KeyCtrl = (mod & KMOD_CTRL) != 0;
      io.KeyShift = (mod & KMOD_SHIFT) != 0;
      io.KeyAlt = (mod & KMOD_ALT) != 0;
      io.KeySuper = (mod & KMOD_GUI) != 0;
      break;
    }
    case SDL_TEXTINPUT: io.AddInputCharactersUTF8(e.text.text); break;
    default: break;
  }
  // What ImGui asked for at its last frame: the pointer over its windows, the keyboard while one of
  // them has the focus.
  if (IsPointerEvent(e.type)) return io.WantCaptureMouse;
  // Typed text counts as keyboard input here, so a letter meant for an ImGui field does not reach
  // the game as well.
  if (IsKeyboardEvent(e.type)) return io.WantCaptureKeyboard;
  return false;
}

// ImGui holds buttons and keys as state, so a release that never reaches ProcessEvent would leave
// them down.
void ImGuiBackend::ReleaseInput() {
  Activate(context);
  ImGuiIO& io = ImGui::GetIO();
  std::fill(std::begin(io.MouseDown), std::end(io.MouseDown), false);
  std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
  io.KeyCtrl = io.KeyShift = io.KeyAlt = io.KeySuper = false;
}

void ImGuiBackend::NewFrame(int pixelWidth, int pixelHeight, float seconds) {
  Activate(context);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {static_cast<float>(std::max(pixelWidth, 1)), static_cast<float>(std::max(pixelHeight, 1))};
  // DisplaySize is already in pixels, so no further scaling applies.
  io.DisplayFramebufferScale = {1, 1};
  io.DeltaTime = std::max(seconds, MIN_FRAME_SECONDS);
  ImGui::NewFrame();
}

// Each NewFrame needs either this or Render before the next one.
void ImGuiBackend::EndFrameUnseen() {
  Activate(context);
  ImGui::EndFrame();
}

// ImGui::Render ends the frame itself, so EndFrameUnseen must not be called for the same frame.
void ImGuiBackend::Render() {
  Activate(context);
  ImGui::Render();
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data) return;
  SDL_Rect previousClip;
  SDL_RenderGetClipRect(renderer, &previousClip);
  // Kept apart from the rectangle, because an empty rectangle alone does not tell whether clipping
  // was on.
  bool wasClipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      // ImDrawCallback_ResetRenderState is a marker value and not a real function, so it must not
      // be called. Nothing needs resetting for it, as each draw below sets its own clip and
      // texture.
      if (cmd.UserCallback) {
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
        continue;
      }
      // ClipRect holds two corners, SDL wants a corner and a size: 10, 20, 110, 70 becomes x 10, y
      // 20, width 100, height 50.
      SDL_Rect clip{static_cast<int>(cmd.ClipRect.x), static_cast<int>(cmd.ClipRect.y),
                    static_cast<int>(std::ceil(cmd.ClipRect.z - cmd.ClipRect.x)),
                    static_cast<int>(std::ceil(cmd.ClipRect.w - cmd.ClipRect.y))};
      if (clip.w <= 0 || clip.h <= 0) continue;
      SDL_RenderSetClipRect(renderer, &clip);
      // The command's indices count from VtxOffset, so the vertex pointer moves there and the
      // vertex count below shrinks by as much: 70000 vertices with an offset of 65000 leave 5000.
      const ImDrawVert* v = list->VtxBuffer.Data + cmd.VtxOffset;
      constexpr int STRIDE = sizeof(ImDrawVert);
      // Position, colour and texture coordinates sit interleaved in one array, so all three share
      // the stride. The index size is passed along because ImDrawIdx can be built as 16 or 32
      // bits.
      SDL_RenderGeometryRaw(renderer, static_cast<SDL_Texture*>(cmd.TextureId), &v->pos.x, STRIDE,
                            reinterpret_cast<const SDL_Color*>(&v->col), STRIDE, &v->uv.x, STRIDE,
                            list->VtxBuffer.Size - static_cast<int>(cmd.VtxOffset),
                            list->IdxBuffer.Data + cmd.IdxOffset, static_cast<int>(cmd.ElemCount), sizeof(ImDrawIdx));
    }
  }
  // A null rectangle switches clipping off again if it was off before.
  SDL_RenderSetClipRect(renderer, wasClipped ? &previousClip : nullptr);
}

}  // namespace frontend

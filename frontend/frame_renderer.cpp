/*
 * Clears the target, draws the world and the interface over it through one shared painter, and
 * flushes that painter last.
 */
#include "frontend/frame_renderer.h"

#include "platform/engine/engine.h"

namespace frontend {

FrameRenderer::FrameRenderer(SDL_Renderer* renderer) : sdl(renderer), painter(renderer), world(font), uiPass(font) {
  ReloadTextures();
}

void FrameRenderer::ReloadTextures() {
  // The font comes first, since the painter takes its solid texel from the font's texture.
  font.Load(sdl);
  painter.SetSolidTexel(font.texture(), font.solidTexel());
}

void FrameRenderer::Render(Engine& engine, int pixelWidth, int pixelHeight) {
  // Without an area to draw on, the last views stay as they were.
  if (pixelWidth <= 0 || pixelHeight <= 0) return;
  painter.SetTransform({});
  painter.SetAlpha(1);
  painter.Clear({0, 0, 0, 1});
  worldView = world.ViewFor(engine, pixelWidth, pixelHeight);
  world.Draw(engine, painter, worldView);
  uiView = UiView::Make(pixelWidth, pixelHeight, dpi, insets);
  uiPass.Draw(engine, painter, uiView);
  painter.Flush();
}

}  // namespace frontend

// A test scene drawn into an SDL software renderer on a plain surface: no display needed.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "common/shape_renderer.h"
#include "frontend/frame_renderer.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_point.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_element.h"
#include "platform/view/animator.h"
#include "platform/view/follow_camera.h"
#include "platform/view/terrain_renderer.h"

class OffscreenFixture : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 640;
  static constexpr int HEIGHT = 360;

  OffscreenFixture() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    engine.scenes().Register("T", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("T");
  }
  ~OffscreenFixture() override {
    frame.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  frontend::FrameRenderer& Frame() {
    if (!frame) frame = std::make_unique<frontend::FrameRenderer>(renderer);
    return *frame;
  }

  // Draws the loaded scenes and reads the picture back.
  void Render() {
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    Frame().Render(engine, WIDTH, HEIGHT);
    pixels.assign(static_cast<size_t>(WIDTH * HEIGHT * 4), 0);
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), WIDTH * 4), 0)
        << SDL_GetError();
  }

  Color Pixel(int x, int y) const {
    size_t i = static_cast<size_t>((y * WIDTH + x) * 4);
    return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, 1};
  }
  static bool Near(Color a, Color b, float tolerance) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
  }
  // Pixels close to a colour, optionally inside a box of pixels.
  int CountNear(Color c, float tolerance, int x0 = 0, int y0 = 0, int x1 = WIDTH, int y1 = HEIGHT) const {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, HEIGHT); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, WIDTH); ++x) n += Near(Pixel(x, y), c, tolerance) ? 1 : 0;
    return n;
  }

  // A flat path from x0 to x1 at height y with ground under it.
  GameObject& MakeGround(float x0, float x1, float y, const char* name = "ground") {
    GameObject& o = scene->CreateObject(name);
    auto* path = o.AddComponent<SplineComputer>();
    std::vector<SplinePoint> pts;
    for (float x = x0; x <= x1 + 0.01f; x += (x1 - x0) / 4) pts.emplace_back(Vec3{x, y, 0});
    path->SetPoints(pts);
    auto* terrain = o.AddComponent<TerrainRenderer>();
    terrain->top = Color::FromRgb(0x20C020);
    terrain->fill = Color::FromRgb(0x8B4513);
    return o;
  }

  GameObject& MakeRider(Vec3 at) {
    GameObject& o = scene->CreateObject("Pelka");
    o.transform().SetPosition(at);
    auto* look = o.AddComponent<ShapeRenderer>();
    look->kind = ShapeKind::Rider;
    look->size = {1.4f, 2.0f};
    look->sortingOrder = 10;
    o.AddComponent<Animator>();
    return o;
  }

  // A camera that looks at a point from the next frame on.
  FollowCamera& MakeCamera(Vec2 centre, float halfHeight) {
    GameObject& target = scene->CreateObject("CameraTarget");
    target.transform().SetPosition({centre.x, centre.y, 0});
    GameObject& o = scene->CreateObject("Camera");
    auto* camera = o.AddComponent<FollowCamera>();
    camera->size = halfHeight;
    camera->framingOffset = {};
    camera->AddTarget(&target.transform(), 1, 1, 0, {});
    return *camera;
  }

  GameObject& MakeCanvas() {
    GameObject& o = scene->CreateObject("Canvas");
    o.AddComponent<Canvas>();
    return o;
  }

  // An object under `parent` shown and hidden by name, as the interface's elements are.
  UiElement& MakeElement(GameObject& parent, const char* name) {
    auto* element = scene->CreateObject(name, &parent).AddComponent<UiElement>();
    element->elementName = name;
    return *element;
  }

  // World point to picture pixel with the last frame's camera.
  Vec2 ToPixel(Vec2 world) { return Frame().lastWorldView().ToScreen(world); }

  Engine engine;
  Scene* scene = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<frontend::FrameRenderer> frame;
  std::vector<unsigned char> pixels;
};

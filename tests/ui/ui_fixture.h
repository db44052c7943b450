// An engine with one empty scene holding a screen canvas with a notification service and a plain
// dialog template ("Dialog": back hides it, it marks the on-screen flag), stepped a frame at a time.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"
#include "platform/ui/notification_service.h"
#include "platform/ui/screen_canvas.h"
#include "platform/ui/ui_button.h"
#include "ui/android_back.h"
#include "ui/notification_shown.h"

class UiFixture : public ::testing::Test {
 protected:
  static constexpr float FRAME = 1.0f / 60.0f;

  UiFixture() {
    NotificationShown::isShown = false;
    engine.scenes().Register("T", [](Scene&) {});
    scene = &engine.scenes().LoadSceneNow("T");
    canvas = &scene->CreateObject("Canvas");
    canvas->AddComponent<UiScreenCanvas>();
    service = canvas->AddComponent<NotificationService>();
    NotificationTemplate t;
    t.buildBody = [](GameObject& root, const NotificationRequest&) {
      root.AddComponent<NotificationShown>();
      root.AddComponent<AndroidBackNotificationHide>();
    };
    t.buildButton = [](GameObject& root, const std::string& name, const std::string&, size_t, size_t) {
      GameObject& b = root.scene().CreateObject(name, &root);
      b.AddComponent<UiButton>();
      return &b;
    };
    service->RegisterTemplate("Dialog", t);
    NotificationTemplate yesNo = t;
    yesNo.acceptedButtons = {"Yes", "No"};
    service->RegisterTemplate("Confirm", yesNo);
  }
  ~UiFixture() override { NotificationShown::isShown = false; }

  // A back filter that counts what it lets through.
  void CountBacks(int& backs) {
    auto* filter = scene->CreateObject("Back").AddComponent<AndroidBackNotificationFilter>();
    filter->OnAndroidBack.Add([&backs] { ++backs; });
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(FRAME);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / FRAME + 0.5f)); }

  Engine engine;
  Scene* scene = nullptr;
  GameObject* canvas = nullptr;
  NotificationService* service = nullptr;
};

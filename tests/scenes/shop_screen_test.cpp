// The menu's shop laid out for screens from 4:3 to 21:9, upright and on a dense phone: every button
// of it is a touch target of at least 9 mm, and the tabs, the grid and the preview stay on the screen
// without covering each other.
#include "scenes/shop_screen.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/store/store_package.h"
#include "platform/ui/screen_canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_screen_anchor.h"
#include "platform/ui/ui_text.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/main_menu_scene.h"

namespace {

struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

Box BoxOf(const GameObject& o, Vec2 size) {
  Vec3 at = o.transform().position();
  return {at.x - size.x * 0.5f, at.y - size.y * 0.5f, at.x + size.x * 0.5f, at.y + size.y * 0.5f};
}

class ShopScreenTest : public ::testing::Test {
 protected:
  ShopScreenTest() : content(GameContent::Load(PELKA_CONTENT_DIR)) {
    game_scene::Register(engine, content);
    main_menu_scene::Register(engine, content, "");
    scene = &engine.scenes().LoadSceneNow(main_menu_scene::NAME);
    Steps(3);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
  }
  std::vector<UiButton*> ShownButtons(GameObject& root) {
    std::vector<UiButton*> out;
    for (const auto& o : scene->objects())
      if (o->activeInHierarchy() && o->GetComponent<UiButton>() && o->transform().IsChildOf(root.transform()))
        out.push_back(o->GetComponent<UiButton>());
    return out;
  }

  Engine engine;
  GameContent content;
  Scene* scene = nullptr;
};

TEST_F(ShopScreenTest, EveryButtonIsATouchTargetAndNothingLeavesTheScreenOrOverlaps) {
  struct Screen {
    Vec2 pixels;
    float dpi;
  } screens[] = {{{1280, 720}, 96}, {{1024, 768}, 96}, {{2520, 1080}, 96}, {{720, 1280}, 96}, {{1080, 2340}, 420}};
  GameObject& canvasObject = *scene->Find("MenuCanvas");
  auto* canvas = canvasObject.GetComponent<UiScreenCanvas>();
  engine.uiElements().Show(shop_screen::PANEL, true);
  GameObject& panel = *scene->Find(shop_screen::PANEL);
  for (const Screen& s : screens) {
    canvas->SetScreen(s.pixels, s.dpi);
    for (const char* tab : {"ShopTabAvatar", "ShopTabUpgrades", "ShopTabCoins"}) {
      scene->Find(tab)->GetComponent<UiButton>()->Click();
      Steps(60);
      std::string where =
          std::to_string(static_cast<int>(s.pixels.x)) + "x" + std::to_string(static_cast<int>(s.pixels.y)) + " " + tab;
      Vec2 half = canvas->size() * 0.5f;
      float unitsPerMm = canvas->MillimetresToUnits(1);
      Box preview = BoxOf(*scene->Find("ShopPreview"), scene->Find("ShopPreview")->GetComponent<UiImage>()->size);
      std::vector<UiButton*> buttons = ShownButtons(panel);
      ASSERT_GE(buttons.size(), 6u) << where;
      for (UiButton* b : buttons) {
        const std::string& name = b->gameObject().name();
        EXPECT_GE(b->size.y / unitsPerMm, UiScreenAnchor::TOUCH_TARGET_MM - 0.01f) << where << " " << name;
        EXPECT_GE(b->size.x / unitsPerMm, UiScreenAnchor::TOUCH_TARGET_MM - 0.01f) << where << " " << name;
        Box box = BoxOf(b->gameObject(), b->size);
        EXPECT_TRUE(box.left >= -half.x && box.right <= half.x && box.bottom >= -half.y && box.top <= half.y)
            << where << " " << name << " leaves the screen";
        bool inPreview = b->gameObject().transform().IsChildOf(scene->Find("ShopPreview")->transform());
        if (!inPreview && name != "ShopBackButton") {
          EXPECT_FALSE(box.Overlaps(preview)) << where << " " << name;
        }
      }
    }
  }
}

TEST_F(ShopScreenTest, TheActionButtonBuysUsesOrShowsACostumeWornOrLocked) {
  engine.store().SetFunds("coins", 600);
  engine.store().SetPurchased("skin_02_knight");
  engine.uiElements().Show(shop_screen::PANEL, true);
  Steps(60);
  struct Case {
    const char* product;
    const char* label;
    bool pressable;
  } cases[] = {{"skin_default", "EQUIPPED", false},
               {"skin_01_racer", "BUY", true},
               {"skin_02_knight", "USE", true},
               {"skin_05_ninja", "LOCKED", false}};
  GameObject& action = *scene->Find("ShopActionButton");
  for (const Case& c : cases) {
    scene->Find(std::string("ShopItem_") + c.product)->GetComponent<UiButton>()->Click();
    Steps(2);
    EXPECT_EQ(action.GetComponentInChildren<UiText>()->text(), c.label) << c.product;
    EXPECT_EQ(action.GetComponent<UiButton>()->interactable, c.pressable) << c.product;
  }
  // The locked ninja's button does nothing; using the knight wears it at once.
  action.GetComponent<UiButton>()->Click();
  EXPECT_EQ(engine.store().SelectedIn("Avatar"), std::vector<std::string>{"skin_default"});
  scene->Find("ShopItem_skin_02_knight")->GetComponent<UiButton>()->Click();
  Steps(2);
  action.GetComponent<UiButton>()->Click();
  Steps(2);
  EXPECT_EQ(engine.store().SelectedIn("Avatar"), std::vector<std::string>{"skin_02_knight"});
  EXPECT_EQ(action.GetComponentInChildren<UiText>()->text(), "EQUIPPED");
  EXPECT_EQ(engine.store().GetFunds("coins"), 600);
}

}  // namespace

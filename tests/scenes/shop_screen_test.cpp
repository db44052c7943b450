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
#include "platform/ui/tab_view.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_screen_anchor.h"
#include "platform/ui/ui_text.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/main_menu_scene.h"
#include "ui/tab_pages.h"

namespace {

// A rectangle given by its edges, with y growing upwards. The comparisons are strict, so boxes
// that merely touch do not overlap: one from 0 to 10 and one from 10 to 20 are clear of each
// other.
struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Box& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// The object's position is taken as the middle of its box: at x 100 with a width of 40 the edges
// are 80 and 120.
Box BoxOf(const GameObject& o, Vec2 size) {
  Vec3 at = o.transform().position();
  return {at.x - size.x * 0.5f, at.y - size.y * 0.5f, at.x + size.x * 0.5f, at.y + size.y * 0.5f};
}

class ShopScreenTest : public ::testing::Test {
 protected:
  // The run scene is registered along with the menu, which can load it.
  ShopScreenTest() : content(GameContent::Load(PELKA_CONTENT_DIR)) {
    game_scene::Register(engine, content);
    main_menu_scene::Register(engine, content, "");
    scene = &engine.scenes().LoadSceneNow(main_menu_scene::NAME);
    Steps(3);
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60);
  }
  // Goes through the whole scene and keeps the buttons under root that are active with all their
  // parents, so those on a hidden page are left out.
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
    // Pixels alone do not decide a touch target: 9 mm is about 34 pixels at 96 dpi but about 149
    // at 420, which makes the last screen the hard one for space.
    float dpi;
  } screens[] = {{{1280, 720}, 96}, {{1024, 768}, 96}, {{2520, 1080}, 96}, {{720, 1280}, 96}, {{1080, 2340}, 420}};
  GameObject& canvasObject = *scene->Find("MenuCanvas");
  auto* canvas = canvasObject.GetComponent<UiScreenCanvas>();
  // Shown before the panel is looked up, because the scene's Find leaves hidden objects out.
  engine.uiElements().Show(shop_screen::PANEL, true);
  GameObject& panel = *scene->Find(shop_screen::PANEL);
  for (const Screen& s : screens) {
    // The screen changes while the shop is open, so the layout has to follow a new size and not
    // just start out right.
    canvas->SetScreen(s.pixels, s.dpi);
    for (const char* tab : {"ShopTabAvatar", "ShopTabUpgrades", "ShopTabCoins"}) {
      scene->Find(tab)->GetComponent<UiButton>()->Click();
      // A second of frames lets the page and the layout settle before anything is measured.
      Steps(60);
      std::string where =
          std::to_string(static_cast<int>(s.pixels.x)) + "x" + std::to_string(static_cast<int>(s.pixels.y)) + " " + tab;
      // The canvas is centred on the origin, so half its size gives the limits: a canvas 1280 by
      // 720 units runs from -640 to 640 and from -360 to 360.
      Vec2 half = canvas->size() * 0.5f;
      float unitsPerMm = canvas->MillimetresToUnits(1);
      // Measured again for each screen and tab, since the preview moves with the layout.
      Box preview = BoxOf(*scene->Find("ShopPreview"), scene->Find("ShopPreview")->GetComponent<UiImage>()->size);
      std::vector<UiButton*> buttons = ShownButtons(panel);
      // Guards the loop below, which would pass without checking anything if no button were found.
      ASSERT_GE(buttons.size(), 6u) << where;
      for (UiButton* b : buttons) {
        const std::string& name = b->gameObject().name();
        // Sizes are in canvas units, so they are divided back into millimetres. The 0.01 forgives
        // float rounding.
        EXPECT_GE(b->size.y / unitsPerMm, UiScreenAnchor::TOUCH_TARGET_MM - 0.01f) << where << " " << name;
        EXPECT_GE(b->size.x / unitsPerMm, UiScreenAnchor::TOUCH_TARGET_MM - 0.01f) << where << " " << name;
        Box box = BoxOf(b->gameObject(), b->size);
        EXPECT_TRUE(box.left >= -half.x && box.right <= half.x && box.bottom >= -half.y && box.top <= half.y)
            << where << " " << name << " leaves the screen";
        // Buttons that belong to the preview lie on it by design, and the back button is exempt
        // too. Both still have to meet the size and screen checks above.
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
  // Owning the knight without wearing it is what sets its USE apart from the racer's BUY.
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
  // One button serves the whole shop, so this reference stays good while each choice of product
  // changes its label and whether it can be pressed.
  GameObject& action = *scene->Find("ShopActionButton");
  for (const Case& c : cases) {
    scene->Find(std::string("ShopItem_") + c.product)->GetComponent<UiButton>()->Click();
    Steps(2);
    EXPECT_EQ(action.GetComponentInChildren<UiText>()->text(), c.label) << c.product;
    EXPECT_EQ(action.GetComponent<UiButton>()->interactable, c.pressable) << c.product;
  }
  // The locked ninja's button does nothing; using the knight wears it at once.
  action.GetComponent<UiButton>()->Click();
  // The loop ended on the ninja, so the click above was made on a locked product and the default
  // costume must still be worn.
  EXPECT_EQ(engine.store().SelectedIn("Avatar"), std::vector<std::string>{"skin_default"});
  scene->Find("ShopItem_skin_02_knight")->GetComponent<UiButton>()->Click();
  Steps(2);
  action.GetComponent<UiButton>()->Click();
  Steps(2);
  EXPECT_EQ(engine.store().SelectedIn("Avatar"), std::vector<std::string>{"skin_02_knight"});
  EXPECT_EQ(action.GetComponentInChildren<UiText>()->text(), "EQUIPPED");
  // Wearing a costume already owned costs nothing, and BUY was never pressed, so all 600 coins are
  // left.
  EXPECT_EQ(engine.store().GetFunds("coins"), 600);
}

// The grids are the pages of one tab view: a tab's button switches to its page, the page entered
// lights that tab alone and sets the preview up for it, and the shop reopens on the tab last shown.
TEST_F(ShopScreenTest, ATabButtonSwitchesThePageAndEnteringItLightsTheTabAndThePreview) {
  engine.uiElements().Show(shop_screen::PANEL, true);
  Steps(2);
  GameObject& grids = *scene->Find("ShopGrids");
  auto* view = grids.GetComponent<UiTabView>();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(grids.GetComponent<TabPageEventDispatcher>(), nullptr);
  // The order is that of the pages: the index of a name here is its page number in the tab view.
  const char* groups[] = {"Avatar", "Items", "Upgrades", "Coins"};
  // Hidden pages too, which Find leaves out.
  auto named = [&](const std::string& name) -> GameObject& {
    for (const auto& o : scene->objects())
      if (o->name() == name) return *o;
    // A missing object is recorded as a failure, and the grids are returned so that the reference
    // is valid and the test can go on.
    ADD_FAILURE() << name;
    return grids;
  };
  auto expectShown = [&](int page, const std::string& where) {
    EXPECT_EQ(view->currentPage(), page) << where;
    // The lit colour is read from the current page's own tab instead of being written down here.
    // The loop then requires that no other tab has it, comparing red, green and blue but not
    // alpha.
    Color lit = scene->Find(std::string("ShopTab") + groups[page])->GetComponent<UiImage>()->color;
    for (int i = 0; i < 4; ++i) {
      std::string group = groups[i];
      EXPECT_EQ(named("ShopGrid" + group).activeSelf(), i == page) << where << " " << group;
      Color c = scene->Find("ShopTab" + group)->GetComponent<UiImage>()->color;
      EXPECT_EQ(c.r == lit.r && c.g == lit.g && c.b == lit.b, i == page) << where << " " << group;
    }
    // The figure goes with the avatar page and the bars with the upgrades page, so on pages 1 and
    // 3 both are hidden.
    EXPECT_EQ(named("ShopPreviewFigure").activeSelf(), page == 0) << where;
    EXPECT_EQ(named("ShopUpgradeBars").activeSelf(), page == 2) << where;
  };
  expectShown(0, "opened");
  // Visits all four pages, returns to the first, and ends on 2, so that reopening on the last tab
  // cannot be mistaken for opening on page 0.
  for (int page : {2, 1, 3, 0, 2}) {
    scene->Find(std::string("ShopTab") + groups[page])->GetComponent<UiButton>()->Click();
    ASSERT_NE(scene->Find(std::string("ShopTab") + groups[page])->GetComponent<TabPageSwitcher>(), nullptr);
    Steps(1);
    expectShown(page, std::string("pressed ") + groups[page]);
  }
  engine.uiElements().Hide(shop_screen::PANEL, true);
  Steps(2);
  engine.uiElements().Show(shop_screen::PANEL, true);
  Steps(2);
  expectShown(2, "reopened");
}

}  // namespace

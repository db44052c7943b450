/*
 * Builds the shop panel and runs it: tabs with product grids, a preview with an action button, and
 * a state machine for purchases. Pressing a cell focuses its product; the action button then
 * equips it, starts a real-money purchase, or copies a product id into the flow's actions and
 * sends the flow an event. Store changes and focus changes set a dirty flag, which LateUpdate
 * turns into at most one refresh a frame. The flow's actions pass results to each other through
 * the pointers in FlowActions, which BuildFlow must fill before the first event is sent.
 */
#include "scenes/shop_screen.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/shape_renderer.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/flow/state_machine.h"
#include "platform/pool/spawn_pool.h"
#include "platform/store/local_purchase_service.h"
#include "platform/store/store_package.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/notification_service.h"
#include "platform/ui/screen_canvas.h"
#include "platform/ui/tab_view.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_screen_anchor.h"
#include "platform/ui/ui_text.h"
#include "powerups/upgrade_bar.h"
#include "powerups/upgrades_manager.h"
#include "scenes/menu_parts.h"
#include "scenes/shop_builder.h"
#include "scenes/ui_parts.h"
#include "shop/funds_actions.h"
#include "shop/grid_material_show.h"
#include "shop/iap_store_coins_listener.h"
#include "shop/item_actions.h"
#include "shop/shop_link.h"
#include "shop/skin_changer.h"
#include "ui/notification_actions.h"
#include "ui/tab_pages.h"

namespace shop_screen {

namespace {

using namespace menu_parts;
using ui_parts::Image;
using ui_parts::Node;
using ui_parts::Text;

constexpr const char* CONVERSION = "gem_coin_conversion";
// Read by the grid, its reveal and the cell width in Layout, so the three agree on the number of
// columns.
constexpr int COLUMNS = 3;
// A minimum: Layout makes the cells taller when the touch target needs more.
constexpr float CELL_HEIGHT = 230;
constexpr float GAP = 20;
constexpr float MARGIN = 60;
// Landscape only; upright, Layout stretches the preview over the whole area between the margins.
constexpr float PREVIEW_WIDTH = 520;
constexpr float PREVIEW_HEIGHT = 660;
// A minimum too, for the tabs and the action button.
constexpr float ACTION_HEIGHT = 110;

const Color CELL{0.12f, 0.16f, 0.3f, 0.95f};
const Color CELL_FOCUSED{0.25f, 0.36f, 0.62f, 1};
const Color TAB_ON{0.85f, 0.45f, 0.2f, 1};
const Color PRICE_NORMAL{1, 1, 1, 1};
const Color PRICE_INSUFFICIENT{1, 0.36f, 0.36f, 1};
const Color NOTE{0.75f, 0.82f, 0.95f, 1};
const Color BAR_OFF{0, 0, 0, 0.45f};
const Color BAR_ON{1, 0.82f, 0.25f, 1};

// The shop's tabs: the store group each lists, and its label.
enum class TabKind { Costumes, Items, Upgrades, Coins };
struct TabEntry {
  const char* group;
  const char* label;
  TabKind kind;
};
// The order here is the order on screen. A tab whose group the catalogue lacks is left out, so an
// index into ShopScreen::tabs can be lower than the one here: without Items, Upgrades becomes tab
// 1 instead of 2.
constexpr TabEntry TABS[] = {{SkinChanger::AVATAR_GROUP, "Costumes", TabKind::Costumes},
                            {"Items", "Items", TabKind::Items},
                            {"Upgrades", "Upgrades", TabKind::Upgrades},
                            {"Coins", "Coins", TabKind::Coins}};

// The interface's symbol for a product's icon name; costumes are drawn as the rider instead.
std::string SymbolOf(const std::string& icon) {
  static constexpr const char* SYMBOLS[][2] = {{"upgrade_magnet", "magnet"},
                                               {"upgrade_float", "float"},
                                               {"upgrade_speed", "speed"},
                                               {"headstart", "speed"},
                                               {"shield", "heart"},
                                               {"coins", "coin"},
                                               {"gem", "gem"}};
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  // "shield_3" gives "heart", and a name that fits no prefix falls through to the star.
  for (const auto& [prefix, symbol] : SYMBOLS)
    if (icon.rfind(prefix, 0) == 0) return symbol;
  return "star";
}

const char* CurrencySymbol(const std::string& currency) {
  // Anything but gems gets the coin, an empty currency included; Refresh hides the icon when there
  // is no price.
  return currency == "Gems" || currency == "gems" ? "gem" : "coin";
}

// Runs a piece of glue between two actions of a state, then finishes.
class DoAction : public StateAction {
 public:
  // The work has to be complete when it returns, because the action finishes in the same call.
  explicit DoAction(std::function<void()> work) : work(std::move(work)) {}
  void OnEnter() override {
    work();
    Finish();
  }

 private:
  std::function<void()> work;
};

// The flow's actions whose product the screen sets before it starts them.
struct FlowActions {
  // These point to actions held by the flow's states and own nothing. BuildFlow fills all eight.
  BraceUI::CheckInGameCurrency* check = nullptr;
  BraceUI::ProcessPurchase* process = nullptr;
  BraceUI::CanPurchaseProduct* canPurchase = nullptr;
  BraceUI::CheckSufficientFunds* sufficient = nullptr;
  BraceUI::GetGemCountToConvert* count = nullptr;
  BraceUI::CanConvertGems* canConvert = nullptr;
  BraceUI::ConvertGemsToCoins* convert = nullptr;
  BraceUI::PurchaseProductAction* purchase = nullptr;
};

class ShopScreen : public Component {
 public:
  // Only the widgets that change after building are kept; the title and the picture are set once
  // in BuildCell.
  struct Cell {
    std::string productId;
    UiImage* frame = nullptr;
    UiText* status = nullptr;
    UiImage* priceIcon = nullptr;
  };
  struct Tab {
    TabEntry entry;
    GameObject* grid = nullptr;
    GridLayout* layout = nullptr;
    BraceUI::GridMaterialShow* reveal = nullptr;
    UiButton* button = nullptr;
    // In the order of the group's products; the first is focused when nothing better is known.
    std::vector<Cell> cells;
  };

  std::vector<Tab> tabs;
  GameObject* tabsRow = nullptr;
  GameObject* grids = nullptr;
  // The grids are the pages of one tab view; entering a page lights its tab.
  UiTabView* pages = nullptr;
  TabPageEventDispatcher* pageEvents = nullptr;
  GameObject* preview = nullptr;
  UiImage* previewBox = nullptr;
  GameObject* funds = nullptr;
  UiText* coinsText = nullptr;
  UiText* gemsText = nullptr;
  // The figure and the icon share the preview, and Focus shows one of them at a time.
  ShapeRenderer* figure = nullptr;
  UiImage* icon = nullptr;
  UiText* name = nullptr;
  UiText* description = nullptr;
  UiText* price = nullptr;
  UiImage* priceIcon = nullptr;
  UiText* note = nullptr;
  UiButton* action = nullptr;
  UiImage* actionImage = nullptr;
  UiText* actionLabel = nullptr;
  UpgradeBarSpawner* bars = nullptr;
  BraceUI::ShopLink* link = nullptr;
  BraceUI::ItemSelectAction* select = nullptr;
  BraceUI::ItemPurchaseAction* coinPack = nullptr;
  StateMachineHost* flow = nullptr;
  FlowActions actions;

  void OnEnable() override {
    StorePackage& store = engine().store();
    store.dataUpdated.Add(this, &ShopScreen::MarkDirty);
    store.purchaseSucceeded.Add(this, &ShopScreen::OnPurchased);
    // The callback holds this screen, so OnDisable has to take it back; it answers payments only
    // while the shop is enabled.
    engine().purchases().confirm = [this](const StoreProduct& p, std::function<void(bool)> answer) {
      ConfirmPayment(p, std::move(answer));
    };
    // Store changes made while the screen was disabled were not heard, so everything is drawn
    // afresh.
    dirty = true;
  }
  void OnDisable() override {
    StorePackage& store = engine().store();
    store.dataUpdated.Remove(this, &ShopScreen::MarkDirty);
    store.purchaseSucceeded.Remove(this, &ShopScreen::OnPurchased);
    engine().purchases().confirm = nullptr;
  }

  void LateUpdate() override {
    auto* screen = gameObject().GetComponentInParent<UiScreenCanvas>();
    // Layout runs only when the canvas reports a new revision, and before the refresh of the same
    // frame.
    if (screen && screen->revision() != seenRevision) {
      seenRevision = screen->revision();
      Layout(*screen);
    }
    if (!dirty) return;
    // Cleared before the refresh, so a change reported while it runs is kept for the next frame.
    dirty = false;
    Refresh();
  }

  // The shop's start-up each time it opens: the counters take the store's funds, the default
  // costume is worn where nothing is, and the tab last shown is entered again.
  void Open() {
    StorePackage& store = engine().store();
    link->AddListeners();
    shop_builder::CopyFundsToVariables(store, engine().worldVariables());
    link->inventory().InitializeValues();
    link->SetInitialSkin();
    pages->SetPage(pages->currentPage(), false);
    // The page set above is the one already current, so the dispatch is forced to make EnterTab
    // run again on reopening.
    pageEvents->ForceDispatch();
  }

  // A page entered: its tab lit, its grid revealed and an item of it focused.
  void EnterTab(int index) {
    // An index with no tab is ignored and leaves the current tab and focus as they were.
    if (index < 0 || index >= static_cast<int>(tabs.size())) return;
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
      Tab& t = tabs[static_cast<std::size_t>(i)];
      bool on = i == index;
      t.button->gameObject().GetComponent<UiImage>()->color = on ? TAB_ON : GREY;
      if (on) {
        // Hidden first, so that the reveal plays from the start even when the same tab is entered
        // again.
        t.reveal->Hide();
        t.reveal->Init();
      }
    }
    // Set before Focus, which reads the tab's kind to choose between figure, icon and bars.
    currentTab = index;
    const Tab& t = tabs[static_cast<std::size_t>(index)];
    Focus(FocusFor(t));
  }

  void Focus(const std::string& id) {
    focused = id;
    dirty = true;
    const StoreProduct* product = engine().store().Product(id);
    // An id without a product stays focused but leaves the preview's name and picture as they
    // were. The refresh then gets a blank look for it, which greys out the action button.
    if (!product) return;
    TabKind kind = tabs[static_cast<std::size_t>(currentTab)].entry.kind;
    bool costume = kind == TabKind::Costumes;
    figure->gameObject().SetActive(costume);
    icon->gameObject().SetActive(!costume);
    if (costume) figure->variant = SkinChanger::TrailIndexOf(id);
    icon->icon = SymbolOf(product->icon);
    name->SetText(product->title);
    description->SetText(product->description);
    bool upgrades = kind == TabKind::Upgrades;
    bars->gameObject().SetActive(upgrades);
    // The bars follow the base upgrade's id, not that of its next step.
    if (upgrades) ShowBars(id);
  }

  // The action button: buy, use, upgrade or pay, each through its flow.
  void Act() {
    StorePackage& store = engine().store();
    const StoreProduct* product = store.Product(focused);
    // Without a known product or an entered tab the press does nothing.
    if (!product || currentTab < 0) return;
    switch (tabs[static_cast<std::size_t>(currentTab)].entry.kind) {
      case TabKind::Costumes:
        // This works out the costume's state and leaves it in link->currType for the two tests
        // below. An equipped or locked costume matches neither, so nothing happens.
        link->SetShopButton(focused);
        if (link->currType == BraceUI::ShopLink::ItemsType::SELL) MenuBuy(*product);
        if (link->currType == BraceUI::ShopLink::ItemsType::USE) Equip(focused);
        break;
      case TabKind::Items:
        // Coin prices go through the list checks; a gem price through the menu's own check.
        if (!product->virtualPrices.empty() && product->virtualPrices.front().currency == "Coins") {
          ListBuy(focused, "BuyItem");
        } else {
          // Taken as well by an item with no virtual price at all, since only a first price in
          // "Coins" leads to the list checks.
          MenuBuy(*product);
        }
        break;
      case TabKind::Upgrades: {
        // What is bought is the next step, a product with its own id and price, while the focus
        // stays on the base upgrade. An empty id means no step is left.
        std::string next = store.GetNextUpgrade(focused);
        if (!next.empty()) ListBuy(next, "BuyUpgrade");
        break;
      }
      case TabKind::Coins:
        // Real-money packs don't go through the state machine; the purchase service asks through
        // ConfirmPayment instead.
        coinPack->SetProductId(focused);
        coinPack->Purchase();
        break;
    }
  }

  // The purchase service asks before a real-money purchase: a confirmation dialog, answered once.
  void ConfirmPayment(const StoreProduct& product, std::function<void(bool)> answer) {
    // Shared by the three callbacks below, so that whichever comes first uses up the answer for
    // all of them.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(answer));
    auto reply = [pending](bool yes) {
      if (!*pending) return;
      // Taken out and cleared before it is called, so a second reply from within the call finds
      // nothing to do. Pressing Yes answers true; if the dialog's hide callback follows, its
      // reply(false) stops at the test above.
      std::function<void(bool)> a = std::move(*pending);
      *pending = nullptr;
      a(yes);
    };
    NotificationService* service = NotificationService::Find(engine());
    if (!service) {
      // With nobody to ask, the payment counts as refused, so the caller still gets its answer.
      reply(false);
      return;
    }
    NotificationRequest r;
    r.templateName = CONFIRM;
    r.title = "Buy " + product.title + "?";
    r.message = "Pay " + product.realPrice + " for " + product.description + "?";
    r.icon = "coin";
    r.buttonNames = {"Yes", "No"};
    r.buttonCallbacks = {[reply] { reply(true); }, [reply] { reply(false); }};
    // Closing the dialog without pressing a button is a no.
    r.onHide = [reply] { reply(false); };
    service->Show(std::move(r));
  }

 private:
  void MarkDirty() { dirty = true; }
  // A bought upgrade lights its bar.
  void OnPurchased(const std::string&) {
    dirty = true;
    // The other tabs have no bars, so the refresh requested above is enough for them.
    if (currentTab < 0 || tabs[static_cast<std::size_t>(currentTab)].entry.kind != TabKind::Upgrades) return;
    ShowBars(focused);
  }

  // Keeps the focus when the tab lists the focused product, then tries the worn costume, then the
  // first cell. Returning to a tab after focusing something elsewhere therefore starts over from
  // its default.
  std::string FocusFor(const Tab& t) const {
    for (const Cell& c : t.cells)
      if (c.productId == focused) return focused;
    // A costume tab opens on what she wears.
    if (t.entry.kind == TabKind::Costumes) {
      std::vector<std::string> worn = engine().store().SelectedIn(t.entry.group);
      if (!worn.empty()) return worn.front();
    }
    // A tab without products gives an empty id, and Focus then finds no product to show.
    return t.cells.empty() ? std::string() : t.cells.front().productId;
  }

  void ShowBars(const std::string& base) {
    // Init is for the first product only; later ones change the id and spawn the bars again.
    if (!bars->initialized) {
      bars->Init(base);
    } else {
      bars->SetProductID(base);
      bars->Spawn();
    }
    // No next step means the upgrade is complete. The size test skips an upgrade for which no bars
    // were made.
    if (engine().store().GetNextUpgrade(base).empty() && bars->size > 0) bars->UpgradeCompleteDisplay();
  }

  // The check and the payment must use the same conversion rate, or the gems named in the
  // confirmation could differ from those taken. The payment's fields are set now because its state
  // is reached only after the dialog, with nothing in between to fill them.
  void MenuBuy(const StoreProduct& product) {
    actions.check->itemId = product.id;
    actions.check->itemName = product.title;
    int rate = BraceUI::ConversionRate(engine().store(), CONVERSION);
    actions.check->conversionFactor = rate;
    actions.process->itemId = product.id;
    actions.process->conversionFactor = rate;
    flow->SendEvent("MenuBuy");
  }

  // Which way the flow will go isn't known yet, so each list action that takes a product gets the
  // id before the event is sent. The conversion gets no id here; it takes its gem count from the
  // Shortfall state. For an upgrade, the id is that of the next step.
  void ListBuy(const std::string& id, const char* event) {
    actions.canPurchase->productId = id;
    actions.sufficient->productID = id;
    actions.count->productId = id;
    actions.canConvert->productId = id;
    actions.purchase->productId = id;
    flow->SendEvent(event);
  }

  // The store's selection and the inventory's equipment are changed together, so that both name
  // the same costume.
  void Equip(const std::string& id) {
    select->Select(id);
    link->inventory().SetCurrentEquipment(SkinChanger::AVATAR_GROUP, id);
    dirty = true;
  }

  // An amount of 0 means there is no price to show.
  struct Offer {
    std::string currency;
    int amount = 0;
  };
  // What the product costs now: its first price above zero (an upgrade: its next step's).
  Offer OfferOf(const std::string& id, TabKind kind) const {
    StorePackage& store = engine().store();
    // A finished upgrade has no next step, so it has no offer either.
    std::string priced = kind == TabKind::Upgrades ? store.GetNextUpgrade(id) : id;
    const StoreProduct* p = store.Product(priced);
    if (!p) return {};
    // Prices of zero are passed over: with Coins 0 and Gems 5 the offer is 5 gems.
    for (const VirtualPrice& v : p->virtualPrices)
      if (v.amount > 0) return {v.currency, v.amount};
    return {};
  }

  // The defaults are the look of an unknown product: no texts, no price and a button that can't be
  // pressed.
  struct Look {
    std::string status;  // the cell's line: a price, or the state
    std::string button;
    bool canAct = false;
    bool priced = false;
    bool insufficient = false;
    std::string currency;
  };
  Look LookOf(const std::string& id, TabKind kind) {
    StorePackage& store = engine().store();
    const StoreProduct* p = store.Product(id);
    Look look;
    if (!p) return look;
    Offer offer = OfferOf(id, kind);
    look.priced = offer.amount > 0;
    look.currency = offer.currency;
    // Being short doesn't disable the button, as the flow may still cover missing coins with gems.
    // At a price of 500 and 300 coins the price turns red and the button orange, but it can be
    // pressed.
    look.insufficient = look.priced && store.GetFunds(offer.currency) < offer.amount;
    if (look.priced) look.status = std::to_string(offer.amount);
    switch (kind) {
      case TabKind::Costumes: {
        // Overwrites the state that the link holds for the previous costume, so currType and the
        // button flag have to be read before the next call.
        link->SetShopButton(id);
        using T = BraceUI::ShopLink::ItemsType;
        // Indexed by the value of currType, so the order must follow ItemsType.
        static constexpr const char* BUTTONS[] = {"BUY", "USE", "EQUIPPED", "LOCKED"};
        look.button = BUTTONS[static_cast<int>(link->currType)];
        look.canAct = link->buyEquipButtonInteractable;
        // Only a costume still for sale shows its price. For the others the shortfall is cleared
        // as well, or the state text would turn red.
        if (link->currType != T::SELL) {
          look.priced = false;
          look.insufficient = false;
          look.status = link->currType == T::EQUIPPED ? "Worn" : link->currType == T::USE ? "Owned" : "Locked";
        }
        break;
      }
      case TabKind::Items:
        look.button = "BUY";
        look.canAct = true;
        break;
      case TabKind::Upgrades: {
        int level = UpgradesManager::Instance()->GetCurrentUpgradeLevel(id);
        int count = UpgradesManager::Instance()->GetUpgradeCount(id);
        // At level 2 of 5 the button says UPGRADE and the status keeps the price of the next step;
        // at 5 of 5 it says MAXED and the status becomes "Level 5".
        look.canAct = level < count;
        look.button = look.canAct ? "UPGRADE" : "MAXED";
        if (!look.canAct) look.status = "Level " + std::to_string(level);
        break;
      }
      case TabKind::Coins:
        look.button = "BUY";
        look.canAct = true;
        // Replaces any virtual price with the real one, which is already a text.
        look.status = p->realPrice;
        break;
    }
    return look;
  }

  void Refresh() {
    StorePackage& store = engine().store();
    // The world variables are brought level with the store first, so counters elsewhere agree with
    // the two amounts shown here.
    shop_builder::CopyFundsToVariables(store, engine().worldVariables());
    coinsText->SetInt(store.GetFunds("Coins"));
    gemsText->SetInt(store.GetFunds("Gems"));
    // Until a tab has been entered, only the funds can be drawn.
    if (currentTab < 0) return;
    Tab& tab = tabs[static_cast<std::size_t>(currentTab)];
    // The hidden tabs are not repainted; entering one moves the focus, which asks for a refresh.
    for (Cell& c : tab.cells) {
      Look look = LookOf(c.productId, tab.entry.kind);
      c.status->SetText(look.status);
      c.status->color = look.insufficient ? PRICE_INSUFFICIENT : PRICE_NORMAL;
      c.priceIcon->gameObject().SetActive(look.priced);
      c.priceIcon->icon = CurrencySymbol(look.currency);
      c.frame->color = c.productId == focused ? CELL_FOCUSED : CELL;
    }
    // The focused product is looked up again after the cells, so for costumes the link is left
    // describing the focused one, not the last in the grid.
    Look look = LookOf(focused, tab.entry.kind);
    price->SetText(look.status);
    price->color = look.insufficient ? PRICE_INSUFFICIENT : PRICE_NORMAL;
    priceIcon->gameObject().SetActive(look.priced);
    priceIcon->icon = CurrencySymbol(look.currency);
    actionLabel->SetText(look.button);
    action->interactable = look.canAct;
    // Grey can't be pressed, orange can be but the funds fall short, and green has the funds or
    // needs none from the purse.
    actionImage->color = !look.canAct ? GREY : look.insufficient ? ORANGE : GREEN;
    note->SetText(NoteOf(focused, tab.entry.kind));
  }

  std::string NoteOf(const std::string& id, TabKind kind) {
    StorePackage& store = engine().store();
    const StoreProduct* p = store.Product(id);
    if (!p) return {};
    switch (kind) {
      case TabKind::Costumes:
        // The requirement's label stays only while it is unmet; a product without one has no note.
        if (!p->requirement.entry.empty() && !store.RequirementMet(p->requirement)) return p->requirement.label;
        return {};
      case TabKind::Items:
        // Consumables are counted under the part of the id before the first underscore, so
        // "shield_3" counts "shield". An id without an underscore is used whole.
        return "You have " + std::to_string(link->inventory().GetConsumableCount(id.substr(0, id.find('_'))));
      case TabKind::Upgrades:
        return "Level " + std::to_string(UpgradesManager::Instance()->GetCurrentUpgradeLevel(id)) + " of " +
               std::to_string(UpgradesManager::Instance()->GetUpgradeCount(id));
      case TabKind::Coins: return "Paid through the store";
    }
    return {};
  }

  // Landscape: tabs and grid on the left, the preview on the right; upright: the preview on top.
  void Layout(UiScreenCanvas& screen) {
    Vec2 s = screen.size();
    // The larger of the design height and the smallest size a finger can hit: if the target comes
    // to 130 units the buttons grow from 110 to 130, and at 90 they stay at 110.
    float touch = std::max(ACTION_HEIGHT, screen.MillimetresToUnits(UiScreenAnchor::TOUCH_TARGET_MM));
    // A square canvas counts as landscape.
    bool upright = s.y > s.x;
    // In landscape three margins are taken off: left edge, between grid and preview, and right
    // edge. At 1920 wide that is 1920 - 520 - 180 = 1220, so the area runs from -900 to 320 and
    // the preview from 380 to 900.
    float areaWidth = upright ? s.x - 2 * MARGIN : s.x - PREVIEW_WIDTH - 3 * MARGIN;
    float left = -s.x * 0.5f + MARGIN;
    float previewWidth = upright ? areaWidth : PREVIEW_WIDTH;
    // Upright, the funds sit under the title and the preview under them.
    Vec2 previewAt = upright ? Vec2{0, s.y * 0.5f - 290 - PREVIEW_HEIGHT * 0.5f}
                             : Vec2{s.x * 0.5f - MARGIN - PREVIEW_WIDTH * 0.5f, -20};
    // Upright, the tabs hang below the preview. On a 1080 by 1920 canvas the preview's centre is
    // at 960 - 290 - 330 = 340 and its lower edge at 10, so with a touch height of 110 the tabs'
    // centre is at 10 - 20 - 55 = -65.
    float tabsY = upright ? previewAt.y - PREVIEW_HEIGHT * 0.5f - GAP - touch * 0.5f : s.y * 0.5f - 230;
    preview->transform().SetLocalPosition({previewAt.x, previewAt.y, 0});
    previewBox->size = {previewWidth, PREVIEW_HEIGHT};
    Vec2 fundsAt = upright ? Vec2{0, s.y * 0.5f - 225} : Vec2{s.x * 0.5f - MARGIN - 180, s.y * 0.5f - 70};
    funds->transform().SetLocalPosition({fundsAt.x, fundsAt.y, 0});

    float tabWidth = (areaWidth - GAP * (static_cast<float>(tabs.size()) - 1)) / static_cast<float>(tabs.size());
    tabsRow->transform().SetLocalPosition({left, tabsY, 0});
    // Three cells leave two gaps: with an area of 1220 each is (1220 - 40) / 3, about 393 wide.
    float cellWidth = (areaWidth - GAP * (COLUMNS - 1)) / COLUMNS;
    float cellHeight = std::max(CELL_HEIGHT, touch);
    // Moved in by half a cell both ways, so that the first cell's centre lies at the grid's origin
    // and its left edge on the margin.
    grids->transform().SetLocalPosition({left + cellWidth * 0.5f, tabsY - touch * 0.5f - GAP - cellHeight * 0.5f, 0});
    for (std::size_t i = 0; i < tabs.size(); ++i) {
      Tab& t = tabs[i];
      GameObject& b = t.button->gameObject();
      // Positions count from the row's left end. With four tabs in 1220 units each is 290 wide, so
      // the first two centres are at 145 and 455.
      b.transform().SetLocalPosition({tabWidth * 0.5f + static_cast<float>(i) * (tabWidth + GAP), 0, 0});
      t.button->size = {tabWidth, touch};
      b.GetComponent<UiImage>()->size = t.button->size;
      // Narrow screens (4:3) shrink the labels to their tabs.
      b.GetComponentInChildren<UiText>()->fontSize = std::min(36.0f, tabWidth * 0.16f);
      t.layout->cellSize = {cellWidth, cellHeight};
      for (Cell& c : t.cells) {
        c.frame->size = {cellWidth, cellHeight};
        // The button's press area follows the frame, so the whole visible cell reacts.
        c.frame->gameObject().GetComponentInParent<UiButton>()->size = c.frame->size;
      }
    }
    // Stays at 420 until the preview is narrower than 500, then keeps 40 units free on either
    // side.
    action->size = {std::min(previewWidth - 80, 420.0f), touch};
    actionImage->size = action->size;
  }

  // -1 until a first tab is entered; code that indexes `tabs` with it relies on that check or on
  // EnterTab having run.
  int currentTab = -1;
  // For an upgrade this is the base id, from which the next step is looked up when needed.
  std::string focused;
  bool dirty = true;
  // Starts below any revision counted up from zero, so the first LateUpdate lays the screen out.
  int seenRevision = -1;
};

// One bar of an upgrade row: a dark slot and its lit face.
SpawnTemplate BarTemplate() {
  return {"UpgradeBar", [](Scene& scene) -> GameObject& {
            GameObject& o = scene.CreateObject("UpgradeBar");
            Image(o, {56, 26}, BAR_OFF);
            GameObject& face = Node(o, "UpgradeBarLit", {0, 0});
            // Smaller than its slot by 3 units on each side, which leaves a dark rim around a lit
            // bar.
            Image(face, {50, 20}, BAR_ON);
            auto* bar = o.AddComponent<UpgradeBar>();
            bar->foreground = &face;
            return o;
          }};
}

// Nests three nodes: the root is moved by the grid, the content is popped in by the reveal, and
// the button inside it takes the press. Keeping them apart stops the animation from disturbing the
// placement.
void BuildCell(ShopScreen& shop, ShopScreen::Tab& tab, GameObject& grid, const StoreProduct& product) {
  GameObject& root = Node(grid, "ShopCell_" + product.id, {0, 0});
  // The grid places the cell; its content is what the reveal shows.
  GameObject& content = Node(root, "ShopCellContent_" + product.id, {0, 0});
  auto* element = content.AddComponent<UiElement>();
  element->elementName = "ShopCellContent_" + product.id;
  element->animation = UiAnimationKind::Pop;
  element->showDuration = 0.15f;
  // Hidden until its tab is entered and the reveal shows it.
  element->startHidden = true;
  GameObject& button = Node(content, "ShopItem_" + product.id, {0, 0});
  ShopScreen::Cell cell;
  cell.productId = product.id;
  cell.frame = &Image(button, {240, CELL_HEIGHT}, CELL);
  auto* b = button.AddComponent<UiButton>();
  // The callback keeps its own copy of the id, so it doesn't depend on the product reference after
  // this function returns.
  std::string id = product.id;
  ShopScreen* screen = &shop;
  b->onClick.Add([screen, id] { screen->Focus(id); });
  if (tab.entry.kind == TabKind::Costumes) {
    auto* look = Node(button, "ShopCellFigure", {0, -28}).AddComponent<ShapeRenderer>();
    look->kind = ShapeKind::Rider;
    look->size = {100, 96};
    look->variant = SkinChanger::TrailIndexOf(product.id);
  } else {
    Image(Node(button, "ShopCellIcon", {0, 25}), {90, 90}, {0.95f, 0.8f, 0.3f, 1}, ImageShape::Circle).icon =
        SymbolOf(product.icon);
  }
  UiText& title = Text(Node(button, "ShopCellTitle", {0, -58}), 30, TextAlign::Center);
  title.bold = true;
  title.SetText(product.title);
  cell.status = &Text(Node(button, "ShopCellStatus", {14, -92}), 30, TextAlign::Center);
  cell.priceIcon = &Image(Node(button, "ShopCellPriceIcon", {-50, -92}), {30, 30}, {1, 1, 1, 1}, ImageShape::Rect);
  cell.priceIcon->icon = "coin";
  // The copy is enough, as its pointers lead to widgets that stay on their objects.
  tab.cells.push_back(cell);
}

void BuildPreview(ShopScreen& shop, GameObject& panel) {
  GameObject& preview = Node(panel, "ShopPreview", {0, 0});
  shop.preview = &preview;
  // The size given here holds only until the first Layout.
  shop.previewBox = &Image(preview, {PREVIEW_WIDTH, PREVIEW_HEIGHT}, {0.08f, 0.12f, 0.24f, 0.96f});
  shop.figure = Node(preview, "ShopPreviewFigure", {0, 60}).AddComponent<ShapeRenderer>();
  shop.figure->kind = ShapeKind::Rider;
  shop.figure->size = {200, 190};
  shop.icon =
      &Image(Node(preview, "ShopPreviewIcon", {0, 170}), {200, 200}, {0.95f, 0.8f, 0.3f, 1}, ImageShape::Circle);
  shop.name = &Text(Node(preview, "ShopPreviewName", {0, 20}), 54, TextAlign::Center, {1, 0.88f, 0.4f, 1});
  shop.name->bold = true;
  shop.description = &Text(Node(preview, "ShopPreviewDescription", {0, -40}), 28, TextAlign::Center);
  shop.note = &Text(Node(preview, "ShopPreviewNote", {0, -80}), 28, TextAlign::Center, NOTE);
  shop.priceIcon = &Image(Node(preview, "ShopPreviewPriceIcon", {-70, -132}), {44, 44}, {1, 1, 1, 1}, ImageShape::Rect);
  shop.priceIcon->icon = "coin";
  shop.price = &Text(Node(preview, "ShopPreviewPrice", {20, -132}), 44, TextAlign::Center);
  shop.price->bold = true;

  // Five bars of 56 with gaps of 6 are 62 apart from centre to centre, so the first sits at -2 *
  // 62 = -124 to centre the row. A change of bar size, gap or columns below needs a new offset
  // here.
  GameObject& barRow = Node(preview, "ShopUpgradeBars", {-124, -180});
  auto* grid = barRow.AddComponent<GridLayout>();
  grid->columns = 5;
  grid->cellSize = {56, 26};
  grid->spacing = {6, 0};
  shop.bars = barRow.AddComponent<UpgradeBarSpawner>();
  shop.bars->bar = BarTemplate();
  shop.bars->myPool = barRow.AddComponent<SpawnPool>("UpgradeBars");

  // The centre lies 80 above the preview's lower edge: -330 + 80 = -250. At a height of 110 that
  // leaves 25 units below the button.
  UiButton& action = ui_parts::Button(preview, "ShopActionButton", {0, -PREVIEW_HEIGHT * 0.5f + 80},
                                      {420, ACTION_HEIGHT}, "BUY", GREEN, 48);
  shop.action = &action;
  shop.actionImage = action.gameObject().GetComponent<UiImage>();
  shop.actionLabel = action.gameObject().GetComponentInChildren<UiText>();
  action.onClick.Add([s = &shop] { s->Act(); });
}

void BuildFunds(ShopScreen& shop, GameObject& panel) {
  GameObject& funds = Node(panel, "ShopFunds", {0, 0});
  // Kept because Layout moves the funds between the upper right corner and the space under the
  // title.
  shop.funds = &funds;
  Image(funds, {340, 80}, {0, 0, 0, 0.35f});
  Image(Node(funds, "ShopCoinsIcon", {-140, 0}), {48, 48}, {1, 1, 1, 1}, ImageShape::Rect).icon = "coin";
  // Aligned left, so a growing amount extends away from its icon.
  shop.coinsText = &Text(Node(funds, "ShopCoins", {-110, 0}), 40, TextAlign::Left);
  Image(Node(funds, "ShopGemsIcon", {40, 0}), {48, 48}, {1, 1, 1, 1}, ImageShape::Rect).icon = "gem";
  shop.gemsText = &Text(Node(funds, "ShopGems", {70, 0}), 40, TextAlign::Left);
}

// A confirmation or an Ok dialog whose texts are taken as it shows, from what the steps before found.
class FilledDialog : public ShowNotificationAction {
 public:
  std::function<std::string()> titleOf;
  std::function<std::string()> messageOf;
  void OnEnter() override {
    // Has to happen before the base action shows the dialog. Where no function is given, the fixed
    // title or message stays.
    if (titleOf) title = titleOf();
    if (messageOf) message = messageOf();
    ShowNotificationAction::OnEnter();
  }
};

FilledDialog& AddDialog(FsmState& state, bool confirm, std::string title, std::function<std::string()> messageOf) {
  auto& dialog = state.AddAction<FilledDialog>();
  dialog.prefabName = confirm ? CONFIRM : DIALOG;
  dialog.title = std::move(title);
  dialog.messageOf = std::move(messageOf);
  dialog.buttonNames = confirm ? std::vector<std::string>{"Yes", "No"} : std::vector<std::string>{"Ok"};
  // Each button sends its own label as the event, so the transitions of a dialog's state must be
  // named "Yes" and "No", or "Ok". Changing a label changes the event with it.
  dialog.buttonEvents = dialog.buttonNames;
  // Closing it with the back key is a no.
  dialog.hideEvent = confirm ? "No" : "Ok";
  return dialog;
}

// The purchase flows. The menu's: the price checked against coins and gems, a confirmation naming
// any gems the coins lack, then the conversion and purchase. The list's: the coins checked, else the
// gems to convert counted and checked, the conversion confirmed, then the purchase.
void BuildFlow(ShopScreen& shop, GameObject& panel) {
  auto* fsm = panel.AddComponent<StateMachineHost>();
  fsm->fsmName = FLOW;
  fsm->restartOnEnable = true;
  shop.flow = fsm;
  // The lambdas keep this pointer instead of copies of its fields, because several of those fields
  // are filled only further down, and the results in the actions differ with each purchase.
  FlowActions* a = &shop.actions;
  StorePackage* store = &panel.engine().store();
  FsmState& browse = fsm->AddState("Browse");
  // Only Browse has transitions for these three events, so a purchase can start only when none is
  // under way.
  browse.AddTransition("MenuBuy", "MenuCheck").AddTransition("BuyItem", "CanPurchase");
  browse.AddTransition("BuyUpgrade", "CheckFunds");

  FsmState& check = fsm->AddState("MenuCheck");
  a->check = &check.AddAction<BraceUI::CheckInGameCurrency>();
  a->check->shopFsm = fsm;
  // This check is given no event names, unlike those of the list, so both names here must match
  // what the action sends.
  check.AddTransition("PurchaseOkay", "MenuConfirm").AddTransition("InsufficientGems", "MenuShort");
  FsmState& menuConfirm = fsm->AddState("MenuConfirm");
  AddDialog(menuConfirm, true, "", [a] { return a->check->popupMessageStr; }).titleOf = [a] {
    // A reddened price that may still be paid is a coin shortfall the gems cover.
    return std::string(a->check->shouldReddenPrice ? "Not enough coins" : "Confirm purchase");
  };
  menuConfirm.AddTransition("Yes", "MenuPurchase").AddTransition("No", "Browse");
  FsmState& menuShort = fsm->AddState("MenuShort");
  // The message comes from the same check as the confirmation's, read as the dialog opens.
  AddDialog(menuShort, false, "Not enough funds", [a] { return a->check->popupMessageStr; });
  menuShort.AddTransition("Ok", "Browse");
  FsmState& menuPurchase = fsm->AddState("MenuPurchase");
  a->process = &menuPurchase.AddAction<BraceUI::ProcessPurchase>();
  menuPurchase.AddTransition(std::string(StateMachineHost::FINISHED), "Browse");

  FsmState& canPurchase = fsm->AddState("CanPurchase");
  a->canPurchase = &canPurchase.AddAction<BraceUI::CanPurchaseProduct>();
  a->canPurchase->trueEvent = "Enough";
  a->canPurchase->falseEvent = "Short";
  canPurchase.AddTransition("Enough", "ListConfirm").AddTransition("Short", "Shortfall");
  FsmState& checkFunds = fsm->AddState("CheckFunds");
  // Upgrades have a check of their own but join the items' path from here, since both checks send
  // "Enough" and "Short".
  a->sufficient = &checkFunds.AddAction<BraceUI::CheckSufficientFunds>();
  a->sufficient->successEvent = "Enough";
  a->sufficient->failedEvent = "Short";
  checkFunds.AddTransition("Enough", "ListConfirm").AddTransition("Short", "Shortfall");

  FsmState& listConfirm = fsm->AddState("ListConfirm");
  // a->purchase is still null at this point. The function runs when the dialog opens, by which
  // time ListBuy has given the action its product; an unknown product gives an empty title.
  AddDialog(listConfirm, true, "Confirm purchase", [a, store] {
    const StoreProduct* p = store->Product(a->purchase->productId);
    return "Confirm purchase of " + (p ? p->title : std::string()) + " with " +
           std::to_string(BraceUI::FirstPrice(*store, a->purchase->productId)) + " coin(s)?";
  });
  listConfirm.AddTransition("Yes", "ListPurchase").AddTransition("No", "Browse");
  FsmState& listPurchase = fsm->AddState("ListPurchase");
  a->purchase = &listPurchase.AddAction<BraceUI::PurchaseProductAction>();
  a->purchase->successEvent = "Bought";
  a->purchase->failedEvent = "Failed";
  listPurchase.AddTransition("Bought", "Browse").AddTransition("Failed", "PurchaseFailed");
  FsmState& failed = fsm->AddState("PurchaseFailed");
  AddDialog(failed, false, "Purchase failed", [a] { return a->purchase->errorMessage; });
  failed.AddTransition("Ok", "Browse");

  FsmState& shortfall = fsm->AddState("Shortfall");
  a->count = &shortfall.AddAction<BraceUI::GetGemCountToConvert>();
  // Carries the count from the action before it to the check after it and to the later conversion.
  // It must stand between the two, or the check would use the gem count of an earlier purchase.
  shortfall.AddAction<DoAction>([a] {
    a->canConvert->gemsNeeded = a->count->gemsNeeded;
    a->convert->gemsNeeded = a->count->gemsNeeded;
  });
  a->canConvert = &shortfall.AddAction<BraceUI::CanConvertGems>();
  a->canConvert->trueEvent = "CanConvert";
  a->canConvert->falseEvent = "CannotConvert";
  shortfall.AddTransition("CanConvert", "ConvertConfirm").AddTransition("CannotConvert", "NotEnoughGems");
  FsmState& convertConfirm = fsm->AddState("ConvertConfirm");
  AddDialog(convertConfirm, true, "Not enough coins", [a] { return a->count->confirmMessage; });
  // A no leaves the funds untouched, because nothing is converted before the Convert state.
  convertConfirm.AddTransition("Yes", "Convert").AddTransition("No", "Browse");
  FsmState& poor = fsm->AddState("NotEnoughGems");
  AddDialog(poor, false, "Not enough funds", [a] { return a->canConvert->errorMessage; });
  poor.AddTransition("Ok", "Browse");
  FsmState& convert = fsm->AddState("Convert");
  a->convert = &convert.AddAction<BraceUI::ConvertGemsToCoins>();
  a->convert->finishedEvent = "Converted";
  // Goes straight to the purchase and past ListConfirm, as the player has already agreed to the
  // conversion.
  convert.AddTransition("Converted", "ListPurchase");
  fsm->SetStartState("Browse");
}

}  // namespace

GameObject& Build(GameObject& canvas, std::function<void()> onBack) {
  GameObject& panel = Panel(canvas, PANEL);
  Title(panel, "ShopTitle", "Shop", 0.86f);
  auto* shop = panel.AddComponent<ShopScreen>();
  shop->link = panel.AddComponent<BraceUI::ShopLink>();
  shop->link->shopType = BraceUI::ShopLink::ShopType::EQUIPPABLE;
  StorePackage& store = panel.engine().store();
  // Takes the groups with a default item, the same ones StartStore serves, so Open can put on a
  // default where nothing is worn.
  for (const StoreGroup& g : store.Catalogue().groups)
    if (!g.defaultItem.empty())
      shop->link->defaultEquipment.push_back(BraceUI::DefaultEquipmentContainer{g.name, g.defaultItem});
  shop->select = panel.AddComponent<BraceUI::ItemSelectAction>();
  shop->select->isSingle = true;
  shop->coinPack = panel.AddComponent<BraceUI::ItemPurchaseAction>();
  panel.AddComponent<BraceUI::ItemConsumableSave>();
  panel.AddComponent<BraceUI::ShopAutoEquip>()->groupName = SkinChanger::AVATAR_GROUP;
  auto* coins = panel.AddComponent<BraceUI::IAPStoreCoinsListener>();
  coins->successNotificationName = DIALOG;
  coins->successMessageTitle = "Coins added";
  coins->successMessageFormat = "{} coins are in your purse.";
  // The callback takes the engine and looks up the service on each call, instead of holding on to
  // one found now.
  Engine* engine = &panel.engine();
  coins->showNotification = [engine](const std::string& templateName, const std::string& title,
                                     const std::string& message) {
    NotificationService* service = NotificationService::Find(*engine);
    if (!service) return;
    NotificationRequest r;
    r.templateName = templateName;
    r.title = title;
    r.message = message;
    r.icon = "coin";
    r.buttonNames = {"Ok"};
    r.addToQueue = true;
    service->Show(std::move(r));
  };

  BuildFunds(*shop, panel);
  GameObject& tabsRow = Node(panel, "ShopTabs", {0, 0});
  GameObject& grids = Node(panel, "ShopGrids", {0, 0});
  shop->tabsRow = &tabsRow;
  shop->grids = &grids;
  shop->pages = grids.AddComponent<UiTabView>();
  shop->pageEvents = grids.AddComponent<TabPageEventDispatcher>();
  shop->pageEvents->tabView = shop->pages;
  for (const TabEntry& entry : TABS) {
    const StoreGroup* group = store.Catalogue().FindGroup(entry.group);
    // No tab, page or grid is made for a group the catalogue lacks.
    if (!group) continue;
    ShopScreen::Tab tab;
    tab.entry = entry;
    // Taken before the tab is added, so it equals the tab's later place in shop->tabs. The same
    // number is the page id and the argument to EnterTab, and the three must stay equal.
    int index = static_cast<int>(shop->tabs.size());
    tab.button = &ui_parts::Button(tabsRow, std::string("ShopTab") + entry.group, {0, 0}, {240, ACTION_HEIGHT},
                                   entry.label, GREY, 36);
    auto* switcher = tab.button->gameObject().AddComponent<TabPageSwitcher>();
    switcher->pageId = index;
    switcher->tabView = shop->pages;
    tab.button->onClick.Add([switcher] { switcher->Switch(); }, switcher);
    GameObject& grid = Node(grids, std::string("ShopGrid") + entry.group, {0, 0});
    tab.grid = &grid;
    auto* page = grid.AddComponent<TabPageEventListener>();
    shop->pageEvents->OnPageChanged.Add(page, &TabPageEventListener::PageChanged);
    // The end of the path of a tab press: the switcher changes the page, the dispatcher tells the
    // listeners, and the entered page's listener calls the screen.
    page->OnPageEntered.Add([shop, index] { shop->EnterTab(index); }, shop);
    tab.layout = grid.AddComponent<GridLayout>();
    tab.layout->columns = COLUMNS;
    tab.layout->spacing = {GAP, GAP};
    tab.reveal = grid.AddComponent<BraceUI::GridMaterialShow>();
    tab.reveal->grid = tab.layout;
    tab.reveal->fixedColumns = COLUMNS;
    tab.reveal->delayPerSlice = 0.08f;
    for (const StoreProduct& p : group->products) BuildCell(*shop, tab, grid, p);
    // Inactive from the start, so no grid is on screen before its page is entered.
    grid.SetActive(false);
    // The callbacks made above hold the screen, an index or a product id, not this Tab, so moving
    // it and the later growth of the vector leave them valid.
    shop->tabs.push_back(std::move(tab));
  }
  BuildPreview(*shop, panel);
  BuildFlow(*shop, panel);
  UiButton& back = BackButton(panel, "ShopBackButton");
  back.onClick.Add(std::move(onBack));
  // Runs each time the panel begins to show, not once at building, so funds changed in between are
  // picked up.
  panel.GetComponent<UiElement>()->onShowStarted.Add([shop] { shop->Open(); }, shop);
  return panel;
}

}  // namespace shop_screen

#include "scenes/shop_builder.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "platform/store/store_package.h"
#include "scenes/game_scene_parts.h"
#include "scenes/mystery_box_opener.h"
#include "shop/iap_store_coins_listener.h"
#include "shop/mystery_box_reward_generator.h"
#include "shop/store_content.h"
#include "shop/world_variable_link.h"
#include "worldvars/world_variable_fund_link.h"

namespace shop_builder {

namespace {

// The store's currency and the variable the game counts it in.
constexpr const char* FUND_VARIABLES[][2] = {{"coins", "Coins"}, {"gems", "Gems"}};

}  // namespace

void BuildShop(GameSceneParts& p, const StoreContent& content) {
  GameObject& funds = p.scene->CreateObject("StoreFunds", p.world);
  for (const auto& [currency, variable] : FUND_VARIABLES) {
    auto* link = funds.AddComponent<BraceUI::WorldVariableFundLink>();
    link->currency = currency;
    link->worldVariable = variable;
    link->syncAtStart = true;
  }
  // And back: the run's changes of the variables reach the funds at once.
  funds.AddComponent<BraceUI::WorldVariableLink>()->AddListeners();
  GameObject& boxes = p.scene->CreateObject("MysteryBoxRewards", p.world);
  auto* generator = boxes.AddComponent<BraceUI::MysteryBoxRewardGenerator>();
  generator->inGameconfig = content.mysteryBox;
  boxes.AddComponent<MysteryBoxOpener>()->generator = generator;
  p.scene->CreateObject("CoinPacks", p.world).AddComponent<BraceUI::IAPStoreCoinsListener>();
}

void StartStore(StorePackage& store, WorldVariableStore& variables) {
  for (const auto& [currency, variable] : FUND_VARIABLES) {
    if (store.HasFunds(currency)) continue;
    if (WorldVariable* v = variables.Find(variable)) store.SetFunds(currency, v->Value());
  }
  for (const StoreGroup& group : store.Catalogue().groups) {
    if (group.defaultItem.empty() || !store.SelectedIn(group.name).empty()) continue;
    store.SetPurchased(group.defaultItem);
    store.Select(group.defaultItem, true);
  }
}

void CopyFundsToVariables(StorePackage& store, WorldVariableStore& variables) {
  for (const auto& [currency, variable] : FUND_VARIABLES)
    if (WorldVariable* v = variables.Find(variable)) v->SetDirect(store.GetFunds(currency));
}

}  // namespace shop_builder

/*
 * Wires the run scene's shop objects and sets a store's starting state. BuildShop links the funds
 * and the world variables in both directions, then builds the mystery box flow, in which a state
 * machine draws a reward, steps a behaviour graph that grants it, and copies the counters into the
 * funds. StartStore and CopyFundsToVariables work on the store and variables they are given and
 * copy in opposite directions. One table of currency and variable pairs drives these copies.
 */
#include "scenes/shop_builder.h"

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/flow/behaviour_graph.h"
#include "platform/flow/graph_builder.h"
#include "platform/flow/state_machine.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "platform/store/store_package.h"
#include "platform/ui/ui_anchor.h"
#include "platform/ui/ui_element.h"
#include "scenes/game_scene_parts.h"
#include "scenes/mystery_box_opener.h"
#include "scenes/reward_banner.h"
#include "scenes/ui_parts.h"
#include "shop/funds_actions.h"
#include "shop/iap_store_coins_listener.h"
#include "shop/mystery_box_reward_generator.h"
#include "shop/reward_tasks.h"
#include "shop/store_content.h"
#include "shop/world_variable_link.h"
#include "ui/element_show_hide.h"
#include "worldvars/world_variable_fund_link.h"

namespace shop_builder {

namespace {

// The store's currency and the variable the game counts it in.
constexpr const char* FUND_VARIABLES[][2] = {{"coins", "Coins"}, {"gems", "Gems"}};

// Steps a behaviour graph once, now.
class StepGraphAction : public StateAction {
 public:
  // Not owned. With no graph set the action still finishes, so the flow isn't held up.
  BehaviourGraphHost* graph = nullptr;
  void OnEnter() override {
    if (graph) graph->Tick();
    Finish();
  }
};

RewardBanner& BuildBanner(GameObject& canvas) {
  using namespace ui_parts;
  GameObject& o = Node(canvas, "MysteryBoxBanner", {0, -170});
  Anchor(o, {0, 1});
  auto* element = o.AddComponent<UiElement>();
  element->elementName = "MysteryBoxBanner";
  element->animation = UiAnimationKind::Pop;
  element->startHidden = true;
  Image(o, {760, 150}, {0.1f, 0.45f, 0.2f, 0.95f});
  auto* banner = o.AddComponent<RewardBanner>();
  banner->element = element;
  auto* hider = o.AddComponent<HideContainer>();
  hider->elementName = element->elementName;
  hider->uiElementshowHide = o.AddComponent<ElementShowHide>();
  // Quiet from the start: the banner is hidden until a reward shows it.
  hider->ResetTimer(HideContainer::HIDE_AFTER);
  banner->hider = hider;
  banner->icon = &Image(Node(o, "MysteryBoxBannerIcon", {-300, 0}), {96, 96}, {1, 1, 1, 1});
  UiText& title = Text(Node(o, "MysteryBoxBannerTitle", {40, 32}), 40, TextAlign::Center, {1, 0.92f, 0.5f, 1});
  title.bold = true;
  title.SetText("Mystery box");
  banner->message = &Text(Node(o, "MysteryBoxBannerMessage", {40, -28}), 38, TextAlign::Center);
  return *banner;
}

// The reward graph: once a reward is announced it grants it and shows it in the banner.
BehaviourGraphHost& BuildRewardGraph(GameObject& boxes, RewardBanner* banner, const ConditionTask*& wait) {
  auto* graph = boxes.AddComponent<BehaviourGraphHost>();
  auto check = std::make_unique<BraceUI::CheckRewardEvent>();
  auto claim = std::make_unique<BraceUI::ClaimRewardTask>();
  // The check and the claim bind claimAction to the same blackboard key, which is how the claim
  // gets the action the check found. Rename the key in both places or in neither.
  check->icon.BindTo(graph->blackboard(), "rewardIcon");
  check->messageText.BindTo(graph->blackboard(), "rewardMessage");
  check->claimAction.BindTo(graph->blackboard(), "claimAction");
  claim->claimAction.BindTo(graph->blackboard(), "claimAction");
  // The check itself moves into the graph below, so a plain pointer is kept for the banner step
  // and handed out through `wait`. It is valid only as long as the graph keeps the task.
  BraceUI::CheckRewardEvent* seen = check.get();
  wait = seen;
  using G = GraphBuilder;
  // The banner step comes last in the sequence, so it shows a reward only after the claim has run;
  // then the graph waits for the next one.
  graph->SetGraph(
      G::RepeatForever(G::Sequence(G::WaitUntil(std::move(check)), G::Action(std::move(claim)), G::Do([banner, seen] {
                                     if (banner) banner->Show(seen->icon.value(), seen->messageText.value());
                                   }))));
  return *graph;
}

// A collected box: the flow draws the reward and steps the reward graph at once, so the reward is
// granted within the frame the box was collected; then the store's funds take the counters it raised.
void BuildMysteryBox(GameSceneParts& p, const StoreContent& content) {
  GameObject& boxes = p.scene->CreateObject("MysteryBoxRewards", p.world);
  boxes.AddComponent<BraceUI::MysteryBoxRewardGenerator>()->inGameconfig = content.mysteryBox;
  const ConditionTask* wait = nullptr;
  // Without a canvas there is no banner, and the graph still grants rewards but shows nothing.
  BehaviourGraphHost& graph = BuildRewardGraph(boxes, p.canvas ? &BuildBanner(*p.canvas) : nullptr, wait);
  auto* fsm = boxes.AddComponent<StateMachineHost>();
  fsm->fsmName = "MysteryBoxFlow";
  fsm->AddState(MysteryBoxOpener::CLOSED).AddTransition("Open", "Opening");
  FsmState& opening = fsm->AddState("Opening");
  // The draw has to come before the graph step: the graph waits for an announced reward, so
  // stepping it first would find none from this box.
  opening.AddAction<BraceUI::GenerateInGameReward>().mysteryBoxRewardGenerator = &boxes;
  opening.AddAction<StepGraphAction>().graph = &graph;
  for (const auto& [currency, variable] : FUND_VARIABLES) {
    auto& copy = opening.AddAction<BraceUI::SetFundsAction>();
    copy.worldVariableName = variable;
    copy.currency = currency;
  }
  opening.AddTransition(std::string(StateMachineHost::FINISHED), MysteryBoxOpener::CLOSED);
  fsm->SetStartState(MysteryBoxOpener::CLOSED);
  auto* opener = boxes.AddComponent<MysteryBoxOpener>();
  opener->flow = fsm;
  // The opener gets the same check the graph waits on, not a second one of its own.
  opener->rewardWait = wait;
}

}  // namespace

// Needs p.scene. p.canvas may be null, which only leaves out the banner.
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
  BuildMysteryBox(p, content);
  p.scene->CreateObject("CoinPacks", p.world).AddComponent<BraceUI::IAPStoreCoinsListener>();
}

void StartStore(StorePackage& store, WorldVariableStore& variables) {
  for (const auto& [currency, variable] : FUND_VARIABLES) {
    // A currency the store already has keeps its amount. With no gems entry and a Gems variable at
    // 5, the store starts with 5 gems; a missing variable leaves the currency unset.
    if (store.HasFunds(currency)) continue;
    if (WorldVariable* v = variables.Find(variable)) store.SetFunds(currency, v->Value());
  }
  for (const StoreGroup& group : store.Catalogue().groups) {
    // Groups without a default item, or with something already selected, are skipped, so a
    // player's own choice survives a later start.
    if (group.defaultItem.empty() || !store.SelectedIn(group.name).empty()) continue;
    store.SetPurchased(group.defaultItem);
    store.Select(group.defaultItem, true);
  }
}

// A pair whose variable isn't found is skipped, and the other is still copied.
void CopyFundsToVariables(StorePackage& store, WorldVariableStore& variables) {
  for (const auto& [currency, variable] : FUND_VARIABLES)
    if (WorldVariable* v = variables.Find(variable)) v->SetDirect(store.GetFunds(currency));
}

}  // namespace shop_builder

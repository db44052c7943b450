// The shop's side of the run scene: funds shown through world variables, mystery boxes opened and
// granted, coin packs credited; and the store's starting state (the default costume worn, the
// starting funds taken from the variables' start values).
#pragma once

struct GameSceneParts;
struct StoreContent;
class StorePackage;
class WorldVariableStore;

namespace shop_builder {

void BuildShop(GameSceneParts& parts, const StoreContent& content);
// A fresh store takes its funds from the variables; a group with a default item wears it until the
// player chooses another.
void StartStore(StorePackage& store, WorldVariableStore& variables);
// The variables take the store's funds (after the funds changed outside a run, as by an import).
void CopyFundsToVariables(StorePackage& store, WorldVariableStore& variables);

}  // namespace shop_builder

/*
 * Copies coin and gem changes from the world variables to the store's funds and announces them.
 * Messages from the dispatcher reach CopyToFunds, which updates the store before it publishes, so
 * listeners find the new funds in place. AddListeners must be called for this to start; disabling
 * or destroying the link ends it.
 */
#include "shop/world_variable_link.h"

#include <charconv>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/storage/world_variable.h"
#include "platform/storage/world_variable_store.h"
#include "platform/store/store_package.h"
#include "worldvars/world_variable_dispatcher.h"

namespace BraceUI {

namespace {

const std::string COINS_CHANGED = WorldVariableDispatcher::MessageTypeFor("Coins");
const std::string GEMS_CHANGED = WorldVariableDispatcher::MessageTypeFor("Gems");

}  // namespace

void WorldVariableLink::Init() {
  // Cleared first, so that a second Init does not keep items from an earlier catalogue.
  availableItems.clear();
  for (const StoreGroup& g : engine().store().Catalogue().groups) {
    for (const StoreProduct& p : g.products) {
      if (p.type != StoreProduct::VIRTUAL_CONSUMABLE) continue;
      // The packs "shield_3" and "shield_10" both give "shield", which is listed once.
      std::string prefix = p.id.substr(0, p.id.find('_'));
      if (std::find(availableItems.begin(), availableItems.end(), prefix) == availableItems.end())
        availableItems.push_back(prefix);
    }
  }
}

void WorldVariableLink::AddListeners() {
  if (listening) return;
  listening = true;
  engine().messageBus().Listen(COINS_CHANGED, this, &WorldVariableLink::OnCoinsChanged);
  engine().messageBus().Listen(GEMS_CHANGED, this, &WorldVariableLink::OnGemsChanged);
}

void WorldVariableLink::OnDisable() { StopListening(); }

void WorldVariableLink::OnDestroy() {
  // Repeats what OnDisable may have done already; the listening flag turns the second call into a
  // no-op.
  StopListening();
  Singleton<WorldVariableLink>::OnDestroy();
}

void WorldVariableLink::StopListening() {
  if (!listening) return;
  listening = false;
  engine().messageBus().StopListening(COINS_CHANGED, this, &WorldVariableLink::OnCoinsChanged);
  engine().messageBus().StopListening(GEMS_CHANGED, this, &WorldVariableLink::OnGemsChanged);
}

void WorldVariableLink::OnCoinsChanged(const Message&) { CopyToFunds("Coins", SHOP_DB_COINS_UPDATED); }

void WorldVariableLink::OnGemsChanged(const Message&) { CopyToFunds("Gems", SHOP_DB_GEMS_UPDATED); }

void WorldVariableLink::CopyToFunds(const char* name, const char* updatedMessage) {
  WorldVariable* variable = engine().worldVariables().Find(name);
  if (!variable) return;
  StorePackage& store = engine().store();
  // Unchanged funds are not set again: the store's data-updated event would echo back to the variable.
  if (store.HasFunds(name) && store.GetFunds(name) == variable->Value()) return;
  store.SetFunds(name, variable->Value());
  engine().messageBus().Publish(updatedMessage, this, variable->Value());
}

// With Coins at 100, "Coins|50" sets 50 when direct and 150 otherwise.
void WorldVariableLink::UpdateWorldVariable(const std::string& itemIdAndValue, bool isDirect) {
  Log::Info("Updating : {}", itemIdAndValue);
  std::size_t bar = itemIdAndValue.find('|');
  if (bar == std::string::npos) return;
  int number = 0;
  const char* first = itemIdAndValue.data() + bar + 1;
  // A minus sign is accepted, but a plus sign, a leading space or a number too large for int makes
  // the call do nothing. Text after the digits is ignored.
  if (std::from_chars(first, itemIdAndValue.data() + itemIdAndValue.size(), number).ec != std::errc()) return;
  WorldVariable* variable = engine().worldVariables().Find(itemIdAndValue.substr(0, bar));
  if (!variable) return;
  variable->SetIfAllowed(isDirect ? number : variable->Value() + number);
}

}  // namespace BraceUI

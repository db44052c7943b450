// The state actions that check a price against the coins and gems, cover a coin shortfall with gems
// at the conversion rate, and copy world variables into the store's funds.
#pragma once

#include <string>

#include "platform/flow/state_action.h"

class StateMachineHost;
class StorePackage;
struct StoreProduct;

namespace BraceUI {

// Gems needed for price p with coins c at rate r: 0 when c >= p, else the quotient rounded up.
int GemsNeeded(int price, int coins, int rate);
// The conversion rate: the first virtual price of the conversion product (0 when it has none).
int ConversionRate(const StorePackage& store, const std::string& conversionProductId);
// The amount of a product's first virtual price (0 when it has none).
int FirstPrice(const StorePackage& store, const std::string& productId);

class CheckInGameCurrency : public StateAction {
 public:
  struct Verdict {
    std::string purchaseType;
    std::string popupMessage;
    std::string event;
    bool redden = false;
  };

  std::string itemId;
  std::string itemName;
  std::string purchaseTypeStr;
  std::string popupMessageStr;
  int conversionFactor = 10;
  bool shouldReddenPrice = false;
  // The shop's machine, told "PurchaseOkay" or "InsufficientGems"; this action's own when unset.
  StateMachineHost* shopFsm = nullptr;

  // The prices in turn; the last counted one decides. No event when no price counts.
  static Verdict Evaluate(const StoreProduct& product, const std::string& itemName, int coins, int gems, int rate);
  void OnEnter() override;
};

class ProcessPurchase : public StateAction {
 public:
  std::string itemId;
  int conversionFactor = 10;

  // Converts the gems a coin shortfall needs, then buys through the product's item view.
  static void Run(StorePackage& store, const std::string& itemId, int rate);
  void OnEnter() override;
};

class CanConvertGems : public StateAction {
 public:
  std::string productId;
  std::string conversionProductId = "gem_coin_conversion";
  int gemsNeeded = 0;
  std::string errorMessage = "You do not have enough gems or coins.";
  std::string trueEvent, falseEvent;

  // True when the gems buy at least the shortfall; otherwise fills errorMessage.
  bool Check(const StorePackage& store);
  void OnEnter() override;
};

class GetGemCountToConvert : public StateAction {
 public:
  std::string productId;
  std::string conversionProductId = "gem_coin_conversion";
  int gemsNeeded = 0;
  std::string confirmMessage;
  std::string finishedEvent;

  void Count(const StorePackage& store);
  void OnEnter() override;
};

class ConvertGemsToCoins : public StateAction {
 public:
  int gemsNeeded = 0;
  std::string conversionProductId = "gem_coin_conversion";
  std::string finishedEvent;

  static void Convert(StorePackage& store, int gemsNeeded, const std::string& conversionProductId);
  void OnEnter() override;
};

class CanPurchaseProduct : public StateAction {
 public:
  std::string productId;
  std::string trueEvent, falseEvent;

  // At least as many coins as the price.
  static bool Check(const StorePackage& store, const std::string& productId);
  void OnEnter() override;
};

class CheckSufficientFunds : public StateAction {
 public:
  std::string productID;
  std::string successEvent, failedEvent;

  static bool Check(const StorePackage& store, const std::string& productID);
  void OnEnter() override;
};

class SetFundsAction : public StateAction {
 public:
  std::string worldVariableName;
  std::string currency;
  bool isAdd = false;

  void OnEnter() override;
};

}  // namespace BraceUI

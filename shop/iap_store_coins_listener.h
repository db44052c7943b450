// Credits a coin pack bought for real money: the coins are the digits of the pack's description.
// When it starts listening it asks the purchase service for receipts left uncredited by a crash.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"

namespace BraceUI {

class IAPStoreCoinsListener : public Component {
 public:
  std::string successNotificationName;
  std::string successMessageTitle;
  // One "{}" for the coins.
  std::string successMessageFormat = "{} coins were added";
  // Shows a notification (template, title, message); the menus' notifications plug in here.
  std::function<void(const std::string&, const std::string&, const std::string&)> showNotification;

  void OnEnable() override;
  void OnDisable() override;

  // The integer formed by every decimal digit of `description` in order; 0 without digits.
  static int CoinsOf(const std::string& description);
  void ShowSuccess();
  void ShowError(const std::string& text);

 private:
  void HandleSuccessfulPurchase(const std::string& id);
  void Show(const std::string& title, const std::string& message);
};

}  // namespace BraceUI

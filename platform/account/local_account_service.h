// The account service as a local stand-in: there is no server, so nothing is kept there and erasing
// it always succeeds.
#pragma once

#include <functional>
#include <utility>

#include "platform/account/account_service.h"

class LocalAccountService final : public AccountService {
 public:
  void EraseServerData(std::function<void(bool success)> done) override {
    ++erasures;
    if (done) done(true);
  }
  // How often the player's server data was erased (tests and the summary look at it).
  int erasureCount() const { return erasures; }

 private:
  int erasures = 0;
};

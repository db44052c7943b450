// The client of the game's account service: what the player keeps on the server.
#pragma once

#include <functional>

class AccountService {
 public:
  virtual ~AccountService() = default;
  // Erases the player's data on the server; `done` hears whether it worked, now or later.
  virtual void EraseServerData(std::function<void(bool success)> done) = 0;
};

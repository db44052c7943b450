// The debug panel's side of an options object: commands and properties found by name, and the last
// command's outcome kept for the overlay to show.
#include "platform/debug/debug_panel.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace {

// A command reports its outcome by the string it returns: empty means done, other text is the
// reason it was refused.
class Counter final : public DebugOptionsObject {
 public:
  Counter() {
    AddProperty(
        "Step", [this] { return step; }, [this](int v) { Change(step, v, "Step"); });
    AddCommand("Add", [this] {
      total += step;
      return std::string();
    });
    AddCommand("Refuse", [] { return std::string("not now"); });
  }
  int step = 1;
  int total = 0;
};

TEST(DebugPanelTest, RunsCommandsAndSetsPropertiesOfTheRegisteredObjectByName) {
  DebugPanel panel;
  // With no object registered, Run answers with a message and Set with false.
  EXPECT_NE(panel.Run("Add"), "");
  EXPECT_FALSE(panel.Set("Step", 2));
  // The panel takes ownership, so the test keeps a reference to the object it handed over.
  auto& counter = static_cast<Counter&>(panel.Register(std::make_unique<Counter>()));
  EXPECT_EQ(panel.RegisteredAs<Counter>(), &counter);
  EXPECT_TRUE(panel.Set("Step", 5));
  EXPECT_EQ(panel.Run("Add"), "");
  // Step was set to 5 first, so one Add brings the total from 0 to 5.
  EXPECT_EQ(counter.total, 5);
  EXPECT_EQ(panel.lastOutcome(), "Add: done");
  EXPECT_EQ(panel.Run("Refuse"), "not now");
  EXPECT_EQ(panel.lastOutcome(), "Refuse: not now");
  // Names are matched by case, and a failed Set leaves the value at 5.
  EXPECT_EQ(panel.Run("add"), "no debug command named add");
  EXPECT_FALSE(panel.Set("step", 1));
  EXPECT_EQ(counter.step, 5);
}

TEST(DebugPanelTest, OpensAndClosesWithoutTouchingTheObject) {
  DebugPanel panel;
  EXPECT_FALSE(panel.isOpen());
  panel.Toggle();
  EXPECT_TRUE(panel.isOpen());
  panel.SetOpen(false);
  EXPECT_FALSE(panel.isOpen());
  EXPECT_EQ(panel.Registered(), nullptr);
}

}  // namespace

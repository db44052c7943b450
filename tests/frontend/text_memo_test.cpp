// A label comes back only for the same text and look, and the one unused the longest makes room.
#include "frontend/text_memo.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using frontend::TextMemo;

TextMemo::Look LookAt(float x) {
  TextMemo::Look look;
  look.origin = {x, 2};
  look.size = 30;
  look.color = {1, 1, 1, 1};
  look.xf = frontend::Affine::Translate({5, 6});
  return look;
}

void KeepOneQuad(TextMemo& memo, std::string_view text, const TextMemo::Look& look) {
  memo.Keep(text, look, std::vector<SDL_Vertex>(4), {0, 1, 2, 0, 2, 3}, {{4, 6}});
}

TEST(TextMemoTest, ALabelComesBackOnlyDrawnTheSameWay) {
  TextMemo memo;
  KeepOneQuad(memo, "Score 10", LookAt(0));
  ASSERT_NE(memo.Find("Score 10", LookAt(0)), nullptr);
  EXPECT_EQ(memo.Find("Score 10", LookAt(0))->lineEnds.size(), 1u);

  struct Case {
    const char* what;
    std::string text;
    TextMemo::Look look;
  };
  TextMemo::Look moved = LookAt(0), faded = LookAt(0), bold = LookAt(0), scaled = LookAt(0);
  moved.xf.tx += 0.25f;
  faded.color.a = 0.5f;
  bold.bold = true;
  scaled.xf.a = 2;
  const Case misses[] = {{"other text", "Score 11", LookAt(0)}, {"other place", "Score 10", LookAt(1)},
                         {"moved", "Score 10", moved},          {"other colour", "Score 10", faded},
                         {"bold", "Score 10", bold},            {"scaled", "Score 10", scaled}};
  for (const Case& c : misses) EXPECT_EQ(memo.Find(c.text, c.look), nullptr) << c.what;

  memo.Clear();
  EXPECT_EQ(memo.Find("Score 10", LookAt(0)), nullptr);
}

TEST(TextMemoTest, TheLabelUnusedTheLongestMakesRoom) {
  TextMemo memo;
  KeepOneQuad(memo, "kept", LookAt(0));
  for (int i = 0; i < 100; ++i) {
    // Asked for every time: it stays while the others come and go.
    ASSERT_NE(memo.Find("kept", LookAt(0)), nullptr) << i;
    KeepOneQuad(memo, std::to_string(i), LookAt(0));
  }
  EXPECT_NE(memo.Find("99", LookAt(0)), nullptr);
  EXPECT_EQ(memo.Find("0", LookAt(0)), nullptr);
}

TEST(TextMemoTest, LabelsAreFoundInAnyOrder) {
  // Asked for in the order of the frame before, then in other orders: each finds its own label, and a
  // label expected next but drawn another way is not taken for it.
  TextMemo memo;
  const char* texts[] = {"Score", "Coins", "Gems"};
  for (int i = 0; i < 3; ++i) KeepOneQuad(memo, texts[i], LookAt(static_cast<float>(i)));
  const int orders[][3] = {{0, 1, 2}, {0, 1, 2}, {2, 0, 1}, {1, 1, 0}, {0, 2, 1}};
  for (const auto& order : orders) {
    for (int k : order) {
      const TextMemo::Label* label = memo.Find(texts[k], LookAt(static_cast<float>(k)));
      ASSERT_NE(label, nullptr) << texts[k];
      EXPECT_EQ(label->text, texts[k]);
      EXPECT_EQ(label->look, LookAt(static_cast<float>(k)));
    }
  }
  memo.Find("Score", LookAt(0));
  EXPECT_EQ(memo.Find("Coins", LookAt(5)), nullptr) << "the next label, moved";
  EXPECT_EQ(memo.Find("Coinz", LookAt(1)), nullptr) << "the next label, same length, other text";
}

}  // namespace

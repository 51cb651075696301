// Built only with the desktop backend (DRAGRACE_DESKTOP); the sanitizer build goes without it.
#ifdef DRAGRACE_HAS_DESKTOP

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/desktop/GlyphAtlas.h"

using namespace platform;

namespace {

struct Placed {
  int x, y, w, h;
};

bool Overlap(const Placed& a, const Placed& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(ShelfPackerTest, GlyphsOfMixedSizesFillTheSquareWithoutTouchingUntilItIsFull) {
  constexpr int kSize = 128, kReserved = 4;
  ShelfPacker packer(kSize, kReserved);
  std::vector<Placed> placed;
  // Cells of three font heights in turn, as a screen of labels brings them.
  for (int i = 0;; ++i) {
    const int h = i % 3 == 0 ? 14 : i % 3 == 1 ? 20 : 31, w = 5 + i % 11;
    int x = -1, y = -1;
    if (!packer.Place(w, h, x, y)) break;
    ASSERT_GE(x, 0);
    ASSERT_GT(y, kReserved) << "the white patch's rows stay free";
    ASSERT_LE(x + w, kSize);
    ASSERT_LE(y + h, kSize);
    // A texel of gap on every side: grown by one, no two touch.
    const Placed grown{x, y, w + 1, h + 1};
    for (const Placed& p : placed) ASSERT_FALSE(Overlap(grown, p)) << "cell " << i;
    placed.push_back(grown);
  }
  int used = 0;
  for (const Placed& p : placed) used += p.w * p.h;
  EXPECT_GT(used, kSize * kSize / 2) << "the square is used, not just a few rows of it";

  int x = 0, y = 0;
  EXPECT_FALSE(packer.Place(kSize + 1, 10, x, y)) << "wider than the atlas";
  EXPECT_FALSE(packer.Place(10, 0, x, y)) << "nothing to place";
  packer.Clear();
  EXPECT_TRUE(packer.Place(40, 31, x, y)) << "room again after starting over";
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, kReserved + 1);
}

}  // namespace

#endif

// The player's keys as stored: read leniently, written back whole, one key per action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/ControlBindings.h"

namespace game::Controls {
namespace {

constexpr std::string_view kDefaultText =
    "gas=W,shiftUp=Up,shiftDown=Down,nitro=Space,pause=Escape,confirm=Enter,previous=Left,"
    "next=Right,retry=R";

TEST(ControlBindings, TheDefaultsReadBackAsWritten) {
  EXPECT_EQ(Format(Defaults()), kDefaultText);
  std::vector<std::string> warnings;
  EXPECT_EQ(Parse(kDefaultText, &warnings), Defaults());
  EXPECT_TRUE(warnings.empty());
}

TEST(ControlBindings, StoredTextIsReadEntryByEntry) {
  struct Case {
    const char* text;
    std::string gas, nitro;
    size_t warnings;
  };
  const Case cases[] = {
      {"gas=S", "S", "Space", 0},               // the rest keep their defaults
      {"nitro=N,,gas=S", "S", "N", 0},          // any order, empty entries
      {"gas=Hyperspace,nitro=N", "W", "N", 1},  // an unknown key
      {"gas=PadA", "W", "Space", 1},            // controller buttons are fixed
      {"boost=B,gas=S", "S", "Space", 1},       // an unknown action
      {"gas=S,gas=D", "S", "Space", 1},         // the first of two holds
      {"gas", "W", "Space", 1},                 // no key
      {"gas=Up", "W", "Space", 1},              // Up is shift up's: all defaults
      {"", "W", "Space", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> warnings;
    const KeyBindings keys = Parse(c.text, &warnings);
    EXPECT_EQ(keys[*IndexOf(kGas)], c.gas);
    EXPECT_EQ(keys[*IndexOf(kNitro)], c.nitro);
    EXPECT_EQ(warnings.size(), c.warnings);
  }
}

TEST(ControlBindings, AKeyAnotherActionHadMovesOverInExchange) {
  KeyBindings keys = Defaults();
  ASSERT_TRUE(Assign(keys, *IndexOf(kNitro), "N"));
  EXPECT_EQ(keys[*IndexOf(kNitro)], "N");
  ASSERT_TRUE(Assign(keys, *IndexOf(kGas), "N"));
  EXPECT_EQ(keys[*IndexOf(kGas)], "N");
  EXPECT_EQ(keys[*IndexOf(kNitro)], "W");
  EXPECT_FALSE(Assign(keys, *IndexOf(kGas), "PadRT"));
  EXPECT_FALSE(Assign(keys, keys.size(), "Q"));
  EXPECT_EQ(Parse(Format(keys)), keys);
}

TEST(ControlBindings, ThePageShowsTheControllersButtonsInWords) {
  EXPECT_EQ(PadCaption(kActions[*IndexOf(kGas)]), "RT / A");
  EXPECT_EQ(PadCaption(kActions[*IndexOf(kShiftUp)]), "RB / D-pad up");
  EXPECT_EQ(PadCaption(kActions[*IndexOf(kConfirm)]), "A");
}

}  // namespace
}  // namespace game::Controls

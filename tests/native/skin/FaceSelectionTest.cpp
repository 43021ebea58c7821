#include "ui/skin/FaceSelection.h"
#include "ui/skin/ShownText.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

TEST(ComboFaceIndex, DroppedWinsThenHoverOrTheFocusCue) {
  struct Case {
    bool dropped, hover, focusCue;
    int face;
  } cases[] = {
      {false, false, false, 0}, {false, true, false, 1}, {false, false, true, 1}, {false, true, true, 1},
      {true, false, false, 2},  {true, true, false, 2},  {true, false, true, 2},  {true, true, true, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComboFaceIndex(c.dropped, c.hover, c.focusCue), c.face)
        << "dropped " << c.dropped << " hover " << c.hover << " focus cue " << c.focusCue;
  }
}

TEST(ChooseButtonFace, FollowsTheStateAndFallsBackToTheHoverFace) {
  constexpr std::array<bool, 4> all{true, true, true, true};
  constexpr std::array<bool, 4> noPressed{true, true, false, false};
  constexpr std::array<bool, 4> hoverOnly{true, false, false, false};
  struct Case {
    const char* name;
    std::array<bool, 4> present;
    ButtonState state;
    ButtonFaceChoice expected;
  } cases[] = {
      {"normal", all, {}, {kSlotNormal, false, false}},
      {"mouse over", all, {false, false, true}, {kSlotHover, false, false}},
      {"pressed", all, {false, true, true}, {kSlotPressed, false, true}},
      {"pressed without a pressed face", noPressed, {false, true, true}, {kSlotHover, false, true}},
      {"disabled with a disabled face", all, {true, true, true}, {kSlotDisabled, false, false}},
      {"disabled without one is hover, greyed", noPressed, {true, false, false}, {kSlotHover, true, false}},
      {"no normal face", hoverOnly, {}, {kSlotHover, false, false}},
      {"focus cue", all, {false, false, false, true}, {kSlotHover, false, false}},
      {"focus cue while pressed", all, {false, true, false, true}, {kSlotPressed, false, true}},
      {"focus cue while disabled", all, {true, false, false, true}, {kSlotDisabled, false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseButtonFace(c.present, c.state), c.expected) << c.name;
}

TEST(NextHover, EntersOnceLeavesOnceAndIgnoresPressesFromElsewhere) {
  EXPECT_EQ(NextHover(false, false, true), HoverChange::kEnter);
  EXPECT_EQ(NextHover(false, true, true), HoverChange::kNone);
  EXPECT_EQ(NextHover(false, true, false), HoverChange::kLeave);
  EXPECT_EQ(NextHover(false, false, false), HoverChange::kNone);
  EXPECT_EQ(NextHover(true, false, true), HoverChange::kNone);  // dragged in with the button held
  EXPECT_EQ(NextHover(true, true, false), HoverChange::kLeave);
}

TEST(ShownPart, AtMostThreeCharacters) {
  EXPECT_EQ(ShownPart("ENGLISH"), "ENG");
  EXPECT_EQ(ShownPart("DEU"), "DEU");
  EXPECT_EQ(ShownPart("de"), "de");
  EXPECT_EQ(ShownPart(""), "");
  EXPECT_EQ(ShownPart(nullptr), "");
}

}  // namespace
}  // namespace kd

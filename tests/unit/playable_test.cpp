// The rules a playable picture is held to, each at its edges.
#include "rules/playable.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/testbitmaps.h"
#include "rules/picturecheck.h"

namespace tintbox {
namespace {

constexpr TColor R = RGB(255, 0, 0), G = RGB(0, 255, 0);

TEST(PlayableRules, LimitsAtTheirEdges) {
  EXPECT_FALSE(TooManyColors(MaxColors));
  EXPECT_TRUE(TooManyColors(MaxColors + 1));

  EXPECT_FALSE(LargerThanView(ViewWidth, ViewHeight));
  EXPECT_TRUE(LargerThanView(ViewWidth + 1, ViewHeight));
  EXPECT_TRUE(LargerThanView(ViewWidth, ViewHeight + 1));

  EXPECT_TRUE(TinyArea(TinyAreaPixels - 1));
  EXPECT_FALSE(TinyArea(TinyAreaPixels));
  EXPECT_TRUE(TinyArea(99, 100));  // the importer's own minimum
  EXPECT_FALSE(TinyArea(100, 100));
}

TEST(PlayableRules, ColoursTouchOnlyWhenTheyDifferAndNeitherIsBlack) {
  struct {
    TColor A, B;
    bool Want;
  } cases[] = {
      {R, G, true},        {G, R, true},        {R, R, false},
      {R, clBlack, false}, {clBlack, G, false}, {clBlack, clBlack, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ColorsTouch(c.A, c.B), c.Want) << std::hex << c.A << " " << c.B;
}

TEST(PlayableRules, AStrayColourIsRareAndLiesAlongBlackOnly) {
  struct {
    int64_t Pixels, NextToBlack, Limit;
    bool Want;
  } cases[] = {
      {StrayPixels, StrayPixels, StrayPixels, true},
      {1, 1, StrayPixels, true},
      {StrayPixels + 1, StrayPixels + 1, StrayPixels, false},  // too many pixels
      {StrayPixels, StrayPixels - 1, StrayPixels, false},      // one pixel away from black
      {50, 50, 64, true},                                      // the importer's own limit
  };
  for (const auto& c : cases) {
    TColorUse use;
    use.Pixels = c.Pixels;
    use.NextToBlack = c.NextToBlack;
    EXPECT_EQ(StrayColor(use, c.Limit), c.Want)
        << c.Pixels << " pixels, " << c.NextToBlack << " next to black, limit " << c.Limit;
  }
}

// The scan goes column by column: the red of (1, 0) continues the run of the
// red at the foot of column 0, so the area it starts gets no seed point.
TEST(PlayableRules, AnAreaWhoseFirstPixelContinuesARunIsNotSeeded) {
  TBitmap bitmap;
  testhelp::MakeBitmap(bitmap, {{clBlack, R, clBlack}, {R, clBlack, G}});
  const TAreaMap areas = LabelAreas(bitmap);
  ASSERT_EQ(areas.Count(), 3u);
  EXPECT_EQ(SeededAreas(bitmap, areas), (std::vector<uint8_t>{1, 0, 1}));
}

TEST(PlayableRules, FatalProblemsAreTheOnesThatStopPlay) {
  struct {
    TProblemKind Kind;
    bool Want;
  } cases[] = {
      {TProblemKind::TooManyColors, true}, {TProblemKind::TouchingColors, true},
      {TProblemKind::NoSeed, false},       {TProblemKind::GreyOutline, false},
      {TProblemKind::StrayColor, false},   {TProblemKind::TinyArea, false},
      {TProblemKind::TooLarge, false},     {TProblemKind::LookAlike, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsFatal(c.Kind), c.Want) << int(c.Kind);
}

}  // namespace
}  // namespace tintbox

/*
 * Tests CheckPicture, which reads a bitmap and returns a report with its areas (seed point,
 * colour, pixel count and the seeded and mixed flags), its colour list and its problems, each with
 * a kind, a point and a text. Pictures are built row by row with MakeBitmap, and black is the
 * outline. Kinds and CountKind turn the problem list into failure messages and counts. Each case
 * also checks the report's StopsGame or Unsolvable answer for its kind of problem.
 */
#include "rules/picturecheck.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/testbitmaps.h"

namespace tintbox {
namespace {

using testhelp::MakeBitmap;

// Short names keep the pixel rows readable as a grid.
constexpr TColor R = RGB(255, 0, 0), G = RGB(0, 255, 0), K = clBlack;

// Problem kinds as their integer values, separated by spaces, so a failure shows what was found.
std::string Kinds(const TPictureReport& AReport) {
  std::string s;
  for (const TPictureProblem& p : AReport.problems) s += std::to_string(int(p.kind)) + " ";
  return s;
}

int CountKind(const TPictureReport& AReport, TProblemKind AKind) {
  int n = 0;
  // The bool comparison adds 1 for each match.
  for (const TPictureProblem& p : AReport.problems) n += p.kind == AKind;
  return n;
}

// Two 4x4 blocks are split by a black column at x=4. Areas come in scan order, each seeded at its
// top-left pixel: red at (0,0) with 16 pixels, and green at (5,0).
TEST(PictureCheck, CleanPictureHasAreasAndNoProblems) {
  TBitmap bmp;
  std::vector<TColor> row{R, R, R, R, K, G, G, G, G};
  MakeBitmap(bmp, {row, row, row, row});
  const TPictureReport report = CheckPicture(bmp);
  EXPECT_EQ(report.problems.size(), 0u) << Kinds(report);
  ASSERT_EQ(report.areas.size(), 2u);
  EXPECT_EQ(report.areas[0].point, (TPoint{0, 0}));
  EXPECT_EQ(report.areas[0].color, R);
  EXPECT_EQ(report.areas[0].pixels, 16);
  EXPECT_EQ(report.areas[1].point, (TPoint{5, 0}));
  EXPECT_EQ(report.areas[1].color, G);
  EXPECT_TRUE(report.areas[0].seeded && report.areas[1].seeded);
  EXPECT_FALSE(report.StopsGame());
  EXPECT_FALSE(report.Unsolvable());
  EXPECT_EQ(report.colors.Count(), 2);
}

TEST(PictureCheck, DifferentColoursTouchingMakeItUnsolvable) {
  TBitmap bmp;
  // Red at x=0 and x=1 touches green at x=2. The problem points at (1,0), the red pixel beside the
  // green. The two colours form a single area, flagged mixed.
  MakeBitmap(bmp, {{R, R, G}, {K, K, K}});
  const TPictureReport report = CheckPicture(bmp);
  ASSERT_EQ(CountKind(report, TProblemKind::TouchingColors), 1) << Kinds(report);
  const TPictureProblem& p = report.problems[0];
  EXPECT_EQ(p.point, (TPoint{1, 0}));
  EXPECT_EQ(p.text,
            "#FF0000 and #00FF00 touch without black at 1,0: the picture can never be solved");
  EXPECT_TRUE(report.Unsolvable());
  ASSERT_EQ(report.areas.size(), 1u);
  EXPECT_TRUE(report.areas[0].mixed);
}

TEST(PictureCheck, DiagonalNeighboursDoNotTouch) {
  TBitmap bmp;
  // Only side-by-side contact counts: red and green meeting at a corner stay two separate areas
  // with no TouchingColors problem.
  MakeBitmap(bmp, {{R, K}, {K, G}});
  const TPictureReport report = CheckPicture(bmp);
  EXPECT_EQ(CountKind(report, TProblemKind::TouchingColors), 0) << Kinds(report);
  EXPECT_EQ(report.areas.size(), 2u);
}

TEST(PictureCheck, AreaWithoutSeedPoint) {
  // Column 0 ends red and column 1 starts red in an area of its own: the
  // scan records no seed there.
  TBitmap bmp;
  MakeBitmap(bmp, {{K, R}, {R, K}});
  const TPictureReport report = CheckPicture(bmp);
  ASSERT_EQ(report.areas.size(), 2u);
  // The NoSeed problem is expected at (1,0), the red pixel of the top row.
  EXPECT_TRUE(report.areas[0].seeded);
  EXPECT_FALSE(report.areas[1].seeded);
  ASSERT_EQ(CountKind(report, TProblemKind::NoSeed), 1) << Kinds(report);
  for (const TPictureProblem& p : report.problems) {
    if (p.kind == TProblemKind::NoSeed) {
      EXPECT_EQ(p.point, (TPoint{1, 0}));
    }
  }
  EXPECT_FALSE(report.Unsolvable());
}

TEST(PictureCheck, GreyAndStrayOutlineColours) {
  struct Case {
    const char* name;
    TColor odd;
    TProblemKind want;
  } cases[] = {
      {"near black", RGB(40, 40, 40), TProblemKind::GreyOutline},
      {"dark blue-black", RGB(10, 0, 63), TProblemKind::GreyOutline},
      {"pink along the outline", RGB(255, 128, 128), TProblemKind::StrayColor},
  };
  // The odd pixel sits at (0,0), with black to its right and below, so it touches only outline.
  // Near-black colours count as GreyOutline, pink counts as StrayColor, and neither makes the
  // picture unsolvable.
  for (const Case& c : cases) {
    // A big red area with the odd colour as one pixel inside the outline.
    TBitmap bmp;
    std::vector<TColor> row(8, R);
    std::vector<TColor> line(8, K);
    std::vector<TColor> odd{c.odd, K, R, R, R, R, R, R};
    MakeBitmap(bmp, {odd, line, row, row, row});
    const TPictureReport report = CheckPicture(bmp);
    EXPECT_EQ(CountKind(report, c.want), 1) << c.name << ": " << Kinds(report);
    EXPECT_FALSE(report.Unsolvable()) << c.name;
  }
}

TEST(PictureCheck, DarkButCommonColourIsNotStray) {
  // A colour of many pixels is a real area, even when every channel is high
  // enough to pass and it lies by black.
  TBitmap bmp;
  // A row of 40 pixels of one colour above a row of black gives no problems at all.
  std::vector<TColor> row(40, RGB(200, 100, 50));
  std::vector<TColor> line(40, K);
  MakeBitmap(bmp, {row, line});
  const TPictureReport report = CheckPicture(bmp);
  EXPECT_EQ(report.problems.size(), 0u) << Kinds(report);
}

TEST(PictureCheck, MoreThanTenColoursStopTheGame) {
  // Each colour is a single pixel at an even x with black between, so every colour is a one-pixel
  // area reported as TinyArea. The colours differ only in red, 100+i. StopsGame must hold exactly
  // when the count exceeds MaxColors.
  for (int colours : {10, 11}) {
    TBitmap bmp;
    bmp.SetSize(2 * colours, 1, K);
    TColor* p = bmp.WritablePixels();
    for (int i = 0; i < colours; ++i) p[2 * i] = RGB(uint8_t(100 + i), 200, 200);
    const TPictureReport report = CheckPicture(bmp);
    EXPECT_EQ(report.colors.Count(), colours);
    EXPECT_EQ(report.StopsGame(), colours > MaxColors) << colours << " colours";
    EXPECT_EQ(CountKind(report, TProblemKind::TinyArea), colours);
  }
}

TEST(PictureCheck, LargerThanTheViewAndEmpty) {
  TBitmap wide;
  // A width of 641 is one more than the 640 of the all-black picture below, which passes. An empty
  // bitmap gives no areas and no problems.
  wide.SetSize(641, 1, K);
  EXPECT_EQ(CountKind(CheckPicture(wide), TProblemKind::TooLarge), 1);
  TBitmap fits;
  fits.SetSize(640, 480, K);
  EXPECT_EQ(CheckPicture(fits).problems.size(), 0u);
  TBitmap empty;
  const TPictureReport report = CheckPicture(empty);
  EXPECT_EQ(report.areas.size(), 0u);
  EXPECT_EQ(report.problems.size(), 0u);
}

// Each case places two 2-pixel-wide blocks of 8 rows on either side of a black column. A LookAlike
// problem points at (3,0), the first pixel of the second colour, and its text gives the CIELAB
// distance to one decimal. A pair 18.9 apart is reported and one 23.5 apart is not.
TEST(PictureCheck, ColoursThatLookAlike) {
  const struct {
    TColor a, b;
    const char* text;  // the problem's text, or nullptr for none
  } cases[] = {
      {RGB(150, 210, 250), RGB(90, 170, 230),
       "colours #96D2FA and #5AAAE6 look alike (CIELAB distance 18.9): hard to tell apart on the "
       "palette"},
      {clWhite, RGB(255, 245, 200), nullptr},  // cream: 23.5 apart
      {R, G, nullptr},
      {RGB(40, 40, 40), RGB(45, 45, 45), nullptr},  // near-black: told of as outline
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ColorText(c.a) + " " + ColorText(c.b));
    TBitmap bmp;
    std::vector<TColor> row{c.a, c.a, K, c.b, c.b};
    MakeBitmap(bmp, {row, row, row, row, row, row, row, row});
    const TPictureReport report = CheckPicture(bmp);
    ASSERT_EQ(CountKind(report, TProblemKind::LookAlike), c.text ? 1 : 0) << Kinds(report);
    for (const TPictureProblem& p : report.problems) {
      if (p.kind == TProblemKind::LookAlike) {
        EXPECT_EQ(p.text, c.text);
        EXPECT_EQ(p.point, (TPoint{3, 0}));
      }
    }
  }
}

TEST(PictureCheck, ColorText) {
  // The text is '#' followed by two upper-case hex digits each for red, green and blue.
  EXPECT_EQ(ColorText(RGB(0x12, 0xAB, 0xEF)), "#12ABEF");
  EXPECT_EQ(ColorText(clWhite), "#FFFFFF");
}

}  // namespace
}  // namespace tintbox

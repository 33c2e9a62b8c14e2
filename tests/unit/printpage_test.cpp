// The printed page: the blank one keeps the outlines only, and a picture is
// cut into runs of one colour for the paper.
#include "rules/printpage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/testbitmaps.h"

namespace tintbox {
namespace {

using testhelp::DrawRows;
using testhelp::Ink;
using testhelp::RowsOf;
using testhelp::Show;
using testhelp::TRows;

// Rows are compared as letters: only '#' cells stay, and every other letter, filled or '.', comes
// back as '.', so a picture without '#' comes back all '.'.
TEST(BlankPage, KeepsBlackAndWhitensEverythingElse) {
  struct Case {
    const char* What;
    TRows Picture, Want;
  } Cases[] = {
      {"areas filled and blank, an outline inside",
       {"#####", "#aa#.", "#b#c#", "#####"},
       {"#####", "#..#.", "#.#.#", "#####"}},
      {"no outline at all", {"ab", "k."}, {"..", ".."}},
      {"outlines only", {"#", "#"}, {"#", "#"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    TBitmap picture;
    DrawRows(picture, C.Picture);
    // A null page would make the row checks below meaningless, hence ASSERT rather than EXPECT.
    const auto page = BlankPage(picture);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(RowsOf(*page), C.Want) << "got" << Show(RowsOf(*page));
    // The picture itself is not touched.
    EXPECT_EQ(RowsOf(picture), C.Picture);
  }
}

// Only exact clBlack counts as outline: RGB(1, 0, 0) and RGB(0, 0, 1), one step off in a single
// channel, both come back white.
TEST(BlankPage, NearBlackIsNotAnOutline) {
  TBitmap picture;
  testhelp::MakeBitmap(picture, {{clBlack, RGB(1, 0, 0), RGB(0, 0, 1)}});
  const auto page = BlankPage(picture);
  EXPECT_EQ(page->PixelAt(0, 0), clBlack);
  EXPECT_EQ(page->PixelAt(1, 0), clWhite);
  EXPECT_EQ(page->PixelAt(2, 0), clWhite);
}

// Formats each run as "(x,y xlength letter)" so a failing comparison shows both lists readably.
std::string Str(const std::vector<TColorRun>& ARuns) {
  std::string s;
  for (const TColorRun& r : ARuns)
    s += "(" + std::to_string(r.X) + "," + std::to_string(r.Y) + " x" + std::to_string(r.Length) +
         " " + testhelp::LetterOf(r.Color) + ") ";
  return s;
}

// Runs go row by row, left to right; paper pixels make none and end a run, so "##a.aa" on white
// gives (0,0 x2 #), (2,0 x1 a), (4,0 x2 a), and the all-white row 1 gives nothing.
TEST(ColorRuns, RowByRowWithoutThePaper) {
  TBitmap picture;
  DrawRows(picture, {
                        "##a.aa",
                        "......",
                        "bb##bb",
                    });
  const std::vector<TColorRun> Want = {
      {0, 0, 2, Ink('#')}, {2, 0, 1, Ink('a')}, {4, 0, 2, Ink('a')},
      {0, 2, 2, Ink('b')}, {2, 2, 2, Ink('#')}, {4, 2, 2, Ink('b')},
  };
  const std::vector<TColorRun> Got = ColorRuns(picture, clWhite);
  EXPECT_EQ(Got, Want) << "got " << Str(Got) << "\nwant " << Str(Want);
  // With black as the paper, white has runs and black none.
  const std::vector<TColorRun> OnBlack = ColorRuns(picture, clBlack);
  const std::vector<TColorRun> WantOnBlack = {
      {2, 0, 1, Ink('a')}, {3, 0, 1, Ink('.')}, {4, 0, 2, Ink('a')},
      {0, 1, 6, Ink('.')}, {0, 2, 2, Ink('b')}, {4, 2, 2, Ink('b')},
  };
  EXPECT_EQ(OnBlack, WantOnBlack) << "got " << Str(OnBlack);
}

}  // namespace
}  // namespace tintbox

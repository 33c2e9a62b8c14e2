// The area walker: which spans a walk reports, what closes an area, and what
// the walker remembers between walks.
#include "picture/areawalk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "common/testbitmaps.h"

namespace tintbox {
namespace {

using testhelp::TRows;

// "y:from-to" of each span, in order, so that a failure shows them all.
std::vector<std::string> Sorted(std::vector<std::string> ASpans) {
  // Sorts a copy, so the comparison ignores the order the walker reports spans in; each Want list
  // is written already in this string order.
  std::sort(ASpans.begin(), ASpans.end());
  return ASpans;
}

// Ends are inclusive: SpanText(0, 0, 34) is "0:0-34", a run of 35 pixels.
std::string SpanText(int32_t AY, int32_t AFrom, int32_t ATo) {
  return std::to_string(AY) + ":" + std::to_string(AFrom) + "-" + std::to_string(ATo);
}

// Spells out a rectangle for a failure message, as Left,Top,Right,Bottom.
std::string RectText(const TRect& ARect) {
  return std::to_string(ARect.Left) + "," + std::to_string(ARect.Top) + "," +
         std::to_string(ARect.Right) + "," + std::to_string(ARect.Bottom);
}

// In the wide row the black pixel is at x = 35, so the run 0-34 crosses the first block's end and
// 36-39 lies past the black.
TEST(AreaWalker, ReportsEachRunOfTheAreaOnce) {
  // 'a' .. 'c' are colours: only black ('#') closes an area.
  const std::string wide = std::string(35, '.') + "#....";  // 40 pixels: the 32-pixel blocks
  // Bounds is exclusive on the right and bottom: the single span "0:0-34" gives {0, 0, 35, 1}. A
  // start on black or outside the picture reports no span and an empty rectangle.
  struct TCase {
    const char* Name;
    TRows Rows;
    TPoint Start;
    std::vector<std::string> Want;
    TRect Bounds;
  } cases[] = {
      {"one pixel walled in", {"###", "#.#", "###"}, {1, 1}, {"1:1-1"}, {1, 1, 2, 2}},
      {"a diagonal does not connect", {".#", "#."}, {0, 0}, {"0:0-0"}, {0, 0, 1, 1}},
      {"colours are inside, black ends the run", {"a.b#c"}, {1, 0}, {"0:0-2"}, {0, 0, 3, 1}},
      {"round a wall", {"...", "##.", "..."}, {0, 0}, {"0:0-2", "1:2-2", "2:0-2"}, {0, 0, 3, 3}},
      {"a U reached from one arm",
       {".#.", ".#.", "..."},
       {2, 0},
       {"0:0-0", "0:2-2", "1:0-0", "1:2-2", "2:0-2"},
       {0, 0, 3, 3}},
      {"a comb: teeth above and below the spine",
       {".#.#.", ".....", "#.#.#"},
       {4, 0},
       {"0:0-0", "0:2-2", "0:4-4", "1:0-4", "2:1-1", "2:3-3"},
       {0, 0, 5, 3}},
      {"the picture's edges close it", {"....", "...."}, {3, 1}, {"0:0-3", "1:0-3"}, {0, 0, 4, 2}},
      {"a long run from its left end", {wide}, {0, 0}, {"0:0-34"}, {0, 0, 35, 1}},
      {"a long run from its right end", {wide}, {34, 0}, {"0:0-34"}, {0, 0, 35, 1}},
      {"past the black of a long row", {wide}, {39, 0}, {"0:36-39"}, {36, 0, 40, 1}},
      {"start on black", {"...", ".#.", "..."}, {1, 1}, {}, {}},
      {"start left of the picture", {"..", ".."}, {-1, 0}, {}, {}},
      {"start right of the picture", {"..", ".."}, {2, 0}, {}, {}},
      {"start below the picture", {"..", ".."}, {0, 2}, {}, {}},
  };
  for (const TCase& c : cases) {
    TBitmap bitmap;
    testhelp::DrawRows(bitmap, c.Rows);
    std::vector<std::string> got;
    // The walk returns the bounding rectangle of every span it reported, with black as the only
    // border colour.
    const TRect bounds = VisitAreaSpans(
        bitmap.Pixels(), bitmap.Width(), bitmap.Height(), c.Start, clBlack,
        [&](int32_t y, int32_t from, int32_t to) { got.push_back(SpanText(y, from, to)); });
    EXPECT_EQ(Sorted(got), c.Want) << c.Name;
    EXPECT_EQ(bounds, c.Bounds) << c.Name << ": got " << RectText(bounds);
  }
}

TEST(AreaWalker, BorderAndSurfaceOfAnyColour) {
  TBitmap bitmap;
  testhelp::DrawRows(bitmap, {"a..a", "#.aa", "..a."});
  // The colour drawn for 'a', used as the border in the first walk and as the surface in the next
  // two.
  const TColor a = testhelp::Ink('a');
  TAreaWalker walker;
  std::vector<std::string> got;
  auto note = [&](int32_t y, int32_t from, int32_t to) { got.push_back(SpanText(y, from, to)); };

  // Up to 'a': black is inside like any other colour.
  walker.Reset(bitmap.Pixels(), bitmap.Width(), bitmap.Height());
  // From (1, 0) with 'a' as border: row 0 gives 1-2, row 1 gives 0-1 (its black counts as inside),
  // row 2 gives 0-1; the pixel at (3, 2) is cut off by the 'a' pixels.
  walker.VisitSpans(1, 0, a, note);
  EXPECT_EQ(Sorted(got), (std::vector<std::string>{"0:1-2", "1:0-1", "2:0-1"}));

  // The 'a' pixels joined to (2, 1), four-connected.
  got.clear();
  walker.Reset(bitmap.Pixels(), bitmap.Width(), bitmap.Height());
  // The walker is reset first because it remembers what the previous walk covered.
  walker.VisitSurfaceSpans(2, 1, a, note);
  EXPECT_EQ(Sorted(got), (std::vector<std::string>{"0:3-3", "1:2-3", "2:2-2"}));

  // Off the surface colour: nothing.
  got.clear();
  // No reset here: (1, 0) is not 'a', so nothing is reported whatever the walker remembers.
  walker.VisitSurfaceSpans(1, 0, a, note);
  EXPECT_TRUE(got.empty());
}

// An area walked once is not walked again until the walker forgets it; a
// walk from another area still goes.
TEST(AreaWalker, RemembersWhatItWalkedUntilItForgets) {
  TBitmap bitmap;
  testhelp::DrawRows(bitmap, {"..#..", "..#.."});
  TAreaWalker walker;
  walker.Reset(bitmap.Pixels(), bitmap.Width(), bitmap.Height());
  int spans = 0;
  auto count = [&](int32_t, int32_t, int32_t) { ++spans; };
  // The column of black splits the picture; the left area is one span in each of its two rows.
  walker.VisitSpans(0, 0, clBlack, count);
  EXPECT_EQ(spans, 2);
  EXPECT_TRUE(walker.Walked(1, 1));
  EXPECT_FALSE(walker.Walked(3, 0));
  // A start inside an area already walked reports nothing and returns an empty rectangle.
  EXPECT_EQ(walker.VisitSpans(1, 1, clBlack, count), TRect{});
  EXPECT_EQ(spans, 2);
  // The right area has not been walked yet, so its two spans are added.
  walker.VisitSpans(4, 1, clBlack, count);
  EXPECT_EQ(spans, 4);
  walker.Forget();
  EXPECT_FALSE(walker.Walked(1, 1));
  // After Forget, the left area can be walked again: two more spans.
  walker.VisitSpans(1, 1, clBlack, count);
  EXPECT_EQ(spans, 6);

  // A picture of another size starts with nothing walked.
  TBitmap other;
  testhelp::DrawRows(other, {"...", "...", "..."});
  walker.Reset(other.Pixels(), other.Width(), other.Height());
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 3; ++x) EXPECT_FALSE(walker.Walked(x, y)) << x << "," << y;
  // The whole 3x3 picture is one area, so its bounds cover it all.
  EXPECT_EQ(walker.VisitSpans(2, 2, clBlack, count), (TRect{0, 0, 3, 3}));
}

// On random pictures, the spans cover exactly the pixels a breadth-first
// search reaches, each once, and each span is the whole run of its row.
TEST(AreaWalker, SpansAreTheWholeRunsOfWhatASearchReaches) {
  // A fixed seed makes every round repeat identically, so a failing round number can be rerun.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    // Widths up to 70 let rows cross several 32-pixel blocks; heights stay small to keep each
    // round quick.
    const int32_t w = 1 + int32_t(random() % 70), h = 1 + int32_t(random() % 12);
    TBitmap bitmap;
    bitmap.SetSize(w, h, clWhite);
    TColor* p = bitmap.WritablePixels();
    // Between 20 and 59 percent of the pixels are black, so areas vary from open to finely split.
    const unsigned blackPercent = 20 + unsigned(random() % 40);
    for (int32_t i = 0; i < w * h; ++i) {
      const unsigned r = unsigned(random() % 100);
      // Non-black pixels mix white with a red, and both count as inside.
      p[i] = r < blackPercent ? clBlack : r % 3 ? clWhite : RGB(200, 10, 10);
    }
    const TPoint start{int32_t(random() % unsigned(w)), int32_t(random() % unsigned(h))};
    // Inside means within the picture and not black, the same rule the walker is given.
    auto inside = [&](int32_t x, int32_t y) {
      return x >= 0 && y >= 0 && x < w && y < h && p[size_t(y) * size_t(w) + size_t(x)] != clBlack;
    };

    // The reference answer: a four-connected breadth-first search marks each pixel reachable from
    // the start.
    std::vector<int> want(size_t(w) * size_t(h), 0);
    if (inside(start.X, start.Y)) {
      std::deque<TPoint> todo{start};
      want[size_t(start.Y) * size_t(w) + size_t(start.X)] = 1;
      while (!todo.empty()) {
        const TPoint q = todo.front();
        todo.pop_front();
        for (const TPoint n : {TPoint{q.X - 1, q.Y}, TPoint{q.X + 1, q.Y}, TPoint{q.X, q.Y - 1},
                               TPoint{q.X, q.Y + 1}}) {
          if (!inside(n.X, n.Y) || want[size_t(n.Y) * size_t(w) + size_t(n.X)]) continue;
          want[size_t(n.Y) * size_t(w) + size_t(n.X)] = 1;
          todo.push_back(n);
        }
      }
    }

    // Counts how often each pixel is covered, so a pixel reported twice shows as 2 and fails the
    // comparison.
    std::vector<int> got(want.size(), 0);
    bool whole = true;
    VisitAreaSpans(p, w, h, start, clBlack, [&](int32_t y, int32_t from, int32_t to) {
      for (int32_t x = from; x <= to; ++x) ++got[size_t(y) * size_t(w) + size_t(x)];
      // A span is a whole run only if the pixels just left and right of it are outside.
      whole = whole && !inside(from - 1, y) && !inside(to + 1, y);
    });
    ASSERT_EQ(got, want) << "round " << round << ", " << w << "x" << h;
    ASSERT_TRUE(whole) << "round " << round;
  }
}

}  // namespace
}  // namespace tintbox

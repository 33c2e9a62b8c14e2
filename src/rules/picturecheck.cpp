/*
 * Builds a TPictureReport for a bitmap by the same predicates the game and the importer use. It
 * scans the colours and labels the fill areas, then looks for each kind of problem in turn: size
 * and colour count, touching colours, unseeded areas, tiny areas, near-black and stray colours,
 * and look-alike pairs. Every problem goes through TProblemList, and its Summarise must run after
 * the last Add.
 */
#include "rules/picturecheck.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "picture/areas.h"
#include "rules/playable.h"

namespace tintbox {

// The thresholds of the warnings are the limits of rules/limits.h.

std::string PointText(TPoint APoint) {
  return std::to_string(APoint.X) + "," + std::to_string(APoint.Y);
}

namespace {

// Lists at most this many problems of one kind, then one line for the rest.
constexpr size_t MaxListed = 20;

// Counts every problem by kind but lists only the first MaxListed of each. With 25 NoSeed areas,
// 20 lines are listed and Summarise adds "... and 5 more of the kind above". The summary lines
// come after all problems, in the map's order of kinds.
class TProblemList {
 public:
  explicit TProblemList(std::vector<TPictureProblem>& AOut) : FOut(AOut) {}
  void Add(TProblemKind AKind, TPoint APoint, std::string AText) {
    const size_t seen = ++FCounts[AKind];
    if (seen <= MaxListed) FOut.push_back({AKind, APoint, std::move(AText)});
  }
  void Summarise() {
    for (const auto& [kind, count] : FCounts) {
      if (count > MaxListed) {
        FOut.push_back(
            {kind, TPoint{},
             "... and " + std::to_string(count - MaxListed) + " more of the kind above"});
      }
    }
  }

 private:
  std::vector<TPictureProblem>& FOut;
  std::map<TProblemKind, size_t> FCounts;
};

}  // namespace

std::string ColorText(TColor AColor) {
  // Seven characters and the terminator: "#" and two hex digits for each of the three channels.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(AColor), GetGValue(AColor),
                GetBValue(AColor));
  return text;
}

bool IsFatal(TProblemKind AKind) {
  return AKind == TProblemKind::TooManyColors || AKind == TProblemKind::TouchingColors;
}

// Only TooManyColors counts here; TouchingColors is also fatal by IsFatal, but Unsolvable reports
// it.
bool TPictureReport::StopsGame() const {
  return std::any_of(problems.begin(), problems.end(), [](const TPictureProblem& p) {
    return p.kind == TProblemKind::TooManyColors;
  });
}

bool TPictureReport::Unsolvable() const {
  return std::any_of(problems.begin(), problems.end(), [](const TPictureProblem& p) {
    return p.kind == TProblemKind::TouchingColors;
  });
}

TPictureReport CheckPicture(const TBitmap& ABitmap) {
  TPictureReport report;
  report.width = ABitmap.Width();
  report.height = ABitmap.Height();
  ScanPicture(ABitmap, report.colors);
  TProblemList problems(report.problems);

  const int32_t w = report.width, h = report.height;
  if (LargerThanView(w, h)) {
    // The point is the first pixel beyond the view, where the unseen part begins.
    problems.Add(TProblemKind::TooLarge, TPoint{ViewWidth, ViewHeight},
                 std::to_string(w) + "x" + std::to_string(h) + " is larger than " +
                     std::to_string(ViewWidth) + "x" + std::to_string(ViewHeight) +
                     ": only the top-left part can be seen and clicked");
  }
  if (TooManyColors(report.colors.Count())) {
    problems.Add(TProblemKind::TooManyColors, TPoint{},
                 std::to_string(report.colors.Count()) + " colours, more than " +
                     std::to_string(MaxColors) + ": the game refuses the picture");
  }
  // With no pixels there is nothing to walk, but the size and colour-count problems above are
  // still reported.
  if (w <= 0 || h <= 0) return report;

  const size_t stride = size_t(w);
  const TColor* pixels = ABitmap.Pixels();
  // Pixels lie row after row, w to a row; the callers below pass only points inside the picture.
  auto at = [&](int32_t x, int32_t y) { return pixels[size_t(y) * stride + size_t(x)]; };

  // Areas as a fill covers them; an area is mixed when it holds a colour
  // other than its first pixel's.
  const TAreaMap areas = LabelAreas(ABitmap);
  for (size_t k = 0; k < areas.Count(); ++k) {
    TPictureArea area;
    area.point = areas.First[k];
    area.color = at(area.point.X, area.point.Y);
    area.pixels = areas.Pixels[k];
    report.areas.push_back(area);
  }
  // Pixels with a negative label belong to no area and are skipped; any other pixel whose colour
  // differs from its area's first pixel makes that area mixed.
  for (size_t i = 0; i < areas.Label.size(); ++i) {
    if (areas.Label[i] < 0) continue;
    TPictureArea& area = report.areas[size_t(areas.Label[i])];
    if (pixels[i] != area.color) area.mixed = true;
  }

  // Different colours side by side: each pair of colours once, at the first
  // place found.
  std::map<std::pair<TColor, TColor>, TPoint> touching;
  // Each pixel is compared with its right and lower neighbour only, which meets every 4-connected
  // pair once. Going column by column, the first place kept for a pair is in its leftmost column.
  for (int32_t x = 0; x < w; ++x) {
    for (int32_t y = 0; y < h; ++y) {
      const TColor c = at(x, y);
      // Black never touches, by ColorsTouch, so its neighbours need not be read.
      if (c == clBlack) continue;
      const TPoint next[2] = {{x + 1, y}, {x, y + 1}};
      for (const TPoint& q : next) {
        if (q.X >= w || q.Y >= h) continue;
        const TColor d = at(q.X, q.Y);
        if (!ColorsTouch(c, d)) continue;
        // minmax makes (A,B) and (B,A) one key, and emplace keeps the first place found for it.
        touching.emplace(std::minmax(c, d), TPoint{x, y});
      }
    }
  }
  // In the map's order of colour pairs, not in the order the places were found.
  for (const auto& [pair, point] : touching) {
    problems.Add(TProblemKind::TouchingColors, point,
                 ColorText(pair.first) + " and " + ColorText(pair.second) +
                     " touch without black at " + PointText(point) +
                     ": the picture can never be solved");
  }

  // One byte per area, indexed like report.areas.
  const std::vector<uint8_t> seeded = SeededAreas(ABitmap, areas);
  for (size_t k = 0; k < areas.Count(); ++k) report.areas[k].seeded = seeded[k] != 0;
  for (const TPictureArea& area : report.areas) {
    if (!area.seeded) {
      problems.Add(TProblemKind::NoSeed, area.point,
                   "area at " + PointText(area.point) + " (" + ColorText(area.color) + ", " +
                       std::to_string(area.pixels) +
                       " pixels) has no seed point: it is never blanked nor tested");
    }
  }
  for (const TPictureArea& area : report.areas) {
    if (TinyArea(area.pixels)) {
      problems.Add(TProblemKind::TinyArea, area.point,
                   "area at " + PointText(area.point) + " (" + ColorText(area.color) +
                       ") has only " + std::to_string(area.pixels) + " pixels");
    }
  }

  const std::map<TColor, TColorUse> uses = ColorUses(ABitmap);
  // In the scan's list order; a colour missing from the use map is skipped. A near-black colour is
  // reported only as a grey outline, never as stray as well.
  for (const TPColors& entry : report.colors.colors) {
    const auto found = uses.find(entry.color);
    if (found == uses.end()) continue;
    const TColorUse& use = found->second;
    const std::string where =
        std::to_string(use.Pixels) + " pixels, first at " + PointText(use.First);
    if (NearBlack(entry.color)) {
      problems.Add(TProblemKind::GreyOutline, use.First,
                   "near-black colour " + ColorText(entry.color) + " (" + where +
                       "): grey outline pixels count as a colour");
    } else if (StrayColor(use)) {
      problems.Add(TProblemKind::StrayColor, use.First,
                   "colour " + ColorText(entry.color) + " (" + where +
                       ") lies only along outlines: anti-aliased outline?");
    }
  }

  // Colours a player could take for one another. Black needs no test: a
  // colour that is not near-black lies more than 22 from it.
  const std::vector<TPColors>& entries = report.colors.colors;
  // Each pair is tested once (j < i), and the problem is placed at the later entry's first pixel,
  // or at a default point when that colour has no use.
  for (size_t i = 0; i < entries.size(); ++i) {
    const TColor c = entries[i].color;
    if (NearBlack(c)) continue;
    const auto found = uses.find(c);
    const TPoint at = found == uses.end() ? TPoint{} : found->second.First;
    for (size_t j = 0; j < i; ++j) {
      const TColor d = entries[j].color;
      if (NearBlack(d) || !LookAlike(c, d)) continue;
      char distance[16];
      std::snprintf(distance, sizeof distance, "%.1f", double(LabDistance(c, d)));
      problems.Add(TProblemKind::LookAlike, at,
                   "colours " + ColorText(d) + " and " + ColorText(c) +
                       " look alike (CIELAB distance " + distance +
                       "): hard to tell apart on the palette");
    }
  }
  // Runs after every Add, so the counts are final and the count lines follow all listed problems.
  problems.Summarise();
  return report;
}

}  // namespace tintbox

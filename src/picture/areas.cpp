#include "picture/areas.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

#include "picture/areawalk.h"

namespace tintbox {

TAreaMap LabelAreas(const TBitmap& ABitmap) {
  TAreaMap map;
  const int32_t w = ABitmap.Width(), h = ABitmap.Height();
  if (w <= 0 || h <= 0) return map;
  map.Width = w;
  const size_t stride = size_t(w);
  const TColor* pixels = ABitmap.Pixels();
  map.Label.assign(stride * size_t(h), -1);
  TAreaWalker walker;
  walker.Reset(pixels, w, h);
  for (int32_t x = 0; x < w; ++x) {
    for (int32_t y = 0; y < h; ++y) {
      const size_t i = size_t(y) * stride + size_t(x);
      if (map.Label[i] >= 0 || pixels[i] == clBlack) continue;
      const int32_t id = int32_t(map.First.size());
      int64_t size = 0;
      walker.VisitSpans(x, y, clBlack, [&](int32_t ARow, int32_t AFrom, int32_t ATo) {
        int32_t* label = map.Label.data() + size_t(ARow) * stride;
        std::fill(label + AFrom, label + ATo + 1, id);
        size += ATo - AFrom + 1;
      });
      map.First.push_back({x, y});
      map.Pixels.push_back(size);
    }
  }
  return map;
}

std::map<TColor, TColorUse> ColorUses(const TBitmap& ABitmap) {
  std::map<TColor, TColorUse> uses;
  const int32_t w = ABitmap.Width(), h = ABitmap.Height();
  const TColor* pixels = ABitmap.Pixels();
  auto at = [&](int32_t x, int32_t y) { return pixels[size_t(y) * size_t(w) + size_t(x)]; };
  for (int32_t x = 0; x < w; ++x) {
    for (int32_t y = 0; y < h; ++y) {
      const TColor c = at(x, y);
      if (c == clBlack) continue;
      TColorUse& use = uses[c];
      if (use.Pixels++ == 0) use.First = {x, y};
      bool byBlack = false;
      for (int32_t dy = -1; dy <= 1 && !byBlack; ++dy) {
        for (int32_t dx = -1; dx <= 1 && !byBlack; ++dx) {
          const int32_t nx = x + dx, ny = y + dy;
          byBlack = nx >= 0 && ny >= 0 && nx < w && ny < h && at(nx, ny) == clBlack;
        }
      }
      use.NextToBlack += byBlack;
    }
  }
  return uses;
}

namespace {

// The runs of pixels that are not black of the areas asked for, each with its
// area, and each pixel's distance g to the nearest black pixel in its column
// (the edges above and below counting as black), in a byte: g stops at 255,
// which leaves every distance up to 255 exact. A run is a span of an area's
// walk: the whole run of the row. Made for a part of the picture (as a view
// shows it), the runs and g are the part's, its edges counting as black,
// while the areas are still walked whole (an area's pixels in the part may
// lie apart); the spans of the whole walks are kept apart for RunAt.
//
// The distance along a row is the lower envelope of the parabolas
// (x - x')^2 + g(x')^2 (Felzenszwalb and Huttenlocher's method); for a pixel
// of a run only the run's own pixels and the two black pixels (or edges) that
// end it can be nearest, so each run is measured on its own. A run's
// distances are at most min(largest g, distance from its middle to its
// ends)^2, its Bound:
// an area's furthest point lies in a run whose Bound is at least the furthest
// distance found so far, so runs are measured from the largest Bound down,
// and the rest never.
class TRunDistances {
 public:
  struct TRun {
    int32_t Left, Right, Row;  // Right inclusive
    uint64_t Bound = 0;
    int32_t Area = -1;  // in the order the areas were walked
  };

  explicit TRunDistances(const TBitmap& ABitmap)
      : TRunDistances(ABitmap, TRect{0, 0, ABitmap.Width(), ABitmap.Height()}) {}

  // AWithin lies inside the picture.
  TRunDistances(const TBitmap& ABitmap, const TRect& AWithin)
      : Within(AWithin), PictureH(ABitmap.Height()) {
    W = AWithin.Width();
    H = AWithin.Height();
    Whole = AWithin == TRect{0, 0, ABitmap.Width(), ABitmap.Height()};
    if (W <= 0 || H <= 0) return;
    const size_t stride = size_t(W), pitch = size_t(ABitmap.Width());
    const TColor* pixels = ABitmap.Pixels() + size_t(AWithin.Top) * pitch + size_t(AWithin.Left);
    // Every entry is written by the first pass.
    G.reset(new uint8_t[stride * size_t(H)]);
    // Down: g from above. Black is 0 in g, every other pixel at least 1.
    for (int32_t y = 0; y < H; ++y) {
      const TColor* __restrict row = pixels + size_t(y) * pitch;
      uint8_t* __restrict g = G.get() + size_t(y) * stride;
      if (y == 0) {
        for (size_t x = 0; x < stride; ++x) g[x] = row[x] != clBlack;
      } else {
        const uint8_t* __restrict above = g - stride;
        for (size_t x = 0; x < stride; ++x)
          g[x] = uint8_t(above[x] + uint8_t(above[x] != 255)) & uint8_t(0 - (row[x] != clBlack));
      }
    }
    // Up: g from below too (black stays 0).
    for (int32_t y = H - 1; y >= 0; --y) {
      uint8_t* __restrict g = G.get() + size_t(y) * stride;
      if (y + 1 == H) {
        for (size_t x = 0; x < stride; ++x) g[x] = std::min<uint8_t>(g[x], 1);
      } else {
        const uint8_t* __restrict below = g + stride;
        for (size_t x = 0; x < stride; ++x)
          g[x] = std::min<uint8_t>(g[x], below[x] + uint8_t(below[x] != 255));
      }
    }
    Walker.Reset(ABitmap.Pixels(), ABitmap.Width(), ABitmap.Height());
  }

  // Adds the runs of the area that holds APoint (a point of the picture),
  // unless it is black, outside or in an area added already; returns whether
  // it added them.
  bool AddArea(TPoint APoint) {
    if (W <= 0 || H <= 0) return false;
    const TRect walked = Walker.VisitSpans(
        APoint.X, APoint.Y, clBlack, [&](int32_t ARow, int32_t ALeft, int32_t ARight) {
          if (!Whole) Spans.push_back({ALeft, ARight, ARow, 0, Areas});
          // The span in the part, in the part's own pixels.
          if (ARow < Within.Top || ARow >= Within.Bottom) return;
          const int32_t left = std::max(ALeft, Within.Left) - Within.Left;
          const int32_t right = std::min(ARight, Within.Right - 1) - Within.Left;
          if (left > right) return;
          const int32_t row = ARow - Within.Top;
          const uint8_t* g = G.get() + size_t(row) * size_t(W);
          const uint8_t deepest = *std::max_element(g + left, g + right + 1);
          const uint64_t bound = std::min<uint64_t>(deepest, (right - left + 2) / 2);
          Runs.push_back({left, right, row, bound * bound, Areas});
        });
    if (walked.Width() <= 0) return false;
    ++Areas;
    return true;
  }

  // Every area of the picture.
  void AddAllAreas() {
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) AddArea({x, y});
  }

  // Orders the spans of the whole walks row by row, left to right, for
  // AreaAt.
  void IndexRows() {
    std::vector<TRun>& spans = Whole ? Runs : Spans;
    const int32_t h = Whole ? H : PictureH;
    RowStart.assign(size_t(h) + 1, 0);
    for (const TRun& run : spans) ++RowStart[size_t(run.Row) + 1];
    for (size_t y = 0; y < size_t(h); ++y) RowStart[y + 1] += RowStart[y];
    // By rows, then by x within a row: a row holds few runs.
    std::vector<TRun> byRow(spans.size());
    std::vector<size_t> next(RowStart.begin(), RowStart.end() - 1);
    for (const TRun& run : spans) byRow[next[size_t(run.Row)]++] = run;
    for (size_t y = 0; y < size_t(h); ++y) {
      const auto first = byRow.begin() + ptrdiff_t(RowStart[y]);
      const auto last = byRow.begin() + ptrdiff_t(RowStart[y + 1]);
      for (auto i = first; i != last; ++i)
        std::rotate(std::upper_bound(first, i, *i,
                                     [](const TRun& a, const TRun& b) { return a.Left < b.Left; }),
                    i, i + 1);
    }
    spans.swap(byRow);
  }

  // The area holding APoint (a point of the picture), or -1 on black,
  // outside or in an area not added. After IndexRows.
  int32_t AreaAt(TPoint APoint) const {
    const std::vector<TRun>& spans = Whole ? Runs : Spans;
    if (APoint.X < 0 || APoint.Y < 0 || APoint.Y + 1 >= int64_t(RowStart.size())) return -1;
    const auto first = spans.begin() + ptrdiff_t(RowStart[size_t(APoint.Y)]);
    const auto last = spans.begin() + ptrdiff_t(RowStart[size_t(APoint.Y) + 1]);
    const auto it =
        std::partition_point(first, last, [&](const TRun& r) { return r.Right < APoint.X; });
    return it != last && it->Left <= APoint.X ? it->Area : -1;
  }

  // Calls AEach(x, squared distance) for every pixel of run ARun.
  template <typename F>
  void Measure(size_t ARun, F&& AEach) {
    const TRun& run = Runs[ARun];
    Measure(ARun, run.Left, run.Right, AEach);
  }

  // The same for the pixels of run ARun whose own bound, min(g(x), distance
  // to the run's ends)^2, is at least AAtLeast. Only the sites within g of
  // them can be nearer than their own column.
  template <typename F>
  void MeasureFrom(size_t ARun, uint64_t AAtLeast, F&& AEach) {
    const TRun& run = Runs[ARun];
    const uint8_t* g = G.get() + size_t(run.Row) * size_t(W);
    int64_t from = -1, to = -1, reach = 0;
    for (int64_t x = run.Left; x <= run.Right; ++x) {
      const int64_t own = std::min<int64_t>(g[x], std::min(x - run.Left, run.Right - x) + 1);
      if (uint64_t(own * own) < AAtLeast) continue;
      if (from < 0) from = x;
      to = x;
      reach = std::max<int64_t>(reach, g[x]);
    }
    if (from < 0) return;
    const int64_t left = std::max<int64_t>(run.Left, from - reach);
    const int64_t right = std::min<int64_t>(run.Right, to + reach);
    Measure(ARun, int32_t(left), int32_t(right), [&](int32_t x, uint32_t d2) {
      if (x >= from && x <= to) AEach(x, d2);
    });
  }

  // Every pixel of ALeft .. ARight of run ARun, from the sites of those
  // pixels and, where the run ends there, the black pixel (or edge) beyond.
  // A site left out lies further from each pixel than that pixel's own g.
  template <typename F>
  void Measure(size_t ARun, int32_t ALeft, int32_t ARight, F&& AEach) {
    const TRun& run = Runs[ARun];
    const uint8_t* g = G.get() + size_t(run.Row) * size_t(W);
    // Sites 0 .. n + 1: the one left of ALeft, the pixels, the one right of
    // ARight; the outer two count only where the run ends.
    const int64_t n = int64_t(ARight) - ALeft + 1;
    F2.resize(size_t(n) + 2);
    V.resize(size_t(n) + 2);
    Z.resize(size_t(n) + 3);
    for (int64_t q = 1; q <= n; ++q) F2[size_t(q)] = int64_t(g[ALeft + q - 1]) * g[ALeft + q - 1];
    const bool leftEnd = ALeft == run.Left, rightEnd = ARight == run.Right;
    F2[0] = 0;
    F2[size_t(n) + 1] = 0;
    const int64_t q0 = leftEnd ? 0 : 1, q1 = rightEnd ? n + 1 : n;
    size_t k = 0;
    V[0] = q0;
    Z[0] = -std::numeric_limits<double>::infinity();
    Z[1] = std::numeric_limits<double>::infinity();
    for (int64_t q = q0 + 1; q <= q1; ++q) {
      // Where the parabola of q overtakes the one last on the envelope; the
      // ones it overtakes before they begin leave the envelope.
      auto meet = [&](int64_t p) {
        return (double(F2[size_t(q)] + q * q) - double(F2[size_t(p)] + p * p)) /
               double(2 * (q - p));
      };
      double s = meet(V[k]);
      while (s <= Z[k]) s = meet(V[--k]);  // Z[0] is -infinity: k stays >= 0
      ++k;
      V[k] = q;
      Z[k] = s;
      Z[k + 1] = std::numeric_limits<double>::infinity();
    }
    k = 0;
    for (int64_t q = 1; q <= n; ++q) {
      while (Z[k + 1] < double(q)) ++k;
      const int64_t dx = q - V[k];
      const int64_t d2 = dx * dx + F2[size_t(V[k])];
      AEach(int32_t(ALeft + q - 1),
            uint32_t(std::min<int64_t>(d2, std::numeric_limits<uint32_t>::max())));
    }
  }

  int32_t W = 0, H = 0;  // the part's size
  TRect Within;          // the part, in the picture
  bool Whole = true;     // the part is the whole picture
  int32_t PictureH = 0;
  std::unique_ptr<uint8_t[]> G;
  std::vector<TRun> Runs;
  int32_t Areas = 0;  // areas added

 private:
  std::vector<TRun> Spans;  // of the whole walks, where the part is not the whole picture
  std::vector<size_t> RowStart;
  TAreaWalker Walker;
  std::vector<int64_t> F2, V;
  std::vector<double> Z;
};

}  // namespace

std::vector<uint32_t> OutlineDistances2(const TBitmap& ABitmap) {
  TRunDistances runs(ABitmap);
  runs.AddAllAreas();
  std::vector<uint32_t> out(size_t(runs.W) * size_t(runs.H));  // 0 on black
  for (size_t r = 0; r < runs.Runs.size(); ++r) {
    uint32_t* row = out.data() + size_t(runs.Runs[r].Row) * size_t(runs.W);
    runs.Measure(r, [&](int32_t x, uint32_t d2) { row[x] = d2; });
  }
  return out;
}

std::vector<TAreaCentre> FurthestPoints(const TBitmap& ABitmap, const std::vector<TPoint>& APoints,
                                        uint32_t ARoomCap2) {
  return FurthestPoints(ABitmap, APoints, TRect{0, 0, ABitmap.Width(), ABitmap.Height()},
                        ARoomCap2);
}

std::vector<TAreaCentre> FurthestPoints(const TBitmap& ABitmap, const std::vector<TPoint>& APoints,
                                        const TRect& AWithin, uint32_t ARoomCap2) {
  std::vector<TAreaCentre> out(APoints.size());
  const TRect within{std::max(AWithin.Left, 0), std::max(AWithin.Top, 0),
                     std::min(AWithin.Right, ABitmap.Width()),
                     std::min(AWithin.Bottom, ABitmap.Height())};
  if (APoints.empty() || within.Width() <= 0 || within.Height() <= 0) return out;
  TRunDistances runs(ABitmap, within);
  // The areas asked for, numbered in the order of the first point in each;
  // an area is walked when its first point comes.
  for (const TPoint& p : APoints) runs.AddArea(p);
  runs.IndexRows();
  const size_t n = size_t(runs.Areas);
  for (size_t i = 0; i < APoints.size(); ++i) out[i].Area = runs.AreaAt(APoints[i]);
  // Each area's run of the largest bound is measured first (of equal ones the
  // first row by row); after it only the runs whose bound reaches the furthest
  // distance found so far, and none once that reaches the cap.
  std::vector<size_t> first(n, SIZE_MAX);
  for (size_t r = 0; r < runs.Runs.size(); ++r) {
    size_t& f = first[size_t(runs.Runs[r].Area)];
    if (f == SIZE_MAX || runs.Runs[r].Bound > runs.Runs[f].Bound) f = r;
  }
  std::vector<uint32_t> best(n, 0);
  std::vector<std::vector<TPoint>> furthest(n);
  auto measure = [&](size_t ARun, int32_t AArea) {
    uint32_t& b = best[size_t(AArea)];
    std::vector<TPoint>& points = furthest[size_t(AArea)];
    const int32_t row = runs.Runs[ARun].Row;
    runs.MeasureFrom(ARun, b, [&](int32_t x, uint32_t d2) {
      if (d2 < b) return;
      if (d2 > b) b = d2, points.clear();
      points.push_back({x, row});
    });
  };
  for (size_t a = 0; a < n; ++a)
    if (first[a] != SIZE_MAX) measure(first[a], int32_t(a));
  // The runs that may still hold a point further out, from the largest bound
  // down, so that the furthest distance grows quickly and ends the rest.
  std::vector<size_t> rest;
  for (size_t r = 0; r < runs.Runs.size(); ++r) {
    const int32_t area = runs.Runs[r].Area;
    if (r != first[size_t(area)] && best[size_t(area)] < ARoomCap2 &&
        runs.Runs[r].Bound >= best[size_t(area)])
      rest.push_back(r);
  }
  std::sort(rest.begin(), rest.end(),
            [&](size_t a, size_t b) { return runs.Runs[a].Bound > runs.Runs[b].Bound; });
  for (size_t r : rest) {
    const int32_t area = runs.Runs[r].Area;
    const uint32_t b = best[size_t(area)];
    if (b < ARoomCap2 && runs.Runs[r].Bound >= b) measure(r, area);
  }
  // Of the furthest points, the one nearest to their mean; then the first
  // row by row. An area with no pixel in the part has none.
  std::vector<TAreaCentre> centres(n);
  for (size_t a = 0; a < n; ++a) {
    const std::vector<TPoint>& points = furthest[a];
    if (points.empty()) continue;
    double mx = 0, my = 0;
    for (const TPoint& p : points) mx += p.X, my += p.Y;
    mx /= double(points.size());
    my /= double(points.size());
    TAreaCentre& c = centres[a];
    c.Area = int32_t(a);
    c.Room2 = best[a];
    double nearest = std::numeric_limits<double>::infinity();
    for (const TPoint& p : points) {
      const double off = (p.X - mx) * (p.X - mx) + (p.Y - my) * (p.Y - my);
      if (off < nearest || (off == nearest && (p.Y < c.At.Y || (p.Y == c.At.Y && p.X < c.At.X))))
        nearest = off, c.At = p;
    }
    c.At.X += within.Left;
    c.At.Y += within.Top;
  }
  for (TAreaCentre& c : out)
    if (c.Area >= 0) c = centres[size_t(c.Area)];
  return out;
}

}  // namespace tintbox

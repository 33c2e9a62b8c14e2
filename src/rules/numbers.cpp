#include "rules/numbers.h"

#include <algorithm>
#include <cmath>

#include "picture/areas.h"

namespace tintbox {

namespace {

// The keys of the palette buttons, first to tenth.
constexpr char PaletteDigits[MaxColors + 1] = "1234567890";

}  // namespace

char PaletteDigit(int32_t AIndex) {
  if (AIndex < 0 || AIndex >= MaxColors) return 0;
  return PaletteDigits[AIndex];
}

int32_t PaletteIndexOfDigit(char ADigit) {
  for (int32_t k = 0; k < MaxColors; ++k)
    if (PaletteDigits[k] == ADigit) return k;
  return -1;
}

double NumberHalo(double AHeight) {
  return std::max(1.0, AHeight / 12);
}

namespace {

double Linear(uint8_t AChannel) {
  const double c = AChannel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Half the diagonal of a digit's box of AHeight with its edge round it.
double ReachOf(double AHeight) {
  const double edge = 2 * NumberHalo(AHeight);
  return std::hypot(NumberAspect * AHeight + edge, AHeight + edge) / 2;
}

// A digit AHeight screen pixels high, in pixels of which AZoom screen
// pixels make one.
TNumberMark Mark(double X, double Y, double AHeight, char ADigit, TColor ABackground,
                 double AZoom = 1) {
  TNumberMark mark;
  mark.X = X;
  mark.Y = Y;
  mark.Height = AHeight / AZoom;
  mark.Width = NumberAspect * AHeight / AZoom;
  mark.Halo = NumberHalo(AHeight) / AZoom;
  mark.Digit = ADigit;
  NumberInk(ABackground, mark.Ink, mark.Edge);
  return mark;
}

}  // namespace

void NumberInk(TColor ABackground, TColor& AInk, TColor& AEdge) {
  const double L = 0.2126 * Linear(GetRValue(ABackground)) +
                   0.7152 * Linear(GetGValue(ABackground)) +
                   0.0722 * Linear(GetBValue(ABackground));
  // Contrast ratios (L + 0.05) / 0.05 against black, 1.05 / (L + 0.05)
  // against white: black wins from L = 0.179 up.
  const bool dark = (L + 0.05) * (L + 0.05) >= 1.05 * 0.05;
  AInk = dark ? clBlack : clWhite;
  AEdge = dark ? clWhite : clBlack;
}

TNumberMark ButtonNumber(int32_t AIndex, TColor AColor, int32_t ASide) {
  return Mark(ASide / 2.0, ASide / 2.0, ButtonNumberHeight, PaletteDigit(AIndex), AColor);
}

int32_t NumberHeightFor(double ARoom) {
  // A pixel to spare: the smoothing of the digit's outline touches pixels
  // whose centres lie up to a pixel beyond it.
  for (int32_t h = NumberMaxHeight; h >= NumberMinHeight; --h)
    if (ReachOf(h) <= ARoom - 1) return h;
  return 0;
}

std::vector<TNumberMark> PlaceNumbers(const TBitmap& APicture, const TColorsList& AList) {
  return PlaceNumbers(APicture, AList, TRect{0, 0, APicture.Width(), APicture.Height()}, 1);
}

std::vector<TNumberMark> PlaceNumbers(const TBitmap& APicture, const TColorsList& AList,
                                      const TRect& AVisible, double AZoom) {
  if (!(AZoom >= 1) || AVisible.Width() <= 0 || AVisible.Height() <= 0) return {};
  // The seed points the completion test would find wrong, with their entries.
  struct TWrong {
    TPoint At;
    int32_t Entry;
  };
  std::vector<TWrong> wrong;
  AList.ForEachWrongSeed([&](int32_t x, int32_t y) { return APicture.PixelAt(x, y); },
                         [&](TPoint APoint, int32_t AEntry) {
                           wrong.push_back({APoint, AEntry});
                           return true;
                         });
  if (wrong.empty()) return {};

  std::vector<TPoint> points;
  for (const TWrong& s : wrong) points.push_back(s.At);
  // Room beyond what the largest digit needs changes nothing; in the
  // picture's pixels, a zoomed view needs less.
  const double full = (ReachOf(NumberMaxHeight) + 1) / AZoom;
  const std::vector<TAreaCentre> centres =
      FurthestPoints(APicture, points, AVisible, uint32_t(std::ceil(full * full)));
  // Each area once, with the first wrong entry found in it.
  std::vector<uint8_t> done;
  std::vector<TNumberMark> marks;
  for (size_t i = 0; i < wrong.size(); ++i) {
    const TAreaCentre& c = centres[i];
    if (c.Area < 0 || !PaletteDigit(wrong[i].Entry)) continue;  // on black; past the tenth
    if (done.size() <= size_t(c.Area)) done.resize(size_t(c.Area) + 1);
    if (done[size_t(c.Area)]) continue;
    done[size_t(c.Area)] = 1;
    const int32_t h = NumberHeightFor(std::sqrt(double(c.Room2)) * AZoom);
    if (h == 0) continue;
    marks.push_back(Mark(c.At.X + 0.5, c.At.Y + 0.5, h, PaletteDigit(wrong[i].Entry),
                         APicture.PixelAt(c.At.X, c.At.Y), AZoom));
  }
  return marks;
}

}  // namespace tintbox

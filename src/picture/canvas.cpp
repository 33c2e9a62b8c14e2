#include "picture/canvas.h"

#include <algorithm>

#include "picture/areawalk.h"

namespace tintbox {

namespace {

// Kept between fills so that a click does not allocate.
TAreaWalker& FillWalker() {
  thread_local TAreaWalker walker;
  return walker;
}

// The fill is a walk of the area whose every span is painted with the brush.
// AChanged says whether a pixel is known to take another colour already (the
// start's); until one is, each span is compared with the brush first.
template <typename TBlocks, bool Surface>
[[gnu::always_inline]] inline TFillReport WalkAndPaint(TAreaWalker& AWalker, TColor* APixels,
                                                       int32_t AWidth, int32_t AX, int32_t AY,
                                                       TColor AColor, TColor ABrush,
                                                       bool AChanged) {
  bool changed = AChanged;
  auto paint = [&](int32_t y, int32_t xFrom, int32_t xTo) {
    TColor* row = APixels + size_t(y) * size_t(AWidth);
    if (!changed) {
      TColor differ = 0;
      for (int32_t x = xFrom; x <= xTo; ++x) differ |= row[x] ^ ABrush;
      changed = differ != 0;
    }
    TColor* p = row + xFrom;
    const int32_t n = xTo - xFrom + 1;
#pragma GCC unroll 4
    for (int32_t i = 0; i < n; ++i) p[i] = ABrush;
  };
  const TRect painted = AWalker.template Walk<TBlocks, Surface>(AX, AY, AColor, paint);
  return TFillReport{painted, changed};
}

template <bool Surface>
TFillReport BaseFill(TAreaWalker& AWalker, TColor* APixels, int32_t AWidth, int32_t AX, int32_t AY,
                     TColor AColor, TColor ABrush, bool AChanged) {
  return WalkAndPaint<TBaseBlocks, Surface>(AWalker, APixels, AWidth, AX, AY, AColor, ABrush,
                                            AChanged);
}

#if defined(TINTBOX_AVX2)
template <bool Surface>
TINTBOX_AVX2 TFillReport Avx2Fill(TAreaWalker& AWalker, TColor* APixels, int32_t AWidth, int32_t AX,
                                  int32_t AY, TColor AColor, TColor ABrush, bool AChanged) {
  return WalkAndPaint<TAvx2Blocks, Surface>(AWalker, APixels, AWidth, AX, AY, AColor, ABrush,
                                            AChanged);
}

bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}
#endif

bool FillAvx2Enabled = true;

template <bool Surface>
TFillReport Fill(TColor* APixels, int32_t AWidth, int32_t AHeight, int32_t AX, int32_t AY,
                 TColor AColor, TColor ABrush) {
  TAreaWalker& walker = FillWalker();
  walker.Reset(APixels, AWidth, AHeight);
  const bool changed = APixels[size_t(AY) * size_t(AWidth) + size_t(AX)] != ABrush;
  TFillReport report;
#if defined(TINTBOX_AVX2)
  if (FillAvx2Enabled && HasAvx2())
    report = Avx2Fill<Surface>(walker, APixels, AWidth, AX, AY, AColor, ABrush, changed);
  else
#endif
    report = BaseFill<Surface>(walker, APixels, AWidth, AX, AY, AColor, ABrush, changed);
  walker.Forget();
  return report;
}

}  // namespace

bool SetFillAvx2(bool AEnabled) {
  const bool previous = FillAvx2Enabled;
  FillAvx2Enabled = AEnabled;
  return previous;
}

TFillReport TCanvas::FloodFill(int32_t X, int32_t Y, TColor AColor, TFillStyle AFillStyle) {
  // A drawing operation owns its pixels: a shared store is copied first.
  TColor* pixels = FBitmap.WritablePixels();
  const int32_t w = FBitmap.Width(), h = FBitmap.Height();
  const TColor start = FBitmap.PixelAt(X, Y);
  const bool border = AFillStyle == fsBorder;
  TFillReport report;
  if (start != NoPixel && (border ? start != AColor : start == AColor)) {
    // Only the colour part of the brush is painted: the store keeps 0x00BBGGRR
    // pixels, and 0xFFFFFFFF must never read back from inside the picture.
    const TColor brush = Brush.Color() & 0x00FFFFFFu;
    report = border ? Fill<false>(pixels, w, h, X, Y, AColor, brush)
                    : Fill<true>(pixels, w, h, X, Y, AColor, brush);
  }
  FBitmap.Changed(report.Painted);
  return report;
}

}  // namespace tintbox

// One walk over an area of a picture: the pixels reachable from a start by
// steps to the four horizontal and vertical neighbours without entering a
// pixel outside the area. Outside are, for a boundary walk, the pixels of the
// border colour, and for a surface walk the pixels of any colour but the
// surface colour. The fill, the labelling of areas, the numbers' runs and the
// picture generator all walk areas through it.
//
// The area comes to the visitor as spans: a row and the run XFrom .. XTo
// (inclusive) of its pixels in that row. Each pixel of the area lies in
// exactly one span, and a span is the whole run of the row: the pixels just
// beyond its ends are outside the area or beyond the picture. The visitor may
// write the pixels of the span it is given (the fill does); whether a pixel
// has been walked is kept apart from its colour.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "picture/color.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace tintbox {

// Eight pixels at a time: a bit per pixel that is outside by its colour
// (boundary walk: has the border colour; surface walk: lacks the surface
// colour). Plain C++, SSE2 (every x86-64) and AVX2 (for callers compiled for
// it, chosen at run time where the processor has it).
struct TScalarBlocks {
  template <bool Surface>
  static uint32_t Outside8(const TColor* APixels, TColor AColor) {
    uint32_t out = 0;
    for (int i = 0; i < 8; ++i) out |= uint32_t((APixels[i] == AColor) != Surface) << i;
    return out;
  }
  // Whether any of 32 pixels is outside.
  template <bool Surface>
  static bool Any32(const TColor* APixels, TColor AColor) {
    uint32_t out = 0;
    for (int i = 0; i < 32; i += 8) out |= Outside8<Surface>(APixels + i, AColor);
    return out != 0;
  }
};

#if defined(__SSE2__)
struct TSse2Blocks {
  template <bool Surface>
  static uint32_t Outside8(const TColor* APixels, TColor AColor) {
    const __m128i color = _mm_set1_epi32(int(AColor));
    const __m128i* p = reinterpret_cast<const __m128i*>(APixels);
    const uint32_t same =
        uint32_t(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(p), color)))) |
        uint32_t(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(_mm_loadu_si128(p + 1), color))))
            << 4;
    return Surface ? ~same & 0xFF : same;
  }
  template <bool Surface>
  static bool Any32(const TColor* APixels, TColor AColor) {
    const __m128i color = _mm_set1_epi32(int(AColor));
    const __m128i* p = reinterpret_cast<const __m128i*>(APixels);
    __m128i same = _mm_cmpeq_epi32(_mm_loadu_si128(p), color);
    for (int i = 1; i < 8; ++i)
      same = Surface ? _mm_and_si128(same, _mm_cmpeq_epi32(_mm_loadu_si128(p + i), color))
                     : _mm_or_si128(same, _mm_cmpeq_epi32(_mm_loadu_si128(p + i), color));
    const int mask = _mm_movemask_epi8(same);
    return Surface ? mask != 0xFFFF : mask != 0;
  }
};
using TBaseBlocks = TSse2Blocks;
#else
using TBaseBlocks = TScalarBlocks;
#endif

#if defined(__x86_64__) || defined(__i386__)
#define TINTBOX_AVX2 __attribute__((target("avx2")))
struct TAvx2Blocks {
  template <bool Surface>
  TINTBOX_AVX2 static uint32_t Outside8(const TColor* APixels, TColor AColor) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(APixels));
    const uint32_t same = uint32_t(_mm256_movemask_ps(
        _mm256_castsi256_ps(_mm256_cmpeq_epi32(v, _mm256_set1_epi32(int(AColor))))));
    return Surface ? ~same & 0xFF : same;
  }
  template <bool Surface>
  TINTBOX_AVX2 static bool Any32(const TColor* APixels, TColor AColor) {
    const __m256i color = _mm256_set1_epi32(int(AColor));
    const __m256i* p = reinterpret_cast<const __m256i*>(APixels);
    __m256i same = _mm256_cmpeq_epi32(_mm256_loadu_si256(p), color);
    for (int i = 1; i < 4; ++i)
      same = Surface ? _mm256_and_si256(same, _mm256_cmpeq_epi32(_mm256_loadu_si256(p + i), color))
                     : _mm256_or_si256(same, _mm256_cmpeq_epi32(_mm256_loadu_si256(p + i), color));
    const uint32_t mask = uint32_t(_mm256_movemask_epi8(same));
    return Surface ? mask != 0xFFFFFFFFu : mask != 0;
  }
};
#endif

// Walks areas of one picture. The walker remembers the pixels walked since
// Reset, so a second walk from a pixel of an area already walked visits
// nothing; that lets a caller walk every area of a picture once. Its memory is
// kept from one Reset to the next, so walks on pictures of one size allocate
// only as far as an area needs a longer list of rows to explore.
class TAreaWalker {
 public:
  // The picture to walk: AWidth x AHeight pixels, row by row from APixels;
  // nothing walked yet.
  void Reset(const TColor* APixels, int32_t AWidth, int32_t AHeight);

  // Whether a walk since Reset has been over (AX, AY), which lies in the picture.
  bool Walked(int32_t AX, int32_t AY) const {
    return (FWalked[size_t(AY) * FStride + size_t(AX >> 3)] >> (AX & 7)) & 1;
  }

  // Walks the area that holds (AX, AY), the border colour ABorder closing it,
  // and calls AVisit(y, xFrom, xTo) for each of its spans; returns the
  // rectangle of the spans (empty when there are none). Nothing is visited
  // when the start lies outside the picture, on the border colour, or on a
  // pixel walked already.
  template <typename TVisit>
  TRect VisitSpans(int32_t AX, int32_t AY, TColor ABorder, TVisit&& AVisit) {
    return Walk<TBaseBlocks, false>(AX, AY, ABorder, AVisit);
  }

  // The same for a surface walk: the area of pixels of ASurface holding (AX, AY).
  template <typename TVisit>
  TRect VisitSurfaceSpans(int32_t AX, int32_t AY, TColor ASurface, TVisit&& AVisit) {
    return Walk<TBaseBlocks, true>(AX, AY, ASurface, AVisit);
  }

  // The walk itself, with the blocks of eight pixels of TBlocks (a caller
  // compiled for AVX2 passes TAvx2Blocks).
  template <typename TBlocks, bool Surface, typename TVisit>
  [[gnu::always_inline]] inline TRect Walk(int32_t AX, int32_t AY, TColor AColor, TVisit& AVisit);

  // Clears what the walks since Reset have walked, for a walk from the same
  // pixels again; costs as much as the rows walked.
  void Forget();

 private:
  // A span [XLeft, XRight] of row Y - DY walked already, whose neighbours on
  // row Y are still to be explored.
  struct TTodo {
    int32_t Y;
    int32_t XLeft;
    int32_t XRight;
    int32_t DY;
  };

  template <typename TBlocks, bool Surface>
  struct TRow;

  void Mark(int32_t AY, int32_t AFrom, int32_t ATo) {
    uint8_t* row = FWalked.data() + size_t(AY) * FStride;
    const int32_t b0 = AFrom >> 3, b1 = ATo >> 3;
    const uint8_t first = uint8_t(0xFFu << (AFrom & 7)), last = uint8_t(0xFFu >> (7 - (ATo & 7)));
    if (b0 == b1) {
      row[b0] |= uint8_t(first & last);
    } else {
      row[b0] |= first;
      // Eight bytes at a time: a row's bits are short, and a call to memset
      // for each span costs more than the stores.
      int32_t b = b0 + 1;
      for (const uint64_t all = ~uint64_t(0); b + 8 <= b1; b += 8) std::memcpy(row + b, &all, 8);
      for (; b < b1; ++b) row[b] = 0xFF;
      row[b1] |= last;
    }
    if (AFrom < FRowFirst[size_t(AY)]) FRowFirst[size_t(AY)] = AFrom;
    if (ATo > FRowLast[size_t(AY)]) FRowLast[size_t(AY)] = ATo;
  }

  const TColor* FPixels = nullptr;
  int32_t FWidth = 0, FHeight = 0;
  size_t FStride = 0;              // bytes of walked bits a row
  std::vector<uint8_t> FWalked;    // bit x % 8 of byte x / 8 of each row
  std::vector<int32_t> FRowFirst;  // leftmost walked x of each row, INT32_MAX if none
  std::vector<int32_t> FRowLast;   // rightmost walked x of each row
  std::vector<TTodo> FTodo;
  bool FAnyWalked = false;  // bits may be set (also after a walk cut short)
};

// One row of a walk: which of its pixels are inside the area and not walked
// yet, and how far such a run reaches.
template <typename TBlocks, bool Surface>
struct TAreaWalker::TRow {
  const TColor* Pixels;
  const uint8_t* Walked;
  int32_t Width;
  TColor Color;  // the border or the surface colour

  [[gnu::always_inline]] bool Inside(int32_t x) const {
    if ((Walked[x >> 3] >> (x & 7)) & 1) return false;
    return (Pixels[x] == Color) == Surface;
  }

  // The first x from AX on that is not inside (or Width). Whole 64-, 32- and
  // 8-pixel blocks are tested at once; the larger tests only say whether the
  // run ends in the block, the 8-pixel blocks find where.
  [[gnu::always_inline]] int32_t RunRight(int32_t AX) const {
    int32_t x = AX;
    while ((x & 7) != 0 && x < Width && Inside(x)) ++x;
    if ((x & 7) != 0) return x;
    for (; x + 64 <= Width; x += 64) {
      uint64_t walked;
      std::memcpy(&walked, Walked + (x >> 3), 8);
      if (walked || TBlocks::template Any32<Surface>(Pixels + x, Color) ||
          TBlocks::template Any32<Surface>(Pixels + x + 32, Color))
        break;
    }
    for (; x + 32 <= Width; x += 32) {
      uint32_t walked;
      std::memcpy(&walked, Walked + (x >> 3), 4);
      if (walked || TBlocks::template Any32<Surface>(Pixels + x, Color)) break;
    }
    for (; x + 8 <= Width; x += 8) {
      const uint32_t out = TBlocks::template Outside8<Surface>(Pixels + x, Color) | Walked[x >> 3];
      if (out) return x + __builtin_ctz(out);
    }
    while (x < Width && Inside(x)) ++x;
    return x;
  }

  // The last x from AX down that is not inside (or -1).
  [[gnu::always_inline]] int32_t RunLeft(int32_t AX) const {
    int32_t x = AX;
    while (((x + 1) & 7) != 0 && x >= 0 && Inside(x)) --x;
    if (((x + 1) & 7) != 0) return x;
    for (; x >= 7; x -= 8) {
      const int32_t block = x - 7;
      const uint32_t out =
          TBlocks::template Outside8<Surface>(Pixels + block, Color) | Walked[block >> 3];
      if (out) return block + (31 - __builtin_clz(out));
    }
    while (x >= 0 && Inside(x)) --x;
    return x;
  }
};

// Scan-line walk on an explicit list of spans to explore: each one explores a
// row under (or over) a span walked before, reports the runs of inside pixels
// it meets, and passes them on onward (and backward where a run reaches past
// the span it came from). No recursion, so the depth of the call stack does
// not depend on the shape of the area.
template <typename TBlocks, bool Surface, typename TVisit>
[[gnu::always_inline]] inline TRect TAreaWalker::Walk(int32_t AX, int32_t AY, TColor AColor,
                                                      TVisit& AVisit) {
  TRect bounds{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  if (uint32_t(AX) >= uint32_t(FWidth) || uint32_t(AY) >= uint32_t(FHeight)) return TRect{};
  if (Walked(AX, AY) || (FPixels[size_t(AY) * size_t(FWidth) + size_t(AX)] == AColor) != Surface)
    return TRect{};
  FAnyWalked = true;
  FTodo.clear();
  auto push = [&](int32_t y, int32_t xl, int32_t xr, int32_t dy) {
    const int32_t ny = y + dy;
    if (ny >= 0 && ny < FHeight) FTodo.push_back(TTodo{ny, xl, xr, dy});
  };
  auto span = [&](int32_t y, int32_t xl, int32_t xr) {
    Mark(y, xl, xr);
    bounds.Left = std::min(bounds.Left, xl);
    bounds.Right = std::max(bounds.Right, xr + 1);
    bounds.Top = std::min(bounds.Top, y);
    bounds.Bottom = std::max(bounds.Bottom, y + 1);
    AVisit(y, xl, xr);
  };

  push(AY, AX, AX, 1);       // row below the start, once the start's row is done
  push(AY + 1, AX, AX, -1);  // the start's row itself, taken first
  while (!FTodo.empty()) {
    const TTodo s = FTodo.back();
    FTodo.pop_back();
    const TRow<TBlocks, Surface> row{FPixels + size_t(s.Y) * size_t(FWidth),
                                     FWalked.data() + size_t(s.Y) * FStride, FWidth, AColor};
    const int32_t x1 = s.XLeft, x2 = s.XRight, dy = s.DY;

    // The run through x1, leftward first.
    int32_t x = row.RunLeft(x1);
    int32_t left;
    if (x < x1) {
      left = x + 1;
      if (left < x1) push(s.Y, left, x1 - 1, -dy);  // reaches past the span's left end
      x = x1 + 1;
    } else {
      // x1 itself is not inside: look for the next inside pixel under the span.
      ++x;
      while (x <= x2 && !row.Inside(x)) ++x;
      if (x > x2) continue;
      left = x;
    }
    for (;;) {
      x = row.RunRight(x);
      span(s.Y, left, x - 1);
      push(s.Y, left, x - 1, dy);
      if (x > x2 + 1) push(s.Y, x2 + 1, x - 1, -dy);  // reaches past the right end
      ++x;                                            // x is not inside
      while (x <= x2 && !row.Inside(x)) ++x;
      if (x > x2) break;
      left = x;
    }
  }
  // A rare maze-like area can need a long list; do not keep that memory.
  if (FTodo.capacity() > (size_t(1) << 20)) std::vector<TTodo>().swap(FTodo);
  return bounds;
}

// Walks the area of APixels (AWidth x AHeight, row by row) that holds AStart,
// up to the border colour ABorder, with a walker of its own; see
// TAreaWalker::VisitSpans.
template <typename TVisit>
TRect VisitAreaSpans(const TColor* APixels, int32_t AWidth, int32_t AHeight, TPoint AStart,
                     TColor ABorder, TVisit&& AVisit) {
  TAreaWalker walker;
  walker.Reset(APixels, AWidth, AHeight);
  return walker.VisitSpans(AStart.X, AStart.Y, ABorder, AVisit);
}

}  // namespace tintbox

// The rules a playable picture is held to, one small predicate each. The
// picture checker reports where a picture breaks them, the importer's clean-up
// repairs what they find, and the game refuses a picture by them.
#pragma once

#include <cstdint>
#include <vector>

#include "picture/areas.h"
#include "picture/bitmap.h"
#include "picture/color.h"
#include "rules/limits.h"

namespace tintbox {

// More palette colours than the game takes: it refuses the picture.
constexpr bool TooManyColors(int64_t AColors) {
  return AColors > MaxColors;
}

// Larger than the part of the window that shows it: the rest cannot be seen
// nor clicked.
constexpr bool LargerThanView(int32_t AWidth, int32_t AHeight) {
  return AWidth > ViewWidth || AHeight > ViewHeight;
}

// Two neighbouring pixels of different colours with no black between them:
// one fill covers both, so the area can never hold both colours again.
constexpr bool ColorsTouch(TColor A, TColor B) {
  return A != B && A != clBlack && B != clBlack;
}

// An area of fewer than AMinPixels pixels: too small to click comfortably.
constexpr bool TinyArea(int64_t APixels, int64_t AMinPixels = TinyAreaPixels) {
  return APixels < AMinPixels;
}

// A colour of at most AStrayPixels pixels, every one beside black: the
// in-between colour an anti-aliased outline leaves.
constexpr bool StrayColor(const TColorUse& AUse, int64_t AStrayPixels = StrayPixels) {
  return AUse.Pixels <= AStrayPixels && AUse.NextToBlack == AUse.Pixels;
}

// Per area of AAreas (the areas of ABitmap): 1 when the game's scan finds a
// seed point in it. An area without one is never blanked nor tested.
std::vector<uint8_t> SeededAreas(const TBitmap& ABitmap, const TAreaMap& AAreas);

}  // namespace tintbox

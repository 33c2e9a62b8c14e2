/*
 * Marks each area of ABitmap in which the game's seed scan puts a seed point.
 */
#include "rules/playable.h"

#include "rules/colorslist.h"

namespace tintbox {

std::vector<uint8_t> SeededAreas(const TBitmap& ABitmap, const TAreaMap& AAreas) {
  std::vector<uint8_t> seeded(AAreas.Count(), 0);
  ScanSeeds(ABitmap, [&](TColor, TPoint APoint) { seeded[size_t(AAreas.At(APoint))] = 1; });
  return seeded;
}

}  // namespace tintbox

// The printed page of a picture: either the picture as the player has
// coloured it so far, or a blank page of its outlines to colour in with
// crayons. The pixels are laid out here; a window paints them on paper.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "picture/bitmap.h"
#include "picture/color.h"

namespace tintbox {

// The blank page: APicture's black pixels, and white wherever it holds any
// other colour, whatever the player has filled there.
//   EOutOfResources "Out of system resources" as for any bitmap of that size
std::unique_ptr<TBitmap> BlankPage(const TBitmap& APicture);

// A run of pixels of one colour along a row.
struct TColorRun {
  int32_t X = 0, Y = 0, Length = 0;
  TColor Color = clBlack;
  bool operator==(const TColorRun&) const = default;
};

// APicture as runs of one colour, row by row from the top, each row left to
// right; runs of APaper are left out (the paper shows there).
std::vector<TColorRun> ColorRuns(const TBitmap& APicture, TColor APaper);

}  // namespace tintbox

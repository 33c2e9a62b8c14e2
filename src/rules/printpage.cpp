/*
 * Builds the printable forms of a picture. BlankPage keeps only the black pixels on a white bitmap
 * of the same size. ColorRuns turns the picture into row runs of one colour and drops runs of the
 * paper colour.
 */
#include "rules/printpage.h"

namespace tintbox {

std::unique_ptr<TBitmap> BlankPage(const TBitmap& APicture) {
  auto page = std::make_unique<TBitmap>();
  page->SetSize(APicture.Width(), APicture.Height(), clWhite);
  const size_t count = size_t(APicture.Width()) * size_t(APicture.Height());
  const TColor* from = APicture.Pixels();
  TColor* to = page->WritablePixels();
  for (size_t i = 0; i < count; ++i)
    if (from[i] == clBlack) to[i] = clBlack;
  return page;
}

std::vector<TColorRun> ColorRuns(const TBitmap& APicture, TColor APaper) {
  std::vector<TColorRun> runs;
  const int32_t w = APicture.Width();
  for (int32_t y = 0; y < APicture.Height(); ++y) {
    const TColor* row = APicture.ScanLine(y);
    for (int32_t x = 0; x < w;) {
      int32_t end = x + 1;
      while (end < w && row[end] == row[x]) ++end;
      if (row[x] != APaper) runs.push_back({x, y, end - x, row[x]});
      x = end;
    }
  }
  return runs;
}

}  // namespace tintbox

#include "picture/areawalk.h"

namespace tintbox {

void TAreaWalker::Reset(const TColor* APixels, int32_t AWidth, int32_t AHeight) {
  if (FAnyWalked) Forget();  // the bits are all clear between pictures
  FPixels = APixels;
  FWidth = std::max(AWidth, 0);
  FHeight = std::max(AHeight, 0);
  FStride = (size_t(FWidth) + 7) / 8;
  // The sizes are those of a pixel store that exists, so they cannot overflow.
  const size_t bytes = FStride * size_t(FHeight);
  if (FWalked.size() < bytes) FWalked.resize(bytes, 0);
  FRowFirst.assign(size_t(FHeight), INT32_MAX);
  FRowLast.assign(size_t(FHeight), -1);
}

void TAreaWalker::Forget() {
  for (size_t y = 0; y < FRowFirst.size(); ++y) {
    const int32_t x0 = FRowFirst[y], x1 = FRowLast[y];
    if (x0 > x1) continue;
    std::memset(FWalked.data() + y * FStride + size_t(x0 >> 3), 0,
                size_t(x1 >> 3) - size_t(x0 >> 3) + 1);
    FRowFirst[y] = INT32_MAX;
    FRowLast[y] = -1;
  }
  FAnyWalked = false;
}

}  // namespace tintbox

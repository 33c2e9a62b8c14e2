#include "picture/view.h"

#include <algorithm>
#include <cmath>

namespace tintbox {

void TView::SetPicture(int32_t AWidth, int32_t AHeight) {
  FPicW = std::max(AWidth, 0);
  FPicH = std::max(AHeight, 0);
  Clamp();
}

void TView::SetClient(int32_t AWidth, int32_t AHeight) {
  FClientW = std::max(AWidth, 0);
  FClientH = std::max(AHeight, 0);
  Clamp();
}

void TView::SetScale(double AFactor) {
  if (!(AFactor > 0) || !std::isfinite(AFactor) || AFactor == FScale) return;
  // The control grows with the factor, so the part in view stays where it is.
  FOriginX *= AFactor / FScale;
  FOriginY *= AFactor / FScale;
  FScale = AFactor;
  Clamp();
}

void TView::ZoomAt(double AZoom, double AX, double AY) {
  if (!std::isfinite(AZoom) || !std::isfinite(AX) || !std::isfinite(AY)) return;
  const double zoom = std::clamp(AZoom, 1.0, MaxZoom);
  const double ratio = zoom / FZoom;
  FOriginX = AX - (AX - FOriginX) * ratio;
  FOriginY = AY - (AY - FOriginY) * ratio;
  FZoom = zoom;
  Clamp();
}

void TView::StepAt(int32_t ASteps, double AX, double AY) {
  if (ASteps == 0) return;
  // Where the zoom lies among the steps; a zoom a hair off a step (after a
  // pinch) counts as on it.
  const double at = std::log2(FZoom) * 3;
  const double near = std::round(at);
  const double here = std::abs(at - near) < 1e-6 ? near : at;
  const double step = ASteps > 0 ? std::floor(here) + ASteps : std::ceil(here) + ASteps;
  const double n = std::clamp(step, 0.0, double(MaxSteps));
  ZoomAt(std::exp2(n / 3), AX, AY);
}

void TView::StepAtCentre(int32_t ASteps) {
  StepAt(ASteps, FClientW / 2.0, FClientH / 2.0);
}

void TView::Reset() {
  FZoom = 1;
  Clamp();
}

void TView::PanBy(double ADX, double ADY) {
  if (!std::isfinite(ADX) || !std::isfinite(ADY)) return;
  FOriginX += ADX;
  FOriginY += ADY;
  Clamp();
}

// At 1x the picture lies at the top-left corner, as it always has. Zoomed,
// on each axis the picture shows at least as much of itself as at 1x: one as
// large as the control covers it (no edge comes inside), a smaller one shows
// at least its 1x size, with the window's colour beside it as at 1x. So the
// wheel keeps the point under the pointer wherever that lies on the picture.
void TView::Clamp() {
  if (FZoom <= 1) {
    FZoom = 1;
    FOriginX = FOriginY = 0;
    return;
  }
  auto hold = [this](double AOrigin, int32_t APicture, int32_t AClient) {
    const double shown = std::min(APicture * FScale, double(AClient));
    return std::clamp(AOrigin, shown - APicture * Factor(), AClient - shown);
  };
  // On a grid of 1/1024 pixel: the steps' rounding errors do not add up, and
  // zooming in and out again about one point comes back to the same pixels.
  auto snap = [](double AOrigin) { return std::round(AOrigin * 1024) / 1024; };
  FOriginX = hold(snap(FOriginX), FPicW, FClientW);
  FOriginY = hold(snap(FOriginY), FPicH, FClientH);
}

TPoint TView::PictureAt(int32_t AX, int32_t AY) const {
  auto at = [](double AScreen, double AOrigin, double AFactor) {
    const double p = std::floor((AScreen + 0.5 - AOrigin) / AFactor);
    return int32_t(std::clamp(p, double(INT32_MIN), double(INT32_MAX)));
  };
  return TPoint{at(AX, FOriginX, Factor()), at(AY, FOriginY, Factor())};
}

int64_t TView::FirstScreen(double AOrigin, double A) const {
  const double s = std::ceil(AOrigin + A * Factor() - 0.5);
  return int64_t(std::clamp(s, double(INT32_MIN), double(INT32_MAX)));
}

TRect TView::ScreenRect(const TRect& APart) const {
  return TRect{
      int32_t(FirstScreen(FOriginX, APart.Left)), int32_t(FirstScreen(FOriginY, APart.Top)),
      int32_t(FirstScreen(FOriginX, APart.Right)), int32_t(FirstScreen(FOriginY, APart.Bottom))};
}

TRect TView::VisiblePart() const {
  if (FClientW <= 0 || FClientH <= 0 || FPicW <= 0 || FPicH <= 0) return TRect{};
  const TPoint a = PictureAt(0, 0), b = PictureAt(FClientW - 1, FClientH - 1);
  TRect r{std::max(a.X, 0), std::max(a.Y, 0), std::min(b.X + 1, FPicW), std::min(b.Y + 1, FPicH)};
  if (r.Right <= r.Left || r.Bottom <= r.Top) return TRect{};
  return r;
}

}  // namespace tintbox

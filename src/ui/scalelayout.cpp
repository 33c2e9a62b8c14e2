/*
 * Fit finds the largest factor and a centring offset, and Map turns 1x rectangles into window
 * rectangles with them; Fit calls Map to size the centred client area.
 */
#include "ui/scalelayout.h"

#include <algorithm>
#include <cmath>

namespace tintbox {

TScaleLayout TScaleLayout::Fit(const QSize& ALayout, const QSize& AOuter, const QSize& AArea) {
  TScaleLayout layout;
  if (AOuter.isEmpty() || AArea.isEmpty()) return layout;
  layout.Factor =
      std::min(double(AArea.width()) / AOuter.width(), double(AArea.height()) / AOuter.height());
  const QRect scaled = layout.Map(QRect(QPoint(0, 0), ALayout));
  // Example: outer 992x507 on 1920x1080 gives factor about 1.935, client 990x484 maps to 1916x937,
  // offset (2, 71).
  layout.Offset =
      QPoint((AArea.width() - scaled.width()) / 2, (AArea.height() - scaled.height()) / 2);
  return layout;
}

QRect TScaleLayout::Map(const QRect& AOwn) const {
  const auto at = [this](int AEdge) { return int(std::lround(AEdge * Factor)); };
  const int left = at(AOwn.left()), top = at(AOwn.top());
  // Width and height are rounded far edge minus rounded near edge, so shared edges land on one
  // pixel.
  return QRect(left + Offset.x(), top + Offset.y(), at(AOwn.left() + AOwn.width()) - left,
               at(AOwn.top() + AOwn.height()) - top);
}

}  // namespace tintbox

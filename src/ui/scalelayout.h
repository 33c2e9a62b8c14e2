// The main window's layout shown at one factor: for full screen, the whole
// game as large as fits the screen, centred, with the window colour round it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tintbox {

struct TScaleLayout {
  double Factor = 1;
  // Where the layout's (0, 0) lands in the window.
  QPoint Offset;

  // The largest factor at which AOuter (the window at 1x, frame included)
  // fits AArea, min(area width / outer width, area height / outer height),
  // with ALayout (the client area at 1x) times it centred in AArea.
  static TScaleLayout Fit(const QSize& ALayout, const QSize& AOuter, const QSize& AArea);

  // AOwn (a rectangle of the layout at 1x) as it lies in the window: every
  // edge times the factor, rounded, then moved by the offset. Rectangles
  // that touch at 1x still touch.
  QRect Map(const QRect& AOwn) const;

  bool operator==(const TScaleLayout&) const = default;
};

}  // namespace tintbox

/*
 * Holds the screen-checking helpers the widget tests share: colour and rectangle text for failure
 * messages, a solid painted background, showing a window and waiting for it, grabbing a control's
 * pixels, and comparing them with expected colours.
 */
#include "seen.h"

#include <QScreen>
#include <QTest>

namespace tintbox::seen {

QString Name(QRgb AColor) {
  return QStringLiteral("(%1,%2,%3)").arg(qRed(AColor)).arg(qGreen(AColor)).arg(qBlue(AColor));
}

std::string Describe(const QRect& R) {
  return QStringLiteral("(%1,%2 %3x%4)")
      .arg(R.x())
      .arg(R.y())
      .arg(R.width())
      .arg(R.height())
      .toStdString();
}

void FillWith(QWidget* AWidget, const QColor& AColor) {
  // Without auto-fill the widget does not paint its Window role, so the palette colour set below
  // would not show.
  AWidget->setAutoFillBackground(true);
  QPalette palette = AWidget->palette();
  palette.setColor(QPalette::Window, AColor);
  AWidget->setPalette(palette);
}

void ShowAndWait(QWidget* AWindow) {
  AWindow->show();
  // On failure ASSERT_TRUE returns only from this helper, so the calling test goes on unless it
  // checks for a fatal failure.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(AWindow));
  QCoreApplication::processEvents();
}

QImage OnScreen(QWidget* AControl) {
  QWidget* window = AControl->window();
  // grabWindow takes coordinates relative to the window, so the control's offset is mapped there
  // first; a control at (10,20) in its window is grabbed from (10,20).
  const QPoint at = AControl->mapTo(window, QPoint(0, 0));
  return window->screen()
      ->grabWindow(window->winId(), at.x(), at.y(), AControl->width(), AControl->height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

::testing::AssertionResult Matches(const QImage& AGot, const std::function<QRgb(int, int)>& AWant) {
  int bad = 0;
  std::string first;
  for (int y = 0; y < AGot.height(); ++y)
    for (int x = 0; x < AGot.width(); ++x) {
      // Masking drops alpha, so an opaque grabbed pixel 0xFFRRGGBB equals a want of 0x00RRGGBB.
      const QRgb got = AGot.pixel(x, y) & 0xFFFFFF, want = AWant(x, y) & 0xFFFFFF;
      if (got == want) continue;
      // Every differing pixel is counted, but only the first five in row order are described.
      if (++bad <= 5)
        first += " (" + std::to_string(x) + "," + std::to_string(y) + ") got " +
                 Name(got).toStdString() + " want " + Name(want).toStdString() + ";";
    }
  if (bad == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << bad << " pixels differ:" << first;
}

}  // namespace tintbox::seen

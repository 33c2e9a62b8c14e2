#include "ui/printpage.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <map>

#include "picture/errors.h"
#include "rules/printpage.h"
#include "ui/dialogs.h"
#include "widgets/control.h"

namespace tintbox {

namespace {

// Left free inside the printable area, and the foot's type size.
constexpr double MarginMillimetres = 10;
constexpr double FootPoints = 9;

QString FootText(int ANumber) {
  return QStringLiteral("Tintbox \u00B7 %1").arg(ANumber);
}

void DrawPage(QPainter& APainter, const QRect& AArea, int ADpi, const TBitmap& APage, int ANumber) {
  const int Margin = int(std::lround(MarginMillimetres * ADpi / 25.4));
  const QRect Inner = AArea.adjusted(Margin, Margin, -Margin, -Margin);

  QFont Font = QApplication::font();
  Font.setPixelSize(std::max(1, int(std::lround(FootPoints * ADpi / 72))));
  APainter.setFont(Font);
  const int FootHeight = QFontMetrics(Font, APainter.device()).height();
  const QRect Foot(Inner.left(), Inner.bottom() + 1 - FootHeight, Inner.width(), FootHeight);
  APainter.setPen(Qt::black);
  APainter.drawText(Foot, Qt::AlignHCenter | Qt::AlignBottom, FootText(ANumber));

  // The picture over the rest, above a gap of half a line: as large as it
  // fits, every picture pixel a whole number of printer pixels wherever the
  // page is large enough, so that the outlines print sharp and even.
  const QRect Room = Inner.adjusted(0, 0, 0, -(FootHeight + FootHeight / 2));
  if (APage.Empty() || Room.width() <= 0 || Room.height() <= 0) return;
  double Scale =
      std::min(double(Room.width()) / APage.Width(), double(Room.height()) / APage.Height());
  if (Scale >= 1) Scale = std::floor(Scale);
  const double Left = Room.left() + (Room.width() - APage.Width() * Scale) / 2;
  const double Top = Room.top() + (Room.height() - APage.Height() * Scale) / 2;
  if (Scale >= 1)
    APainter.translate(std::floor(Left), std::floor(Top));
  else
    APainter.translate(Left, Top);

  // One path a colour, so that the blocks of one colour join without seams
  // wherever a reader smooths edges. The paper is white.
  std::map<TColor, QPainterPath> Paths;
  for (const TColorRun& Run : ColorRuns(APage, clWhite))
    Paths[Run.Color].addRect(QRectF(Run.X * Scale, Run.Y * Scale, Run.Length * Scale, Scale));
  APainter.setRenderHint(QPainter::Antialiasing, false);
  APainter.setPen(Qt::NoPen);
  for (const auto& [Color, Path] : Paths) APainter.fillPath(Path, ColorToQColor(Color));
}

// Paints APage on a printer the dialog has set up.
void PaintPage(QPrinter& APrinter, const TBitmap& APage, int ANumber) {
  QPainter Painter;
  if (!Painter.begin(&APrinter)) {
    if (!APrinter.outputFileName().isEmpty())
      throw EFOpenError("Cannot open file \"" + APrinter.outputFileName().toStdString() +
                        "\" to print to.");
    throw EOSError("Cannot print on \"" + APrinter.printerName().toStdString() + "\".");
  }
  // A printer that cannot make copies itself is given the page that often.
  const int Copies = APrinter.supportsMultipleCopies() ? 1 : std::max(1, APrinter.copyCount());
  for (int k = 0; k < Copies; ++k) {
    if (k > 0) APrinter.newPage();
    Painter.save();
    DrawPage(Painter, QRect(0, 0, APrinter.width(), APrinter.height()), APrinter.resolution(),
             APage, ANumber);
    Painter.restore();
  }
  if (!Painter.end() || APrinter.printerState() == QPrinter::Error)
    throw EOSError("Printing failed.");
}

}  // namespace

bool PrintPage(const TBitmap& APage, int ANumber) {
  QPrinter Printer(QPrinter::HighResolution);
  // The name of the print job, and of the file the dialog offers to print to.
  Printer.setDocName(QStringLiteral("Tintbox %1").arg(ANumber));
  Printer.setPageOrientation(APage.Width() > APage.Height() ? QPageLayout::Landscape
                                                            : QPageLayout::Portrait);
  if (!ExecPrintDialog(Printer)) return false;
  PaintPage(Printer, APage, ANumber);
  return true;
}

}  // namespace tintbox

#include "widgets/numbermarks.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cmath>

#include "widgets/control.h"

namespace tintbox {

void DrawNumberMark(QPainter& APainter, const QWidget& AControl, const TNumberMark& AMark,
                    QPointF AOrigin, double AScale) {
  if (AMark.Height <= 0 || AMark.Width <= 0) return;
  QFont font = AControl.font();
  font.setBold(true);
  font.setPixelSize(100);
  // A digit's outline is made once for each family: a repaint of a zoomed
  // view draws every digit in it again.
  static QHash<QString, QPainterPath> glyphs;
  const QString key = font.family() + QChar(AMark.Digit);
  auto it = glyphs.find(key);
  if (it == glyphs.end()) {
    QPainterPath path;
    path.addText(0, 0, font, QString(QChar(AMark.Digit)));
    it = glyphs.insert(key, path);
  }
  const QPainterPath& glyph = *it;
  const QRectF ink = glyph.boundingRect();
  if (ink.isEmpty()) return;
  // The digit as tall as the mark, or narrower when the box's width says so.
  const double height = AMark.Height * AScale, width = AMark.Width * AScale;
  const double s = std::min(height / ink.height(), width / ink.width());
  const QPointF centre = QPointF(AMark.X, AMark.Y) * AScale + AOrigin;
  QTransform t;
  t.translate(centre.x(), centre.y());
  t.scale(s, s);
  t.translate(-ink.center().x(), -ink.center().y());
  const QPainterPath digit = t.map(glyph);
  APainter.save();
  APainter.setRenderHint(QPainter::Antialiasing);
  APainter.strokePath(digit, QPen(ColorToQColor(AMark.Edge), 2 * AMark.Halo * AScale, Qt::SolidLine,
                                  Qt::RoundCap, Qt::RoundJoin));
  APainter.fillPath(digit, ColorToQColor(AMark.Ink));
  APainter.restore();
}

void DrawNumberMarkCached(QPainter& APainter, const QWidget& AControl, const TNumberMark& AMark,
                          QPointF AOrigin, double AScale) {
  // The digit drawn once into an image of its own and copied from there:
  // its outline is costly to smooth, and a zoomed view is repainted at every
  // notch and step of a drag. The position keeps a quarter pixel.
  const QPointF centre = QPointF(AMark.X, AMark.Y) * AScale + AOrigin;
  const QPointF whole(std::floor(centre.x()), std::floor(centre.y()));
  const QPointF phase(std::round((centre.x() - whole.x()) * 4) / 4,
                      std::round((centre.y() - whole.y()) * 4) / 4);
  TNumberMark local = AMark;
  local.X = phase.x() / AScale;
  local.Y = phase.y() / AScale;
  const QRect box = NumberMarkRect(local, QPointF(), AScale);
  if (box.isEmpty()) return;
  static QHash<QString, QImage> sprites;
  const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                          .arg(AControl.font().family())
                          .arg(QChar(AMark.Digit))
                          .arg(AMark.Ink)
                          .arg(AMark.Edge)
                          .arg(AMark.Height * AScale)
                          .arg(AMark.Width * AScale)
                          .arg(AMark.Halo * AScale)
                          .arg(phase.x())
                          .arg(phase.y());
  auto it = sprites.find(key);
  if (it == sprites.end()) {
    if (sprites.size() > 512) sprites.clear();
    QImage sprite(box.size(), QImage::Format_ARGB32_Premultiplied);
    sprite.fill(Qt::transparent);
    QPainter painter(&sprite);
    DrawNumberMark(painter, AControl, local, -QPointF(box.topLeft()), AScale);
    painter.end();
    it = sprites.insert(key, sprite);
  }
  APainter.drawImage(whole + QPointF(box.topLeft()), *it);
}

QRect NumberMarkRect(const TNumberMark& AMark, QPointF AOrigin, double AScale) {
  const TRect b = AMark.Bounds();
  const QPointF topLeft = QPointF(b.Left, b.Top) * AScale + AOrigin;
  const QPointF bottomRight = QPointF(b.Right, b.Bottom) * AScale + AOrigin;
  return QRect(QPoint(int(std::floor(topLeft.x())), int(std::floor(topLeft.y()))),
               QPoint(int(std::ceil(bottomRight.x())), int(std::ceil(bottomRight.y()))));
}

}  // namespace tintbox

#include "widgets/image.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "picture/draw.h"
#include "picture/errors.h"
#include "widgets/numbermarks.h"

namespace tintbox {

TSurface32 SurfaceOf(QImage& AImage) {
  return TSurface32{reinterpret_cast<uint32_t*>(AImage.bits()), AImage.width(), AImage.height(),
                    int32_t(AImage.bytesPerLine() / 4)};
}

void PaintBackdrop(QWidget* AControl, QImage& ABuffer) {
  QWidget* parent = AControl->parentWidget();
  if (!parent) return;
  QPainter painter(&ABuffer);
  // render() puts the top-left of the (clipped) source region at the offset.
  const QRegion under = QRegion(AControl->geometry()) & parent->rect();
  if (!under.isEmpty())
    parent->render(&painter, under.boundingRect().topLeft() - AControl->pos(), under,
                   QWidget::DrawWindowBackground);
  for (QObject* child : parent->children()) {
    if (child == AControl) break;
    auto* control = qobject_cast<QWidget*>(child);
    if (!control || !control->isVisible() || control->isWindow()) continue;
    if (!control->geometry().intersects(AControl->geometry())) continue;
    control->render(&painter, control->pos() - AControl->pos(), QRegion(),
                    QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
}

TImage::TImage(QWidget* AParent) : TGuarded(AParent) {
  FPicture.OnChange = [this] { PictureChanged(); };
  // Fingers are followed here, not through the mouse events Qt would make
  // of the first one: a second finger must never click.
  setAttribute(Qt::WA_AcceptTouchEvents);
  UpdateOpacity();
}

void TImage::SetScale(double AFactor) {
  const TView before = FView;
  FView.SetScale(AFactor);
  if (FView.Scale() == before.Scale()) return;
  UpdateOpacity();
  update();
  if (FZoomable) ViewChanged(before);
}

void TImage::SetZoomable(bool AValue) {
  if (FZoomable == AValue) return;
  FZoomable = AValue;
  FView.Reset();
  PictureChanged();
}

// A control sized while hidden has its resize event only when it shows.
void TImage::SyncClient() {
  if (FView.ClientWidth() != width() || FView.ClientHeight() != height())
    FView.SetClient(width(), height());
}

void TImage::ViewChanged(const TView& ABefore) {
  if (FView.Zoom() == ABefore.Zoom() && FView.OriginX() == ABefore.OriginX() &&
      FView.OriginY() == ABefore.OriginY() && FView.Scale() == ABefore.Scale())
    return;
  UpdateOpacity();
  update();
  if (OnViewChange) OnViewChange();
}

void TImage::ZoomStep(int32_t ASteps) {
  SyncClient();
  if (!FZoomable || FPicture.Empty()) return;
  const TView before = FView;
  FView.StepAtCentre(ASteps);
  ViewChanged(before);
}

void TImage::ResetZoom() {
  const TView before = FView;
  FView.Reset();
  ViewChanged(before);
}

void TImage::PanBy(int32_t ADX, int32_t ADY) {
  SyncClient();
  if (!FZoomable) return;
  const TView before = FView;
  FView.PanBy(ADX, ADY);
  ViewChanged(before);
}

TPoint TImage::PictureAt(QPoint AClientPoint) const {
  if (FZoomable) return FView.PictureAt(AClientPoint.x(), AClientPoint.y());
  // As the stretch maps a destination pixel to its source.
  const TRect dest = DestRect();
  auto at = [](int64_t AOffset, int64_t ADestSize, int64_t ASize) {
    if (ADestSize <= 0) return int32_t(-1);
    const int64_t p = AOffset * ASize;
    return int32_t((p >= 0 ? p : p - ADestSize + 1) / ADestSize);
  };
  return TPoint{at(int64_t(AClientPoint.x()) - dest.Left, dest.Width(), FPicture.Width()),
                at(int64_t(AClientPoint.y()) - dest.Top, dest.Height(), FPicture.Height())};
}

QPoint TImage::ClickPoint() const {
  return FTapAt ? *FTapAt : mapFromGlobal(QCursor::pos());
}

void TImage::SetViewFrame(std::optional<TRect> APart) {
  if (APart == FViewFrame) return;
  const QRect old = ViewFrameRect();
  FViewFrame = APart;
  update(old.adjusted(-2, -2, 2, 2));
  update(ViewFrameRect().adjusted(-2, -2, 2, 2));
}

QRect TImage::ViewFrameRect() const {
  if (!FViewFrame || FPicture.Empty()) return QRect();
  const TRect dest = DestRect();
  const int64_t w = FPicture.Width(), h = FPicture.Height();
  auto x = [&](int64_t AX) { return int(dest.Left + AX * dest.Width() / w); };
  auto y = [&](int64_t AY) { return int(dest.Top + AY * dest.Height() / h); };
  const TRect& p = *FViewFrame;
  return QRect(QPoint(x(p.Left), y(p.Top)), QPoint(x(p.Right) - 1, y(p.Bottom) - 1));
}

void TImage::SetStretch(bool AValue) {
  if (FStretch == AValue) return;
  FStretch = AValue;
  PictureChanged();
}
void TImage::SetProportional(bool AValue) {
  if (FProportional == AValue) return;
  FProportional = AValue;
  PictureChanged();
}
void TImage::SetCenter(bool AValue) {
  if (FCenter == AValue) return;
  FCenter = AValue;
  PictureChanged();
}
void TImage::SetTransparent(bool AValue) {
  if (FTransparent == AValue) return;
  FTransparent = AValue;
  PictureChanged();
}

TCanvas& TImage::Canvas() {
  if (FPicture.Empty()) {
    auto bitmap = std::make_unique<TBitmap>();
    const QSize own = OwnSize(this);
    bitmap->SetSize(own.width(), own.height(), clWhite);
    FPicture.SetGraphic(std::move(bitmap));
  }
  if (FPicture.Kind() != TGraphicKind::Bitmap)
    throw EInvalidOperation("Can only modify an image if it contains a bitmap");
  return FPicture.Bitmap()->Canvas();
}

TRect TImage::DestRect() const {
  if (FZoomable) return FView.ScreenRect(TRect{0, 0, FPicture.Width(), FPicture.Height()});
  // At a factor the picture is that much larger; a stretched one fills the
  // control all the same.
  auto scaled = [this](int32_t ASize) {
    return int32_t(std::min(std::lround(ASize * FView.Scale()), long(INT32_MAX)));
  };
  return PlacePicture(scaled(FPicture.Width()), scaled(FPicture.Height()), width(), height(),
                      FStretch, FProportional, FCenter);
}

// The control paints its whole rectangle itself only when the picture covers
// it and is not see-through; otherwise the parent's background shows around it.
void TImage::UpdateOpacity() {
  const TRect r = DestRect();
  const bool opaque = !FPicture.Empty() && !FTransparent &&
                      FPicture.Kind() == TGraphicKind::Bitmap && r.Left <= 0 && r.Top <= 0 &&
                      r.Right >= width() && r.Bottom >= height();
  setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void TImage::PictureChanged() {
  // A new picture opens at 1x, with no frame of another's view.
  if (!FPicture.ChangedPart()) {
    FView.SetPicture(FPicture.Width(), FPicture.Height());
    FView.Reset();
    FViewFrame.reset();
  }
  UpdateOpacity();
  if (FPainting) return;
  // Drawing on the picture marks only what it changed; a new graphic, the
  // whole control.
  if (const std::optional<TRect>& part = FPicture.ChangedPart())
    update(ControlRect(*part));
  else
    update();
}

QRect TImage::ControlRect(const TRect& APart) const {
  if (APart.Width() <= 0 || APart.Height() <= 0) return QRect();
  if (FZoomable) {
    const TRect part = FView.ScreenRect(APart);
    QRect r(part.Left, part.Top, part.Width(), part.Height());
    // A pixel more at a fractional factor, where a screen pixel's centre may
    // fall either side of a picture pixel's edge.
    if (FView.Factor() != std::floor(FView.Factor())) r.adjust(-1, -1, 1, 1);
    return r & rect();
  }
  const TRect dest = DestRect();
  QRect r(dest.Left, dest.Top, dest.Width(), dest.Height());
  // A picture drawn at its own size shows APart where it lies; a scaled one
  // is marked whole.
  if (dest.Width() == FPicture.Width() && dest.Height() == FPicture.Height())
    r = QRect(dest.Left + APart.Left, dest.Top + APart.Top, APart.Width(), APart.Height());
  return r & rect();
}

void TImage::RepaintPicture(const TRect& APart) {
  const QRect r = ControlRect(APart);
  if (!r.isEmpty()) repaint(r);
}

void TImage::paintEvent(QPaintEvent* AEvent) {
  if (FPicture.Empty() || width() <= 0 || height() <= 0) return;
  const TRect dest = DestRect();
  const QRect target =
      QRect(dest.Left, dest.Top, dest.Width(), dest.Height()) & rect() & AEvent->rect();
  if (target.isEmpty()) return;
  FPainting = true;
  const TBitmap& bitmap = *FPicture.Bitmap();
  QPainter painter(this);
  if (FPicture.Kind() == TGraphicKind::AlphaImage) {
    // A 32-bit picture blends into what lies under it.
    if (FBuffer.size() != size()) FBuffer = QImage(size(), QImage::Format_RGB32);
    FBuffer.fill(parentWidget() ? parentWidget()->palette().color(QPalette::Window)
                                : QColor(Qt::white));
    PaintBackdrop(this, FBuffer);
    AlphaStretchDraw(SurfaceOf(FBuffer), dest, bitmap);
    if (const TBitmap* overlay = VisibleOverlay())
      KeyedStretchDraw(SurfaceOf(FBuffer), dest, *overlay, clNone);
    painter.drawImage(target.topLeft(), FBuffer, target);
  } else {
    // An opaque picture goes to the screen in bands of rows through one small
    // buffer: no copy of the whole picture is made, and each band is still in
    // the cache when it is copied on. The pixels are those of a single
    // stretch of the whole rectangle, as the stretch maps rows and columns
    // from the destination rectangle alone. A flashing overlay is drawn
    // over each band in the same way.
    const TBitmap* overlay = VisibleOverlay();
    const int rows = std::clamp(BandPixels / target.width(), 1, target.height());
    if (FBuffer.width() != target.width() || FBuffer.height() != rows)
      FBuffer = QImage(target.width(), rows, QImage::Format_RGB32);
    for (int top = target.top(); top <= target.bottom(); top += rows) {
      TSurface32 band = SurfaceOf(FBuffer);
      band.Height = std::min(rows, target.bottom() + 1 - top);
      if (FZoomable) {
        // What the view shows, the picture and the overlay alike.
        DrawView(band, target.left(), top, FView, bitmap);
        if (overlay) KeyedDrawView(band, target.left(), top, FView, *overlay, clNone);
      } else {
        const TRect shifted{dest.Left - target.left(), dest.Top - top, dest.Right - target.left(),
                            dest.Bottom - top};
        StretchDraw(band, shifted, bitmap);
        if (overlay) KeyedStretchDraw(band, shifted, *overlay, clNone);
      }
      painter.drawImage(QPoint(target.left(), top), FBuffer,
                        QRect(0, 0, target.width(), band.Height));
    }
  }
  if (!FNumbers.empty()) {
    const QPointF origin = PictureOrigin();
    const double scale = PictureScale();
    for (const TNumberMark& mark : FNumbers)
      if (NumberMarkRect(mark, origin, scale).intersects(AEvent->rect())) {
        if (FZoomable && FView.Zoomed())
          DrawNumberMarkCached(painter, *this, mark, origin, scale);
        else
          DrawNumberMark(painter, *this, mark, origin, scale);
      }
  }
  if (FViewFrame) {
    // Two pixels of blue edged with white on both sides: seen on any colour.
    const QRect r = ViewFrameRect();
    auto outline = [&](const QRect& ARect, int AWidth, TColor AColor) {
      const QColor c = ColorToQColor(AColor);
      painter.fillRect(QRect(ARect.left(), ARect.top(), ARect.width(), AWidth), c);
      painter.fillRect(QRect(ARect.left(), ARect.bottom() - AWidth + 1, ARect.width(), AWidth), c);
      painter.fillRect(QRect(ARect.left(), ARect.top(), AWidth, ARect.height()), c);
      painter.fillRect(QRect(ARect.right() - AWidth + 1, ARect.top(), AWidth, ARect.height()), c);
    };
    outline(r.adjusted(-1, -1, 1, 1), 4, FrameOuter);
    outline(r, 2, FrameInner);
  }
  FPainting = false;
}

QPointF TImage::PictureOrigin() const {
  if (FZoomable) return QPointF(FView.OriginX(), FView.OriginY());
  const TRect dest = DestRect();
  return QPointF(dest.Left, dest.Top);
}

// The picture area shows its picture unscaled; a stretched picture's digits
// are stretched by its height.
double TImage::PictureScale() const {
  if (FZoomable) return FView.Factor();
  const TRect dest = DestRect();
  return FPicture.Height() > 0 ? double(dest.Height()) / FPicture.Height() : 1;
}

void TImage::SetNumbers(std::vector<TNumberMark> AMarks) {
  // Both the digits that go and the ones that come: a digit that goes may
  // lie partly outside whatever else is repainted.
  QRegion changed;
  const QPointF origin = PictureOrigin();
  const double scale = PictureScale();
  auto in = [](const std::vector<TNumberMark>& AList, const TNumberMark& AMark) {
    return std::find(AList.begin(), AList.end(), AMark) != AList.end();
  };
  for (const TNumberMark& mark : FNumbers)
    if (!in(AMarks, mark)) changed += NumberMarkRect(mark, origin, scale);
  for (const TNumberMark& mark : AMarks)
    if (!in(FNumbers, mark)) changed += NumberMarkRect(mark, origin, scale);
  FNumbers = std::move(AMarks);
  if (!changed.isEmpty()) update(changed);
}

const TBitmap* TImage::VisibleOverlay() const {
  if (!FFlashOverlay || FFlashPhase % 2 != 0 || FPicture.Empty()) return nullptr;
  const TBitmap& bitmap = *FPicture.Bitmap();
  if (FFlashOverlay->Width() != bitmap.Width() || FFlashOverlay->Height() != bitmap.Height())
    return nullptr;
  return FFlashOverlay.get();
}

void TImage::Flash(std::unique_ptr<TBitmap> AOverlay) {
  FFlashPhase = 0;
  if (AOverlay) {
    if (!FFlashTimer) {
      FFlashTimer = new QTimer(this);
      FFlashTimer->setInterval(FlashPhaseMs);
      connect(FFlashTimer, &QTimer::timeout, this, [this] { FlashTick(); });
    }
    FFlashTimer->start();
  }
  SetFlashOverlay(std::move(AOverlay));
}

void TImage::SetFlashOverlay(std::unique_ptr<TBitmap> AOverlay) {
  if (!AOverlay && !FFlashOverlay) return;
  FFlashOverlay = std::move(AOverlay);
  if (!FFlashOverlay && FFlashTimer) FFlashTimer->stop();
  update();
}

void TImage::FlashTick() {
  if (++FFlashPhase >= 2 * FlashCount)
    StopFlash();
  else
    update();
}

int TImage::DragDistance() {
  return QApplication::startDragDistance();
}

void TImage::Click(Qt::MouseButton AButton) {
  if (AButton == Qt::LeftButton && OnClick) OnClick();
  if (AButton == Qt::RightButton && OnRightClick) OnRightClick();
}

void TImage::resizeEvent(QResizeEvent*) {
  const TView before = FView;
  FView.SetClient(width(), height());
  UpdateOpacity();
  if (FZoomable) ViewChanged(before);
}

// A press clicks on its release, unless it dragged the zoomed view: once it
// has moved more than DragDistance() it pans and clicks nothing. The middle
// button only pans. At 1x there is nothing to pan, and a press clicks as it
// always has.
void TImage::mousePressEvent(QMouseEvent* AEvent) {
  FPressed = AEvent->button();
  FPressAt = FLastAt = AEvent->position();
  FDragging = FPressed == Qt::MiddleButton;
}

void TImage::mouseMoveEvent(QMouseEvent* AEvent) {
  if (FPressed == Qt::NoButton) return;
  const QPointF at = AEvent->position();
  if (!FDragging && FPressed == Qt::LeftButton && FZoomable && FView.Zoomed() &&
      (at - FPressAt).manhattanLength() > DragDistance())
    FDragging = true;
  if (!FDragging || !FZoomable) return;
  const TView before = FView;
  FView.PanBy(at.x() - FLastAt.x(), at.y() - FLastAt.y());
  FLastAt = at;
  ViewChanged(before);
}

void TImage::mouseReleaseEvent(QMouseEvent* AEvent) {
  const Qt::MouseButton pressed = FPressed;
  const bool dragged = FDragging;
  FPressed = Qt::NoButton;
  FDragging = false;
  if (dragged || AEvent->button() != pressed || !rect().contains(AEvent->position().toPoint()))
    return;
  Click(pressed);
}

// A notch (120 eighths of a degree) is a zoom step about the pointer; finer
// wheels add up to notches. Ctrl changes nothing.
void TImage::wheelEvent(QWheelEvent* AEvent) {
  if (!FZoomable || FPicture.Empty()) {
    AEvent->ignore();
    return;
  }
  SyncClient();
  FWheel += AEvent->angleDelta().y();
  const int steps = FWheel / 120;
  FWheel -= steps * 120;
  if (steps != 0) {
    const TView before = FView;
    // About the centre of the pixel under the pointer, so that the picture
    // pixel there stays there.
    const QPointF at = AEvent->position();
    FView.StepAt(steps, std::floor(at.x()) + 0.5, std::floor(at.y()) + 0.5);
    ViewChanged(before);
  }
  AEvent->accept();
}

bool TImage::event(QEvent* AEvent) {
  switch (AEvent->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
      return DeliverGuarded([&] { return TouchEvent(static_cast<QTouchEvent*>(AEvent)); });
    default:
      return TGuarded::event(AEvent);
  }
}

// Fingers: one that lifts where it touched, having moved no more than
// DragDistance(), taps (a click there); one that moves further pans the
// zoomed view; two pinch, zooming about the point between them, which they
// also carry. A touch that ever had a second finger taps nothing, and a
// third finger is left out.
bool TImage::TouchEvent(QTouchEvent* AEvent) {
  if (AEvent->type() == QEvent::TouchCancel) {
    FFingers.clear();
    FTapping = FDragging = false;
    AEvent->accept();
    return true;
  }
  if (AEvent->type() == QEvent::TouchBegin) {
    FFingers.clear();
    FTapping = true;
    FDragging = false;
  }
  const TView before = FView;
  const size_t had = FFingers.size();
  std::optional<QPointF> lifted;  // where the only finger lifted
  for (const QEventPoint& point : AEvent->points()) {
    auto it = std::find_if(FFingers.begin(), FFingers.end(),
                           [&](const TFinger& AFinger) { return AFinger.Id == point.id(); });
    if (point.state() == QEventPoint::Pressed && it == FFingers.end()) {
      if (FFingers.size() < 2) FFingers.push_back({point.id(), point.position()});
      if (FFingers.size() == 1) FPressAt = FLastAt = point.position();
      continue;
    }
    // A finger that did not move keeps where it was.
    if (it == FFingers.end() || point.state() == QEventPoint::Stationary) continue;
    it->At = point.position();
    if (point.state() == QEventPoint::Released) {
      if (FFingers.size() == 1) lifted = point.position();
      FFingers.erase(it);
    }
  }
  if (AEvent->points().size() > 1 || FFingers.size() > 1) FTapping = false;
  if (FFingers.size() == 2) {
    const QPointF a = FFingers[0].At, b = FFingers[1].At, centre = (a + b) / 2;
    const double span = std::hypot(a.x() - b.x(), a.y() - b.y());
    if (had != 2) {
      // The pinch starts (again) here.
      FPinchSpan = span;
      FPinchZoom = FView.Zoom();
      FLastAt = centre;
    } else if (FZoomable && FPinchSpan > 0) {
      FView.PanBy(centre.x() - FLastAt.x(), centre.y() - FLastAt.y());
      FView.ZoomAt(FPinchZoom * span / FPinchSpan, centre.x(), centre.y());
      FLastAt = centre;
    }
  } else if (FFingers.size() == 1) {
    const QPointF at = FFingers[0].At;
    if (had == 2) {
      // The finger left of a pinch goes on panning from where it is.
      FDragging = true;
      FLastAt = at;
    } else if (!FDragging && (at - FPressAt).manhattanLength() > DragDistance()) {
      FTapping = false;
      FDragging = FZoomable && FView.Zoomed();
    }
    if (FDragging && FZoomable) {
      FView.PanBy(at.x() - FLastAt.x(), at.y() - FLastAt.y());
      FLastAt = at;
    }
  }
  ViewChanged(before);
  AEvent->accept();
  if (FFingers.empty()) {
    const bool tap = FTapping && lifted &&
                     (*lifted - FPressAt).manhattanLength() <= DragDistance() &&
                     rect().contains(lifted->toPoint());
    FTapping = FDragging = false;
    if (tap) {
      // The click reads the tap's point, not the pointer's.
      FTapAt = lifted->toPoint();
      struct TEnd {
        std::optional<QPoint>& At;
        ~TEnd() { At.reset(); }
      } end{FTapAt};
      Click(Qt::LeftButton);
    }
  }
  return true;
}

TShape::TShape(QWidget* AParent) : QWidget(AParent) {}

// In the shape's own pixels, scaled to its rectangle nearest pixel when the
// window shows it larger.
void TShape::paintEvent(QPaintEvent*) {
  const QSize own = OwnSize(this);
  if (own.width() <= 0 || own.height() <= 0) return;
  QImage image(own, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  DrawShapeOutline(SurfaceOf(image), own.width(), own.height(), PenWidth, PenColor);
  QPainter(this).drawImage(rect(), image);
}

}  // namespace tintbox

/*
 * Widget helpers: each control can carry an own rectangle and scale as Qt properties, and painting
 * and mouse points are converted between that own size and its actual size. One report hook and a
 * deferred rethrow carry handler errors. A static pointer holds the one control with mouse
 * capture. Group notices go to the TGraphicControlEx children of a parent.
 */
#include "widgets/control.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <cmath>

namespace tintbox {

namespace {
// Empty until SetHandlerErrorReport, so ReportHandlerError returns false then.
std::function<void()> FHandlerErrorReport;

// Kept with the control itself, so that it goes with it.
const char* const OwnGeometryProperty = "tintboxOwnGeometry";
const char* const OwnScaleProperty = "tintboxOwnScale";
}  // namespace

void SetOwnGeometry(QWidget* AControl, const QRect& AOwn) {
  AControl->setProperty(OwnGeometryProperty, AOwn);
}

QRect OwnGeometry(const QWidget* AControl) {
  const QVariant own = AControl->property(OwnGeometryProperty);
  // Without a stored rectangle the actual geometry stands in.
  return own.isValid() ? own.toRect() : AControl->geometry();
}

bool HasOwnGeometry(const QWidget* AControl) {
  return AControl->property(OwnGeometryProperty).isValid();
}

void SetOwnScale(QWidget* AControl, double AFactor) {
  AControl->setProperty(OwnScaleProperty, AFactor);
}

double OwnScale(const QWidget* AControl) {
  const QVariant factor = AControl->property(OwnScaleProperty);
  return factor.isValid() ? factor.toDouble() : 1.0;
}

QSize OwnSize(const QWidget* AControl) {
  // At factor 1, also when no scale was ever set, the actual size is used whatever rectangle is
  // stored.
  if (OwnScale(AControl) == 1.0) return AControl->size();
  const QSize own = OwnGeometry(AControl).size();
  // An empty stored rectangle falls back to the actual size, so the ratios never divide by zero.
  return own.isEmpty() ? AControl->size() : own;
}

void ScaleToOwn(QPainter& APainter, const QWidget* AControl) {
  const QSize own = OwnSize(AControl);
  if (own == AControl->size()) return;
  // Each axis by its own ratio: the rounded rectangle is filled edge to edge.
  APainter.scale(double(AControl->width()) / own.width(),
                 double(AControl->height()) / own.height());
}

QPoint ToOwn(const QWidget* AControl, const QPoint& APoint) {
  const QSize own = OwnSize(AControl);
  // Example: own 100x40 shown at 200x80, point (151, 39) maps to (75, 19); a zero-sized control
  // returns the point unchanged.
  if (own == AControl->size() || AControl->width() <= 0 || AControl->height() <= 0) return APoint;
  return QPoint(int(std::floor(double(APoint.x()) * own.width() / AControl->width())),
                int(std::floor(double(APoint.y()) * own.height() / AControl->height())));
}

void SetHandlerErrorReport(std::function<void()> AReport) {
  FHandlerErrorReport = std::move(AReport);
}

bool ReportHandlerError() {
  if (!FHandlerErrorReport) return false;
  FHandlerErrorReport();
  return true;
}

void ReportLater(QObject* AContext, std::exception_ptr AError) {
  // Rethrown from the event loop after the current call returns; the timer belongs to AContext, so
  // nothing is delivered once that object is destroyed.
  QTimer::singleShot(
      0, AContext, [AError] { DeliverGuarded([&]() -> bool { std::rethrow_exception(AError); }); });
}

QColor GetSysColor(TSysColor AIndex) {
  const QPalette Palette = QApplication::palette();
  switch (AIndex) {
    case COLOR_BTNSHADOW:
      return Palette.color(QPalette::Dark);
    case COLOR_BTNHIGHLIGHT:
      return Palette.color(QPalette::Light);
    case COLOR_BTNFACE:
      return Palette.color(QPalette::Button);
    case COLOR_WINDOW:
      return Palette.color(QPalette::Base);
    case COLOR_WINDOWTEXT:
      return Palette.color(QPalette::WindowText);
  }
  // Any index not listed gives black.
  return QColor(Qt::black);
}

QColor ColorToQColor(TColor AColor) {
  return QColor(GetRValue(AColor), GetGValue(AColor), GetBValue(AColor));
}

TColor QColorToColor(const QColor& AColor) {
  return RGB(uint8_t(AColor.red()), uint8_t(AColor.green()), uint8_t(AColor.blue()));
}

// At most one control holds capture; the destructor clears it so it never points at a deleted
// control.
TGraphicControlEx* TGraphicControlEx::FCaptureControl = nullptr;

TGraphicControlEx::TGraphicControlEx(QWidget* AParent) : TGuarded(AParent) {}

TGraphicControlEx::~TGraphicControlEx() {
  if (FCaptureControl == this) FCaptureControl = nullptr;
}

void TGraphicControlEx::HandleGroupNotice(const TGroupNotice&) {}

TGraphicControlEx* TGraphicControlEx::CaptureControl() {
  return FCaptureControl;
}

void TGraphicControlEx::CancelCapture() {
  TGraphicControlEx* Control = FCaptureControl;
  // Cleared before CancelMode runs, so that call sees no capture and a nested CancelCapture does
  // nothing.
  FCaptureControl = nullptr;
  if (Control) Control->CancelMode();
}

void TGraphicControlEx::SetCapture() {
  FCaptureControl = this;
}

void TGraphicControlEx::ReleaseCapture() {
  // Only the holder can release; a call from any other control leaves capture as it is.
  if (FCaptureControl == this) FCaptureControl = nullptr;
}

void TGraphicControlEx::enterEvent(QEnterEvent* AEvent) {
  QWidget::enterEvent(AEvent);
  // The flag keeps MouseEnter to one call per entry, even if Qt repeats the enter event.
  if (FMouseOver) return;
  FMouseOver = true;
  MouseEnter();
}

void TGraphicControlEx::leaveEvent(QEvent* AEvent) {
  QWidget::leaveEvent(AEvent);
  if (!FMouseOver) return;
  FMouseOver = false;
  MouseLeave();
}

void NotifyGroup(QWidget* AParent, const TGroupNotice& ANotice) {
  if (!AParent) return;
  // A copy of the child list, guarded: a receiver's repaint must not disturb
  // the walk.
  QVector<QPointer<TGraphicControlEx>> Controls;
  // Only direct children are reached; controls nested deeper get no notice.
  for (QObject* Child : AParent->children())
    if (auto* Control = qobject_cast<TGraphicControlEx*>(Child)) Controls.append(Control);
  for (const QPointer<TGraphicControlEx>& Control : Controls)
    if (Control) Control->HandleGroupNotice(ANotice);
}

}  // namespace tintbox

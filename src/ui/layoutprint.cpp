/*
 * Reports the main window's control layout as one JSON line on stdout. LayoutJson maps each named
 * descendant to its rectangle relative to the window. TLayoutPrinter, owned by the form, watches
 * it for paint events, prints after the first paint and then deletes itself.
 */
#include "ui/layoutprint.h"

#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <cstdio>

namespace tintbox {

namespace {

// Waits for the form's first paint, prints once the paint is done, and goes.
class TLayoutPrinter : public QObject {
 public:
  explicit TLayoutPrinter(TForm1& AForm) : QObject(&AForm), FForm(AForm) {
    AForm.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    // Only the first paint schedules printing; FScheduled stops later paints from printing again.
    if (AWatched == &FForm && AEvent->type() == QEvent::Paint && !FScheduled) {
      FScheduled = true;
      // A zero-delay timer runs after the paint event has been handled, so the layout is read once
      // the window has drawn.
      QTimer::singleShot(0, this, [this] {
        FForm.PrepareFooter();
        const QByteArray json = LayoutJson(&FForm);
        std::fwrite(json.constData(), 1, size_t(json.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        // The object is deleted later rather than inside its own callback.
        deleteLater();
      });
    }
    // Returning false lets every event, the paint included, reach the form as usual.
    return false;
  }

 private:
  TForm1& FForm;
  bool FScheduled = false;
};

QJsonArray Numbers(std::initializer_list<int> AValues) {
  QJsonArray array;
  for (int v : AValues) array.append(v);
  return array;
}

}  // namespace

QByteArray LayoutJson(const QWidget* AWindow) {
  QJsonObject layout;
  layout.insert(QStringLiteral("client"), Numbers({AWindow->width(), AWindow->height()}));
  // findChildren searches all levels below the window; controls without a name are skipped, and a
  // repeated name keeps the last control found.
  for (const QWidget* control : AWindow->findChildren<QWidget*>()) {
    if (control->objectName().isEmpty()) continue;
    const QPoint at = control->mapTo(AWindow, QPoint(0, 0));
    layout.insert(control->objectName(),
                  Numbers({at.x(), at.y(), control->width(), control->height()}));
  }
  // Compact output holds no line breaks; the printer adds the one newline itself.
  return QJsonDocument(layout).toJson(QJsonDocument::Compact);
}

void PrintLayoutOnFirstPaint(TForm1& AForm) {
  new TLayoutPrinter(AForm);
}

}  // namespace tintbox

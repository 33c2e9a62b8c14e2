// A bare Qt window that does nothing: the peer for the game's start-up time
// and memory. It has the game window's client size and background colour and
// sits centred like it, under a title of its own so that it can be found.
// With --fullscreen it covers the screen, as the game does with that option.
#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QPalette>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.setFixedSize(990, 484);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(173, 255, 91));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  if (const QScreen* screen = window.screen()) {
    const QRect area = screen->availableGeometry();
    window.move(area.center() - window.rect().center());
  }
  // --fullscreen: full screen as the game shows it, for the full-screen figure.
  if (argc > 1 && QByteArray(argv[1]) == "--fullscreen") {
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (const QScreen* screen = window.screen()) window.setGeometry(screen->geometry());
    window.showFullScreen();
  } else {
    window.show();
  }
  return app.exec();
}

// The main window's layout as the program made it, for tools that drive the
// window from outside (the end-to-end tests): every named control's place
// and size in the window's client area.
#pragma once

#include <QByteArray>
#include <QWidget>

#include "ui/mainwindow.h"

namespace tintbox {

// One JSON object: "client": [width, height] of AWindow's client area, and
// for each descendant with an object name, "NAME": [left, top, width,
// height] relative to that client area.
QByteArray LayoutJson(const QWidget* AWindow);

// Prints LayoutJson of AForm on stdout, on one line, once the window has
// first painted; the footer is given its text first, so that it shows its
// size.
void PrintLayoutOnFirstPaint(TForm1& AForm);

}  // namespace tintbox

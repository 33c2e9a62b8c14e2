// The main window: the picture area on the left, the panel on the right with
// the palette, the navigation buttons and the example thumbnail.
#pragma once

#include <QDeadlineTimer>
#include <QLabel>
#include <QWidget>
#include <functional>

#include "ui/scalelayout.h"
#include "widgets/flatbutton.h"
#include "widgets/gifanimator.h"
#include "widgets/image.h"
#include "widgets/sounds.h"

namespace tintbox {

// The window colour: red 173, green 255, blue 91.
inline constexpr TColor WindowColor = 0x005BFFAD;

// The client area at 1x, and the window with its frame and title bar as a
// desktop draws them round it: full screen grows the game by the largest
// factor at which the whole window would fit the screen.
inline constexpr QSize ClientSize(990, 484);
inline constexpr QSize OuterSize(992, 507);

// A navigation button (the arrows and the counter) as the window sets it up.
void SetupNavigationButton(TFlatButton* AButton, const QString& ACaption, const QRect& AGeometry);

// A panel that paints its own colour and a raised bevel one pixel wide.
class TPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TPanel(QWidget* AParent);

 protected:
  void paintEvent(QPaintEvent* AEvent) override;
};

class TForm1 : public TGuarded<QWidget> {
  Q_OBJECT

 public:
  TForm1();

  // Reads the system's font list and loads the window's fonts. Safe on any
  // thread; the program runs it on another core while the window is built.
  static void PrepareFonts();

  // The controls, in creation (stacking) order.
  TImage* im;
  TImage* w;
  QLabel* f;
  TPanel* Panel1;
  TImage* ex;
  TShape* sh;
  TFlatButton* prevbtn;
  TFlatButton* maxbtn;
  TFlatButton* index;
  TGIFAnimator* an;

  // The program's sounds; they load SoundsLoadDelay ms after the first paint.
  TSounds sounds;
  static constexpr int SoundsLoadDelay = 500;

  // Runs when the window closes, however it is closed.
  std::function<void()> OnClose;
  // Runs for a key pressed while the window is active (a dialog or the
  // example window showing takes the keys itself); true when the key was used.
  std::function<bool(int AKey, Qt::KeyboardModifiers AShift)> OnKeyDown;

  // Puts AControl (on the window, or on a control of it) at its own
  // rectangle AOwn, times the window's factor when it is shown larger. Every
  // control of the window, the palette included, is placed through here.
  static void Place(QWidget* AControl, const QRect& AOwn);

  // Every control at its own rectangle mapped by ALayout; the picture, the
  // footer and the dialogs at its factor.
  void SetScaleLayout(const TScaleLayout& ALayout);
  const TScaleLayout& ScaleLayout() const { return FLayout; }

  // Full screen: the window covers the screen it is on and the game grows to
  // fit it, centred. Off again, the window is as it was before, in place,
  // size and pixels. Works before the window shows too.
  void SetFullScreen(bool AOn);
  bool FullScreen() const { return FFullScreen; }
  // Kiosk: full screen for good. Closing the window, Escape and F11 do
  // nothing; Shift+Ctrl+Escape ends the program.
  void SetKiosk(bool AOn);
  bool Kiosk() const { return FKiosk; }

  // Shows the window, full screen when it is to be.
  void Show();

  // Closes the window; the program ends with it. Works before the window has
  // ever been shown too.
  void Close();
  bool Closed() const { return FClosed; }

  // The window icon is read right after the first paint, off the path to it.
  void LoadIcon();
  // The wait picture of `w` is read when `w` first shows (after the player's
  // first change of picture), so a player who never changes pictures never
  // holds it.
  void LoadWaitPicture();
  // The footer gets its text and size when it first shows, so that nothing
  // measures text before the window does.
  void PrepareFooter();

 protected:
  void closeEvent(QCloseEvent* AEvent) override;
  void changeEvent(QEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void moveEvent(QMoveEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;
  void paintEvent(QPaintEvent* AEvent) override;
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  // The window's own keys: F11, Escape and the kiosk's Shift+Ctrl+Escape.
  bool WindowKey(QKeyEvent* AEvent);
  // Where AControl goes in the window's current layout.
  QRect ScaledGeometry(const QWidget* AControl) const;
  void ShowFullScreen();
  void ApplyFooterFont();
  void CentreOnDesktop(const QMargins& AFrame);
  void KeepNormalGeometry();

  TScaleLayout FLayout;
  bool FFullScreen = false;
  bool FKiosk = false;
  // The window's place and size before full screen, to go back to.
  QRect FNormalGeometry;
  bool FNormalSeen = false;
  // Until when the window keeps to that place after leaving full screen.
  QDeadlineTimer FRestoring;
  static constexpr int RestoreMs = 1000;
  // The program itself closes the window (which the kiosk lets through).
  bool FClosing = false;
  bool FClosed = false;
  bool FIconLoaded = false;
  bool FSoundsScheduled = false;
  bool FWaitPictureLoaded = false;
};

}  // namespace tintbox

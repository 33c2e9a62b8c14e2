#include "ui/mainwindow.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "ui/dialogs.h"
#include "ui/embedded.h"
#include "ui/placement.h"
#include "widgets/control.h"

namespace tintbox {

namespace {

// The footer's text: the maker's address.
const char* const MakerAddress = "www.tintbox.example";

QFont MakeFont(const char* AFamily, int APixelSize, bool ABold) {
  QFont font(QString::fromLatin1(AFamily));
  font.setPixelSize(APixelSize);
  font.setBold(ABold);
  return font;
}

QFont WindowFont() {
  return MakeFont("Segoe UI", 12, false);
}
QFont FooterFont() {
  return MakeFont("Segoe UI", 13, true);
}
QFont NavigationFont() {
  return MakeFont("Calibri", 33, true);
}

}  // namespace

void SetupNavigationButton(TFlatButton* AButton, const QString& ACaption, const QRect& AGeometry) {
  TForm1::Place(AButton, AGeometry);
  AButton->setFont(NavigationFont());
  AButton->SetFontColor(clGray);
  AButton->SetFrameStyle(fsIndent);
  AButton->SetCaption(ACaption);
  AButton->setCursor(Qt::PointingHandCursor);
}

void TForm1::PrepareFonts() {
  QFontDatabase::families();
  // Measuring the buttons' texts finds the fallback for the arrows, which no
  // Calibri substitute has. (The footer is not shown before a picture is
  // finished.)
  QFontMetrics(NavigationFont()).horizontalAdvance(QString::fromUtf8("◀▶0123456789/"));
}

TPanel::TPanel(QWidget* AParent) : QWidget(AParent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// In the panel's own pixels: shown larger, the bevel grows with it.
void TPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  ScaleToOwn(painter, this);
  const QSize own = OwnSize(this);
  const int r = own.width() - 1, b = own.height() - 1;
  const QColor highlight = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  painter.fillRect(0, 0, r, 1, highlight);
  painter.fillRect(0, 0, 1, b, highlight);
  painter.fillRect(r, 0, 1, b + 1, shadow);
  painter.fillRect(0, b, r + 1, 1, shadow);
}

TForm1::TForm1()
    : TGuarded(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Tintbox"));
  setFixedSize(ClientSize);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ColorToQColor(WindowColor));
  setPalette(pal);
  setAutoFillBackground(true);
  setFont(WindowFont());

  im = new TImage(this);
  Place(im, QRect(2, 2, 640, 480));
  im->setCursor(Qt::CrossCursor);
  im->SetZoomable(true);

  w = new TImage(this);
  Place(w, QRect(176, 104, 256, 256));
  w->SetProportional(true);
  w->SetTransparent(true);
  w->installEventFilter(this);

  // The footer gets its text when it first shows (see eventFilter): a label
  // measures its text as it gets it, and the footer is hidden again before the
  // window first shows.
  f = new QLabel(this);
  f->setFont(FooterFont());
  QPalette fp = f->palette();
  fp.setColor(QPalette::WindowText, QColor(105, 210, 0));
  f->setPalette(fp);
  // Given a size now, so that showing it does not measure it.
  Place(f, QRect(24, 461, 0, 0));
  f->installEventFilter(this);

  Panel1 = new TPanel(this);
  Place(Panel1, QRect(644, 0, 346, 484));

  ex = new TImage(Panel1);
  Place(ex, QRect(3, 226, 340, 255));
  ex->SetStretch(true);
  ex->setCursor(Qt::PointingHandCursor);

  sh = new TShape(Panel1);
  Place(sh, QRect(24, 16, 60, 65));
  sh->PenColor = clGray;
  sh->PenWidth = 2;
  sh->hide();

  prevbtn = new TFlatButton(Panel1);
  SetupNavigationButton(prevbtn, QString::fromUtf8("◀"), QRect(24, 168, 57, 40));
  maxbtn = new TFlatButton(Panel1);
  SetupNavigationButton(maxbtn, QString::fromUtf8("▶"), QRect(265, 168, 57, 40));
  index = new TFlatButton(Panel1);
  SetupNavigationButton(index, QStringLiteral("0/0"), QRect(87, 168, 172, 40));

  an = new TGIFAnimator(Panel1);
  Place(an, QRect(51, 225, 249, 255));
  an->SetAnimate(true);
  an->LoadStoredImage(EmbeddedData(QStringLiteral("firework.dat")));
  an->hide();

  // Named as their fields, so that the window's layout can be read by name.
  const std::pair<QWidget*, const char*> names[] = {
      {im, "im"},         {w, "w"},        {f, "f"},   {Panel1, "Panel1"},
      {ex, "ex"},         {sh, "sh"},      {an, "an"}, {prevbtn, "prevbtn"},
      {maxbtn, "maxbtn"}, {index, "index"}};
  for (const auto& [control, name] : names) control->setObjectName(QLatin1String(name));

  PlaceByFrame(this, [this](const QMargins& AFrame) { CentreOnDesktop(AFrame); });
}

// Centred on the desktop, frame included; in full screen that is where
// leaving it puts the window.
void TForm1::CentreOnDesktop(const QMargins& AFrame) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect normal = CentredClientRect(ClientSize, AFrame, screen->availableGeometry());
  if (FFullScreen)
    FNormalGeometry = normal;
  else
    setGeometry(normal);
}

void TForm1::LoadIcon() {
  if (FIconLoaded) return;
  FIconLoaded = true;
  setWindowIcon(ProgramIcon());
}

void TForm1::LoadWaitPicture() {
  if (FWaitPictureLoaded) return;
  FWaitPictureLoaded = true;
  tintbox::LoadWaitPicture(w->Picture());
}

void TForm1::paintEvent(QPaintEvent* AEvent) {
  QWidget::paintEvent(AEvent);
  if (FIconLoaded) return;
  QTimer::singleShot(0, this, [this] { LoadIcon(); });
  // The sound libraries take some milliseconds and megabytes to load: not
  // while the window is coming up. A sound asked for before then loads them.
  if (!FSoundsScheduled) {
    FSoundsScheduled = true;
    QTimer::singleShot(SoundsLoadDelay, this, [this] { sounds.Load(); });
  }
}

bool TForm1::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == w && AEvent->type() == QEvent::Show) LoadWaitPicture();
  if (AWatched == f && AEvent->type() == QEvent::Show) PrepareFooter();
  return QWidget::eventFilter(AWatched, AEvent);
}

void TForm1::PrepareFooter() {
  if (!f->text().isEmpty()) return;
  // Measured in its own font; shown larger, it takes the larger one after.
  f->setFont(FooterFont());
  f->setText(QString::fromLatin1(MakerAddress));
  Place(f, QRect(OwnGeometry(f).topLeft(), f->sizeHint()));
  ApplyFooterFont();
}

void TForm1::Place(QWidget* AControl, const QRect& AOwn) {
  SetOwnGeometry(AControl, AOwn);
  auto* form = qobject_cast<TForm1*>(AControl->window());
  AControl->setGeometry(form ? form->ScaledGeometry(AControl) : AOwn);
  SetOwnScale(AControl, form ? form->FLayout.Factor : 1.0);
}

QRect TForm1::ScaledGeometry(const QWidget* AControl) const {
  // The control's own rectangle in the window's, mapped, less where its parent lands.
  QPoint origin(0, 0);
  for (const QWidget* p = AControl->parentWidget(); p && p != this; p = p->parentWidget())
    origin += OwnGeometry(p).topLeft();
  const QRect mapped = FLayout.Map(OwnGeometry(AControl).translated(origin));
  const QPoint parentAt = AControl->parentWidget() == this
                              ? QPoint(0, 0)
                              : FLayout.Map(QRect(origin, QSize(0, 0))).topLeft();
  return mapped.translated(-parentAt);
}

void TForm1::SetScaleLayout(const TScaleLayout& ALayout) {
  if (ALayout == FLayout) return;
  FLayout = ALayout;
  for (QWidget* control : findChildren<QWidget*>()) {
    if (control->isWindow() || !HasOwnGeometry(control)) continue;
    SetOwnScale(control, FLayout.Factor);
    control->setGeometry(ScaledGeometry(control));
  }
  for (TImage* image : {im, w, ex}) image->SetScale(FLayout.Factor);
  ApplyFooterFont();
  SetDialogScale(FLayout.Factor);
  update();
}

// The footer is a label drawn by Qt: shown larger, it gets a larger font, the
// largest whole pixel size not over its own times the factor, so that its
// text stays inside its rectangle.
void TForm1::ApplyFooterFont() {
  QFont font = FooterFont();
  if (FLayout.Factor != 1) font.setPixelSize(std::max(1, int(font.pixelSize() * FLayout.Factor)));
  if (f->font() != font) f->setFont(font);
}

void TForm1::SetFullScreen(bool AOn) {
  if (AOn == FFullScreen) return;
  FFullScreen = AOn;
  if (AOn) {
    // Shown, the window is where it is; else where it would show.
    FNormalGeometry = geometry();
    FNormalSeen = isVisible();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (QScreen* s = screen()) SetScaleLayout(TScaleLayout::Fit(ClientSize, OuterSize, s->size()));
    if (isVisible()) ShowFullScreen();
  } else {
    SetScaleLayout(TScaleLayout());
    if (isVisible()) showNormal();
    setFixedSize(ClientSize);
    setGeometry(FNormalGeometry);
    // The platform may still put the window where it thinks it was: for a
    // moment the window goes back to its own place whenever it is moved.
    FRestoring.setRemainingTime(RestoreMs);
    // A window that started full screen has never had its frame: centred
    // again once the desktop has drawn it.
    if (!FNormalSeen && isVisible()) {
      FNormalSeen = true;
      PlaceByFrame(this, [this](const QMargins& AFrame) { CentreOnDesktop(AFrame); });
    }
  }
}

void TForm1::SetKiosk(bool AOn) {
  FKiosk = AOn;
  if (AOn) SetFullScreen(true);
}

void TForm1::Show() {
  if (FFullScreen)
    ShowFullScreen();
  else
    show();
}

// A window manager makes the window cover the screen; with none, nothing
// would, so the window is given the screen's rectangle too.
void TForm1::ShowFullScreen() {
  QScreen* s = screen();
  // Not yet shown, the window first appears at the screen's size: painted
  // once, not once small and again large.
  if (s && !isVisible()) setGeometry(s->geometry());
  showFullScreen();
  if (s) setGeometry(s->geometry());
}

void TForm1::moveEvent(QMoveEvent* AEvent) {
  QWidget::moveEvent(AEvent);
  KeepNormalGeometry();
}

void TForm1::KeepNormalGeometry() {
  if (FFullScreen || FRestoring.hasExpired() || geometry() == FNormalGeometry) return;
  if (windowState() & (Qt::WindowFullScreen | Qt::WindowMinimized | Qt::WindowMaximized)) return;
  setGeometry(FNormalGeometry);
}

void TForm1::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  KeepNormalGeometry();
  // The game fits the window as it turned out, centred in it.
  if (FFullScreen) SetScaleLayout(TScaleLayout::Fit(ClientSize, OuterSize, size()));
}

void TForm1::changeEvent(QEvent* AEvent) {
  QWidget::changeEvent(AEvent);
  // The kiosk stays full screen whatever the desktop does to the window.
  const auto left = [this] {
    return FKiosk && !FClosed && isVisible() &&
           (windowState() & (Qt::WindowFullScreen | Qt::WindowMinimized)) != Qt::WindowFullScreen;
  };
  if (AEvent->type() == QEvent::WindowStateChange && left())
    QTimer::singleShot(0, this, [this, left] {
      if (left()) ShowFullScreen();
    });
}

bool TForm1::WindowKey(QKeyEvent* AEvent) {
  const Qt::KeyboardModifiers shift =
      AEvent->modifiers() &
      (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  const int key = AEvent->key();
  if (key == Qt::Key_Escape && shift == (Qt::ShiftModifier | Qt::ControlModifier)) {
    if (!FKiosk) return false;
    Close();
    return true;
  }
  if (shift != Qt::NoModifier) return false;
  if (key == Qt::Key_F11) {
    if (!FKiosk) SetFullScreen(!FFullScreen);
    return true;
  }
  if (key == Qt::Key_Escape && FFullScreen) {
    if (!FKiosk) SetFullScreen(false);
    return true;
  }
  return false;
}

void TForm1::Close() {
  FClosing = true;
  if (isVisible()) {
    close();
  } else if (!FClosed) {
    FClosed = true;
    if (OnClose) OnClose();
  }
}

void TForm1::keyPressEvent(QKeyEvent* AEvent) {
  // A key held down acts once: its repeats would run through the pictures
  // faster than they can be looked at.
  if (!AEvent->isAutoRepeat() && WindowKey(AEvent)) return;
  if (OnKeyDown && !AEvent->isAutoRepeat() && OnKeyDown(AEvent->key(), AEvent->modifiers())) return;
  QWidget::keyPressEvent(AEvent);
}

void TForm1::closeEvent(QCloseEvent* AEvent) {
  // The kiosk keeps the child in: only the program itself closes it.
  if (FKiosk && !FClosing) {
    AEvent->ignore();
    return;
  }
  if (!FClosed) {
    FClosed = true;
    if (OnClose) OnClose();
  }
  AEvent->accept();
}

}  // namespace tintbox

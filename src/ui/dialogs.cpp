/*
 * Builds the program's own message and input forms and sends every dialog request through a
 * provider that can be swapped. The free functions at the end forward to DialogProvider(), which
 * gives the provider set by SetDialogProvider, or else a built-in default. The default builds the
 * forms, centres them on the active screen's work area and runs them modally. Forms are laid out
 * by hand in dialog units of their font: a quarter of the average letter width across and an
 * eighth of the line height down, scaled through MulDiv. One shared factor, set by SetDialogScale,
 * enlarges the dialogs' font and the pixels per inch used in layout.
 */
#include "ui/dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <limits>

#include "ui/application.h"
#include "ui/placement.h"

namespace tintbox {

namespace {

// Answers every request while CurrentProvider is null.
TDialogProvider DefaultProvider;
TDialogProvider* CurrentProvider = nullptr;
// Shared by DialogFont, FormPixelsPerInch and ShowException; exactly 1 lets each of them skip
// scaling.
double Scale = 1;

// A dialog frame: fixed size, a title bar with a close box, no minimise or
// maximise box.
constexpr Qt::WindowFlags DialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                        Qt::MSWindowsFixedSizeDialogHint;

// A standard button's caption as Qt gives it to its own dialogs: from Qt's
// catalogue of the player's language when one is installed, else "OK" and
// "Cancel".
QString StandardButtonText(QDialogButtonBox::StandardButton AButton) {
  // The box owns the button that addButton makes, so the caption is read before both are destroyed
  // on return.
  QDialogButtonBox Box;
  return Box.addButton(AButton)->text();
}

// mrOk, mrNone and any other result not listed here get the OK button.
QDialogButtonBox::StandardButton StandardButtonOf(TModalResult AResult) {
  switch (AResult) {
    case mrYes:
      return QDialogButtonBox::Yes;
    case mrNo:
      return QDialogButtonBox::No;
    case mrCancel:
      return QDialogButtonBox::Cancel;
    default:
      return QDialogButtonBox::Ok;
  }
}

// Object names of the message form's buttons, matching the captions used when no translation is
// installed; they let a button be found by name.
QString ButtonName(TModalResult AResult) {
  switch (AResult) {
    case mrYes:
      return QStringLiteral("Yes");
    case mrNo:
      return QStringLiteral("No");
    case mrCancel:
      return QStringLiteral("Cancel");
    default:
      return QStringLiteral("OK");
  }
}

// The width of a button's caption as it is drawn: a "&" marks a mnemonic.
int32_t CaptionWidth(const QFontMetrics& AMetrics, QString ACaption) {
  return AMetrics.horizontalAdvance(ACaption.remove(QLatin1Char('&')));
}

// Falls back to the primary screen when no window is active or the active one reports no screen;
// this can still be null.
QScreen* ActiveScreen() {
  if (QWidget* Active = QApplication::activeWindow())
    if (QScreen* S = Active->screen()) return S;
  return QGuiApplication::primaryScreen();
}

// Pixels per inch of the active window, else of the screen; times the
// dialogs' factor, as a screen that much denser would have.
int32_t FormPixelsPerInch() {
  // 96 is used only when there is neither an active window nor a primary screen.
  int32_t PPI = 96;
  if (QWidget* Active = QApplication::activeWindow())
    PPI = Active->logicalDpiY();
  else if (QScreen* S = QGuiApplication::primaryScreen())
    PPI = int32_t(std::lround(S->logicalDotsPerInchY()));
  // 96 pixels per inch at factor 1.5 gives 144.
  return Scale == 1 ? PPI : int32_t(std::lround(PPI * Scale));
}

int32_t ScreenPixelsPerInch() {
  QScreen* S = QGuiApplication::primaryScreen();
  return S ? int32_t(std::lround(S->logicalDotsPerInchY())) : 96;
}

}  // namespace

// ---------------------------------------------------------------------------

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  // A zero divisor gives -1 rather than dividing.
  if (c == 0) return -1;
  // Both factors fit in 32 bits, so their product fits in 64 bits.
  const int64_t n = int64_t(a) * b;
  const bool Negative = (n < 0) != (c < 0);
  const uint64_t an = uint64_t(n < 0 ? -n : n);
  const uint64_t ac = uint64_t(c < 0 ? -int64_t(c) : int64_t(c));
  // Half the divisor is added before dividing, so halves round away from zero: MulDiv(7, 3, 2)
  // gives 21 / 2 = 10.5, then (21 + 1) / 2 = 11, and MulDiv(-7, 3, 2) gives -11.
  const uint64_t q = (an + ac / 2) / ac;
  // A rounded magnitude above the largest int32 also gives -1.
  if (q > uint64_t(std::numeric_limits<int32_t>::max())) return -1;
  return Negative ? -int32_t(q) : int32_t(q);
}

TDialogUnits DialogUnitsOf(const QFont& AFont, const QPaintDevice* ADevice) {
  const QFontMetrics Metrics = ADevice ? QFontMetrics(AFont, ADevice) : QFontMetrics(AFont);
  const QString Letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // Integer division truncates: 52 letters drawn 370 pixels wide give an AvgW of 7. Then X(8) is 8
  // * 7 / 4 = 14.
  return TDialogUnits{Metrics.horizontalAdvance(Letters) / 52, Metrics.height()};
}

// The platform's message font; Qt scales a point-sized font to the pixels
// per inch of the device it is drawn on.
QFont DialogFont() {
  QFont Font = QApplication::font("QMessageBox");
  if (Scale == 1) return Font;
  // A font set in pixels is scaled in pixels and kept at least 1; a font set in points is scaled
  // in points.
  if (Font.pixelSize() > 0)
    Font.setPixelSize(std::max(1, int(std::lround(Font.pixelSize() * Scale))));
  else
    Font.setPointSizeF(Font.pointSizeF() * Scale);
  return Font;
}

void SetDialogScale(double AFactor) {
  // A zero or negative factor is ignored and the previous one is kept.
  if (AFactor > 0) Scale = AFactor;
}

double DialogScale() {
  return Scale;
}

void CenterOnWorkArea(QWidget* AForm) {
  QScreen* S = ActiveScreen();
  // With no screen or no form, nothing is moved.
  if (!S || !AForm) return;
  const QRect Area = S->availableGeometry();
  // The frame margins are handed in by PlaceByFrame, so it is the outer frame, not just the client
  // area, that is centred on the area.
  PlaceByFrame(AForm,
               [AForm, Area](const QMargins& AFrame) { CentreFrameOn(AForm, AFrame, Area); });
}

// ---------------------------------------------------------------------------
// TMessageForm

TMessageForm::TMessageForm(const QString& AText, QWidget* AOwner,
                           const std::vector<TModalResult>& AButtons)
    : QDialog(AOwner, DialogFlags) {
  setWindowTitle(TApplication::Title());
  setFont(DialogFont());
  // Units are measured in the form's scaled font on the form itself, so every margin and button
  // size grows with the dialog factor.
  const TDialogUnits U = DialogUnitsOf(font(), this);
  const QFontMetrics Metrics(font(), this);

  // VertMargin = U.Y(8) is one line height, LineH.
  const int32_t HorzMargin = U.X(8), VertMargin = U.Y(8);
  const int32_t VertSpacing = U.Y(10), ButtonSpacing = U.X(4);
  // Every button as wide as the widest caption needs.
  QStringList Captions;
  // Buttons are at least 50 dialog units wide; a longer translated caption widens all of them to
  // its width plus 8 pixels.
  int32_t ButtonWidth = U.X(50);
  for (TModalResult Result : AButtons) {
    Captions << StandardButtonText(StandardButtonOf(Result));
    ButtonWidth = std::max(ButtonWidth, CaptionWidth(Metrics, Captions.back()) + 8);
  }
  const int32_t ButtonHeight = U.Y(14);
  const int32_t Count = int32_t(AButtons.size());
  // With no buttons the max with 0 keeps the spacing term from going negative.
  const int32_t ButtonGroupWidth =
      Count * ButtonWidth + std::max(Count - 1, int32_t(0)) * ButtonSpacing;

  // The text word-wrapped at most half the screen wide.
  QScreen* Screen = QGuiApplication::primaryScreen();
  // Without a primary screen the text wraps at 400 pixels.
  const int32_t MaxWidth = Screen ? Screen->geometry().width() / 2 : 400;
  const int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
  // A zero-height rectangle with word wrap makes boundingRect return the wrapped text's true
  // height.
  const QRect TextRect = Metrics.boundingRect(QRect(0, 0, MaxWidth, 0), TextFlags, AText);
  const int32_t TextWidth = TextRect.width(), TextHeight = TextRect.height();

  const int32_t ClientWidth = std::max(TextWidth, ButtonGroupWidth) + 2 * HorzMargin;
  int32_t ClientHeight = TextHeight + ButtonHeight + VertSpacing + 2 * VertMargin;
  const int32_t FormPPI = FormPixelsPerInch(), ScreenPPI = ScreenPixelsPerInch();
  // When the form's pixels per inch differ from the screen's, the height changes by half a margin
  // scaled by their ratio: a 16-pixel margin at 144 against 96 adds MulDiv(8, 144, 96) = 12.
  if (FormPPI > ScreenPPI)
    ClientHeight += MulDiv(VertMargin / 2, FormPPI, ScreenPPI);
  else if (FormPPI < ScreenPPI)
    ClientHeight -= MulDiv(VertMargin / 2, ScreenPPI, FormPPI);
  setFixedSize(ClientWidth, ClientHeight);

  FMessage = new QLabel(this);
  FMessage->setObjectName(QStringLiteral("Message"));
  FMessage->setTextFormat(Qt::PlainText);
  FMessage->setWordWrap(true);
  FMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FMessage->setContentsMargins(0, 0, 0, 0);
  FMessage->setText(AText);
  FMessage->setGeometry(HorzMargin, VertMargin, TextWidth, TextHeight);

  // The button row is centred on the client width.
  int32_t Left = (ClientWidth - ButtonGroupWidth) / 2;
  for (int32_t k = 0; k < Count; ++k) {
    const TModalResult Result = AButtons[size_t(k)];
    auto* Button = new QPushButton(Captions[k], this);
    Button->setObjectName(ButtonName(Result));
    // Buttons sit one VertSpacing below the bottom of the text.
    Button->setGeometry(Left, TextHeight + VertMargin + VertSpacing, ButtonWidth, ButtonHeight);
    // done(Result) makes exec() return the button's TModalResult.
    connect(Button, &QPushButton::clicked, this, [this, Result] { done(Result); });
    FButtons.emplace_back(Result, Button);
    Left += ButtonWidth + ButtonSpacing;
  }
  // Enter presses the first button, and it starts with the focus.
  if (!FButtons.empty()) {
    FButtons.front().second->setDefault(true);
    FButtons.front().second->setFocus();
  }

  // Ctrl+C is caught by the form itself, whichever child has the focus.
  auto* Copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), this);
  connect(Copy, &QShortcut::activated, this, &TMessageForm::CopyToClipboard);
}

QPushButton* TMessageForm::Button(TModalResult AResult) const {
  for (const auto& [Result, Button] : FButtons)
    if (Result == AResult) return Button;
  return nullptr;
}

void TMessageForm::reject() {
  // Esc and the close box come here: mrCancel when a Cancel button exists, else the first button's
  // result, or mrCancel when there are no buttons.
  if (Button(mrCancel))
    done(mrCancel);
  else
    done(FButtons.empty() ? mrCancel : FButtons.front().first);
}

QString TMessageForm::ClipboardText() const {
  // Dash lines of 27 characters frame the title, the text and the captions; lines end in CRLF, and
  // each caption, its "&" removed, is followed by three spaces.
  const QString Dashes(27, QLatin1Char('-'));
  const QString NL = QStringLiteral("\r\n");
  QString Buttons;
  for (const auto& Entry : FButtons) {
    QString Caption = Entry.second->text();
    Caption.remove(QLatin1Char('&'));
    Buttons += Caption + QStringLiteral("   ");
  }
  return Dashes + NL + windowTitle() + NL + Dashes + NL + FMessage->text() + NL + Dashes + NL +
         Buttons + NL + Dashes + NL;
}

void TMessageForm::CopyToClipboard() {
  QApplication::beep();
  QGuiApplication::clipboard()->setText(ClipboardText());
}

// ---------------------------------------------------------------------------
// TInputQueryForm

TInputQueryForm::TInputQueryForm(const QString& ACaption, const QString& APrompt,
                                 const QString& AValue, QWidget* AOwner)
    : QDialog(AOwner, DialogFlags) {
  setWindowTitle(ACaption);
  setFont(DialogFont());
  const int32_t PPI = FormPixelsPerInch();
  // S turns a pixel count meant for 96 pixels per inch into one for the form's scaled pixels per
  // inch.
  const auto S = [PPI](int32_t n) { return MulDiv(n, PPI, 96); };
  const TDialogUnits U = DialogUnitsOf(font(), this);
  const QFontMetrics Metrics(font(), this);

  // A prompt starting with a control character asks for a secret: the
  // character is not shown and the edit box hides what is typed.
  QString PromptText = APrompt;
  // Only a prompt of at least two characters can be secret, so some text remains after its first
  // character is dropped.
  const bool Secret = APrompt.size() >= 2 && APrompt.at(0).unicode() < 32;
  if (Secret) PromptText.remove(0, 1);

  const int LabelFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextExpandTabs;
  // P is the prompt's unwrapped width plus one average letter, and it is also where the edit box
  // starts.
  const int32_t P = Metrics.boundingRect(QRect(), LabelFlags, PromptText).width() + U.AvgW;
  // At 96 pixels per inch with AvgW 7 and P 100, the width is (180 + 100) * 7 / 4 = 490.
  const int32_t ClientWidth = MulDiv(S(180) + P, U.AvgW, S(4));

  FPrompt = new QLabel(this);
  FPrompt->setTextFormat(Qt::PlainText);
  FPrompt->setWordWrap(true);
  FPrompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  FPrompt->setContentsMargins(0, 0, 0, 0);
  FPrompt->setText(PromptText);
  const QRect LabelRect =
      Metrics.boundingRect(QRect(0, 0, P, 0), LabelFlags | Qt::TextWordWrap, PromptText);
  FPrompt->setGeometry(U.X(8), U.Y(8), LabelRect.width(), LabelRect.height());

  FEdit = new QLineEdit(this);
  FEdit->setMaxLength(255);
  if (Secret) FEdit->setEchoMode(QLineEdit::Password);
  const int32_t EditHeight = FEdit->sizeHint().height();
  // The edit box's text line starts below its frame and its one-pixel text
  // margin, centred in what remains; the label's first line starts at its top.
  const int32_t Frame = FEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, FEdit);
  // A frame of 2, an edit 24 high and text 16 high give 2 + 1 + (24 - 4 - 2 - 16 + 1) / 2 = 4.
  const int32_t EditTextTop = Frame + 1 + (EditHeight - 2 * Frame - 2 - Metrics.height() + 1) / 2;
  const int32_t EditLeft = FPrompt->x() + P;
  // Baseline on baseline: the edit's text line level with the label's last line.
  const int32_t EditTop = FPrompt->y() + FPrompt->height() - U.LineH - EditTextTop;
  FEdit->setGeometry(EditLeft, EditTop, ClientWidth - EditLeft - U.X(8), EditHeight);
  FEdit->setText(AValue);
  FEdit->selectAll();
  FPrompt->setBuddy(FEdit);

  // A caption of Qt's catalogue wider than a button widens both.
  const QString OKCaption = StandardButtonText(QDialogButtonBox::Ok);
  const QString CancelCaption = StandardButtonText(QDialogButtonBox::Cancel);
  const int32_t Bw = std::max(
      {U.X(50), CaptionWidth(Metrics, OKCaption) + 8, CaptionWidth(Metrics, CancelCaption) + 8});
  const int32_t Bh = U.Y(14);
  const int32_t ButtonTop = EditTop + EditHeight + S(15);
  FOK = new QPushButton(OKCaption, this);
  FOK->setDefault(true);
  // OK and Cancel are right-aligned, each followed by an 8-unit gap.
  FOK->setGeometry(ClientWidth - 2 * (Bw + U.X(8)), ButtonTop, Bw, Bh);
  connect(FOK, &QPushButton::clicked, this, &QDialog::accept);
  FCancel = new QPushButton(CancelCaption, this);
  FCancel->setGeometry(ClientWidth - (Bw + U.X(8)), ButtonTop, Bw, Bh);
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);

  // The height ends 13 scaled pixels below the Cancel button.
  setFixedSize(ClientWidth, FCancel->y() + FCancel->height() + S(13));
  FEdit->setFocus();
}

// ---------------------------------------------------------------------------
// The providers

TDialogProvider::~TDialogProvider() = default;

void TDialogProvider::ShowPlainMessage(const QString& AText) {
  TMessageForm Form(AText, QApplication::activeWindow());
  CenterOnWorkArea(&Form);
  Form.exec();
}

bool TDialogProvider::InputQuery(const QString& ACaption, const QString& APrompt, QString& AValue) {
  TInputQueryForm Form(ACaption, APrompt, AValue, QApplication::activeWindow());
  CenterOnWorkArea(&Form);
  // Esc, Cancel or the close box leave AValue untouched.
  if (Form.exec() != QDialog::Accepted) return false;
  AValue = Form.Edit()->text();
  return true;
}

namespace {

// Qt's message box takes its size only as it shows: it is centred on the work
// area then, before it appears, like the program's own dialogs.
class TErrorBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  // The box is centred only after the base class has handled the show event, when its size is
  // known.
  void showEvent(QShowEvent* AEvent) override {
    QMessageBox::showEvent(AEvent);
    CenterOnWorkArea(this);
  }
};

}  // namespace

TModalResult TDialogProvider::AskQuestion(const QString& AText) {
  TMessageForm Form(AText, QApplication::activeWindow(), {mrYes, mrNo, mrCancel});
  CenterOnWorkArea(&Form);
  const int Result = Form.exec();
  // Any other exec() result, such as 0 when the form is closed another way, is reported as
  // mrCancel.
  return Result == mrYes || Result == mrNo ? TModalResult(Result) : mrCancel;
}

bool TDialogProvider::ExecPrintDialog(QPrinter& APrinter) {
  QPrintDialog Dialog(&APrinter, QApplication::activeWindow());
  // One page: no range, selection or current page to choose.
  Dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  return Dialog.exec() == QDialog::Accepted;
}

void TDialogProvider::ShowException(const QString& AText) {
  TErrorBox Box(QMessageBox::Critical, TApplication::Title(), AText, QMessageBox::Ok,
                QApplication::activeWindow());
  // At factor 1 the message box keeps Qt's own font.
  if (Scale != 1) Box.setFont(DialogFont());
  Box.exec();
}

void SetDialogProvider(TDialogProvider* AProvider) {
  CurrentProvider = AProvider;
}

TDialogProvider& DialogProvider() {
  // The pointer is not owned, so the caller must keep the provider alive until it is cleared.
  return CurrentProvider ? *CurrentProvider : DefaultProvider;
}

void ShowPlainMessage(const QString& AText) {
  DialogProvider().ShowPlainMessage(AText);
}

TModalResult AskQuestion(const QString& AText) {
  return DialogProvider().AskQuestion(AText);
}

bool ExecPrintDialog(QPrinter& APrinter) {
  return DialogProvider().ExecPrintDialog(APrinter);
}

bool InputQuery(const QString& ACaption, const QString& APrompt, QString& AValue) {
  return DialogProvider().InputQuery(ACaption, APrompt, AValue);
}

QString AskText(const QString& ACaption, const QString& APrompt, const QString& APreset) {
  QString Value = APreset;
  // When the player cancels, InputQuery leaves Value as it was, so APreset is returned either way.
  if (InputQuery(ACaption, APrompt, Value)) return Value;
  return APreset;
}

}  // namespace tintbox

// The plain message and the input box: their layout in dialog units, what
// the player can do with them and what the callers get back.
#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

#include "fakedialogs.h"
#include "printers.h"
#include "seen.h"
#include "ui/application.h"
#include "widgets/flatbutton.h"

using namespace tintbox;
using tintbox::seen::Describe;

namespace {

// a * b / c rounded to nearest, halves away from zero, as the layout rules say.
int Round(int a, int b, int c) {
  // Example: Round(50, 7, 4) is 87.5 and rounds to 88; Round(-1, 1, 2) is -0.5 and becomes -1.
  const double v = double(a) * b / c;
  return int(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

// The average character width and the line height that the dialog layouts are measured in.
struct TUnits {
  int AvgW, LineH;
};

// The advance of all 52 Latin letters is divided by 52 with integer division; an advance of 364
// gives an AvgW of 7.
TUnits UnitsOf(const QWidget& AForm) {
  const QFontMetrics M(AForm.font(), &AForm);
  return {
      M.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
          52,
      M.height()};
}

// Runs AAction on the modal dialog once it shows; exec() then returns when
// the action dismisses it.
void WhenModalShows(std::function<void(QWidget*)> AAction) {
  // The timer polls at zero interval from inside the modal exec loop. AAction is captured by copy,
  // so it is still valid when the dialog finally shows.
  auto* Poll = new QTimer;
  Poll->setInterval(0);
  QObject::connect(Poll, &QTimer::timeout, [Poll, AAction] {
    QWidget* Modal = QApplication::activeModalWidget();
    if (!Modal || !Modal->isVisible()) return;
    // The timer stops and deletes itself on the first sight of a visible modal, so the action runs
    // once.
    Poll->stop();
    Poll->deleteLater();
    AAction(Modal);
  });
  Poll->start();
}

// A zero divisor gives -1. Otherwise the result rounds to nearest: 14*15/8 = 26.25 gives 26, and
// 10*15/8 = 18.75 gives 19.
TEST(MulDiv, RoundsToNearestAndRefusesZero) {
  struct Case {
    int a, b, c, want;
  } Cases[] = {
      {8, 7, 4, 14},   {50, 7, 4, 88},  // 87.5 rounds up
      {1, 1, 2, 1},    {-1, 1, 2, -1},  // halves away from zero
      {14, 15, 8, 26}, {10, 15, 8, 19}, {5, 3, 0, -1}, {0, 9, 5, 0},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(MulDiv(C.a, C.b, C.c), C.want) << C.a << "*" << C.b << "/" << C.c;
}

TEST(MessageForm, LayoutInDialogUnits) {
  const QString Texts[] = {
      QStringLiteral("Нет картинок"),
      QStringLiteral("Не удалось загрузить картинку 7.bmp: в ней больше 10 цветов, кроме "
                     "чёрного. Картинку нужно исправить, а игра сейчас закроется, потому что "
                     "играть в неё нельзя.\tТабуляция тоже считается."),
  };
  for (const QString& Text : Texts) {
    TMessageForm Form(Text);
    const TUnits U = UnitsOf(Form);
    const QFontMetrics M(Form.font(), &Form);
    // Horizontal sizes are in quarters of AvgW and vertical sizes in eighths of LineH. With AvgW 7
    // and LineH 16, HM is 14, VM 16 and VS 20.
    const int HM = Round(8, U.AvgW, 4), VM = Round(8, U.LineH, 8), VS = Round(10, U.LineH, 8);
    // The button is at least 50 quarter units wide, or wider if "OK" needs its advance plus 8.
    const int BW = std::max(Round(50, U.AvgW, 4), M.horizontalAdvance("OK") + 8);
    const int BH = Round(14, U.LineH, 8);
    // The text is wrapped at half the primary screen's width, and expanded tabs count toward its
    // size.
    const int Half = QGuiApplication::primaryScreen()->geometry().width() / 2;
    const QRect T = M.boundingRect(QRect(0, 0, Half, 0),
                                   Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs, Text);
    // The client is as wide as the wider of the text and the button, plus a margin on each side.
    const int CW = std::max(T.width(), BW) + 2 * HM;
    // Client height, from top to bottom: the top margin, the text, the spacing, the button and the
    // bottom margin.
    const int CH = T.height() + BH + VS + 2 * VM;

    SCOPED_TRACE(Text.left(20).toStdString());
    EXPECT_EQ(Form.size(), QSize(CW, CH));
    EXPECT_EQ(Form.Message()->geometry(), QRect(HM, VM, T.width(), T.height()))
        << "got " << Describe(Form.Message()->geometry());
    // The button is centred across the client and sits VS below the text.
    EXPECT_EQ(Form.OKButton()->geometry(), QRect((CW - BW) / 2, T.height() + VM + VS, BW, BH))
        << "got " << Describe(Form.OKButton()->geometry());
    EXPECT_LE(T.width(), Half);
    // The label shows all of its text in the measured box.
    EXPECT_LE(Form.Message()->heightForWidth(T.width()), T.height());
    EXPECT_EQ(Form.Message()->objectName(), "Message");
    EXPECT_EQ(Form.Message()->text(), Text);
    EXPECT_EQ(Form.OKButton()->objectName(), "OK");
    EXPECT_EQ(Form.OKButton()->text(), "OK");
    EXPECT_TRUE(Form.OKButton()->isDefault());
    EXPECT_EQ(Form.windowTitle(), TApplication::Title());
  }
  // The long text wraps onto several lines.
  TMessageForm Long(Texts[1]);
  // At least two line heights tall, so the long text cannot have stayed on one line.
  EXPECT_GE(Long.Message()->height(), 2 * UnitsOf(Long).LineH);
}

TEST(MessageForm, AnActiveWindowOfAnotherDensityCorrectsTheHeight) {
  // The active window reports a density of its own, as on a second monitor
  // whose density differs from the primary one's.
  struct TDenseWindow : QWidget {
    // The vertical density the window reports; each case sets it before building a form.
    int Dpi = 96;
    int metric(PaintDeviceMetric AMetric) const override {
      // Only the vertical density is overridden; every other metric is the widget's normal one.
      return AMetric == PdmDpiY ? Dpi : QWidget::metric(AMetric);
    }
  } Window;
  Window.show();
  Window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
  ASSERT_EQ(QApplication::activeWindow(), &Window);
  const int Screen = int(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
  const QString Text = QStringLiteral("Нет картинок");
  // Same is built at the primary screen's own density and is the baseline for both cases.
  Window.Dpi = Screen;
  const TMessageForm Same(Text);
  struct Case {
    const char* What;
    int Dpi, Sign;
  } Cases[] = {{"twice as dense", 2 * Screen, +1}, {"half as dense", Screen / 2, -1}};
  for (const Case& C : Cases) {
    Window.Dpi = C.Dpi;
    const TMessageForm Form(Text);
    // Half the vertical margin, scaled by the ratio of the two densities (2).
    const int HalfMargin = Form.Message()->y() / 2;
    // The height changes by twice half the message's top offset, up for the denser window and down
    // for the sparser one. For example, a y of 17 gives a change of 16. The width does not change.
    EXPECT_EQ(Form.height() - Same.height(), C.Sign * 2 * HalfMargin) << C.What;
    EXPECT_EQ(Form.width(), Same.width()) << C.What;
  }
}

TEST(MessageForm, CtrlCCopiesTheWholeForm) {
  TMessageForm Form(QStringLiteral("Картинка 3.bmp не открывается"));
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(Form.windowHandle(), Qt::Key_C, Qt::ControlModifier);
  // The copied text frames the parts with lines of 27 dashes. Each line ends in CRLF, and each
  // button caption is followed by three spaces.
  const QString Line(27, QLatin1Char('-'));
  const QString Want = Line + "\r\n" + TApplication::Title() + "\r\n" + Line + "\r\n" +
                       QStringLiteral("Картинка 3.bmp не открывается") + "\r\n" + Line + "\r\n" +
                       "OK   \r\n" + Line + "\r\n";
  EXPECT_EQ(QGuiApplication::clipboard()->text(), Want)
      << "got " << QGuiApplication::clipboard()->text().toStdString();
}

// A question: Yes, No and Cancel side by side in a centred row, as wide as
// the widest caption needs.
TEST(QuestionForm, AButtonRowInDialogUnits) {
  const QString Text = QStringLiteral("Напечатать пустую страницу?");
  TMessageForm Form(Text, nullptr, {mrYes, mrNo, mrCancel});
  const TUnits U = UnitsOf(Form);
  const QFontMetrics M(Form.font(), &Form);
  const int HM = Round(8, U.AvgW, 4), VM = Round(8, U.LineH, 8), VS = Round(10, U.LineH, 8);
  // The gap between buttons is 4 quarter units of AvgW.
  const int Gap = Round(4, U.AvgW, 4);
  int BW = Round(50, U.AvgW, 4);
  for (const char* Caption : {"Yes", "No", "Cancel"})
    BW = std::max(BW, M.horizontalAdvance(Caption) + 8);
  const int BH = Round(14, U.LineH, 8);
  const QRect T =
      M.boundingRect(QRect(0, 0, QGuiApplication::primaryScreen()->geometry().width() / 2, 0),
                     Qt::AlignLeft | Qt::TextWordWrap | Qt::TextExpandTabs, Text);
  // Three equal buttons and two gaps make the row, whose width competes with the text for the
  // client width.
  const int Row = 3 * BW + 2 * Gap;
  const int CW = std::max(T.width(), Row) + 2 * HM;
  EXPECT_EQ(Form.size(), QSize(CW, T.height() + BH + VS + 2 * VM));
  struct Case {
    TModalResult Result;
    const char* Name;
    const char* Caption;
  } Cases[] = {{mrYes, "Yes", "Yes"}, {mrNo, "No", "No"}, {mrCancel, "Cancel", "Cancel"}};
  // The row starts centred, and each button is placed one width plus a gap after the previous one.
  int Left = (CW - Row) / 2;
  for (const Case& C : Cases) {
    QPushButton* B = Form.Button(C.Result);
    ASSERT_NE(B, nullptr) << C.Name;
    EXPECT_EQ(B->geometry(), QRect(Left, T.height() + VM + VS, BW, BH))
        << C.Name << ": got " << Describe(B->geometry());
    EXPECT_EQ(B->objectName(), C.Name);
    // Ampersands are removed before the caption is compared.
    EXPECT_EQ(B->text().remove('&'), C.Caption);
    // Only Yes is the default button, which is why Enter answers Yes.
    EXPECT_EQ(B->isDefault(), C.Result == mrYes) << C.Name;
    Left += BW + Gap;
  }
  // A question form has no OK button.
  EXPECT_EQ(Form.OKButton(), nullptr);
  const QString Line(27, QLatin1Char('-'));
  EXPECT_EQ(Form.ClipboardText(), Line + "\r\n" + TApplication::Title() + "\r\n" + Line + "\r\n" +
                                      Text + "\r\n" + Line + "\r\nYes   No   Cancel   \r\n" + Line +
                                      "\r\n");
}

TEST(QuestionForm, EveryWayOfClosingGivesAnAnswer) {
  struct Case {
    const char* How;
    std::function<void(TMessageForm*)> Act;
    TModalResult Want;
  } Cases[] = {
      {"Yes", [](TMessageForm* F) { F->Button(mrYes)->click(); }, mrYes},
      {"No", [](TMessageForm* F) { F->Button(mrNo)->click(); }, mrNo},
      {"Cancel", [](TMessageForm* F) { F->Button(mrCancel)->click(); }, mrCancel},
      {"Enter", [](TMessageForm* F) { QTest::keyClick(F->windowHandle(), Qt::Key_Return); }, mrYes},
      {"Esc", [](TMessageForm* F) { QTest::keyClick(F->windowHandle(), Qt::Key_Escape); },
       mrCancel},
      {"close box", [](TMessageForm* F) { F->close(); }, mrCancel},
  };
  for (const Case& C : Cases) {
    // The text the form showed, with Yes in focus.
    std::optional<QString> Shown;
    WhenModalShows([&](QWidget* M) {
      if (auto* Form = qobject_cast<TMessageForm*>(M)) {
        if (Form->focusWidget() == Form->Button(mrYes)) Shown = Form->Message()->text();
        C.Act(Form);
      }
    });
    // AskQuestion blocks in the modal loop while the polling timer acts on the form. Esc and the
    // close box both give Cancel.
    EXPECT_EQ(AskQuestion(QStringLiteral("Напечатать?")), C.Want) << C.How;
    EXPECT_EQ(Shown, QStringLiteral("Напечатать?")) << C.How;
  }
}

TEST(PlainMessage, AnyDismissalReturnsAndTheFormIsCentred) {
  struct Case {
    const char* How;
    std::function<void(QWidget*)> Dismiss;
  } Cases[] = {
      {"OK", [](QWidget* M) { M->findChild<QPushButton*>("OK")->click(); }},
      {"Enter", [](QWidget* M) { QTest::keyClick(M->windowHandle(), Qt::Key_Return); }},
      {"Esc", [](QWidget* M) { QTest::keyClick(M->windowHandle(), Qt::Key_Escape); }},
      {"close box", [](QWidget* M) { M->close(); }},
  };
  for (const Case& C : Cases) {
    bool Seen = false;
    WhenModalShows([&](QWidget* M) {
      Seen = true;
      auto* Form = qobject_cast<TMessageForm*>(M);
      ASSERT_NE(Form, nullptr) << C.How;
      EXPECT_EQ(Form->windowTitle(), TApplication::Title());
      EXPECT_EQ(Form->focusWidget(), Form->OKButton()) << C.How;
      const QRect Area = QGuiApplication::primaryScreen()->availableGeometry();
      const QRect F = Form->frameGeometry();
      // The frame, not the client area, is centred in the screen's available area, with integer
      // division.
      EXPECT_EQ(F.left(), Area.left() + (Area.width() - F.width()) / 2) << C.How;
      EXPECT_EQ(F.top(), Area.top() + (Area.height() - F.height()) / 2) << C.How;
      C.Dismiss(M);
    });
    ShowPlainMessage(QStringLiteral("Нет картинок"));
    EXPECT_TRUE(Seen) << C.How;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << C.How;
  }
}

TEST(PlainMessage, OtherWindowsTakeNoInputMeanwhile) {
  QWidget Main;
  Main.resize(200, 100);
  auto* Button = new TFlatButton(&Main);
  Button->setGeometry(10, 10, 60, 40);
  int Clicks = 0;
  Button->OnClick = [&](QObject*) { ++Clicks; };
  Main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main));
  Main.activateWindow();
  // Making Main the active window is what gives the form an owner here.
  QApplication::setActiveWindow(&Main);

  WhenModalShows([&](QWidget* M) {
    EXPECT_EQ(M->parentWidget(), &Main) << "owned by the active window";
    // This click is sent while the form is modal, and it must not reach the button.
    QTest::mouseClick(Main.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
    M->findChild<QPushButton*>("OK")->click();
  });
  ShowPlainMessage(QStringLiteral("Нет картинок"));
  EXPECT_EQ(Clicks, 0);
  QTest::mouseClick(Main.windowHandle(), Qt::LeftButton, {}, QPoint(30, 30));
  EXPECT_EQ(Clicks, 1) << "the window takes input again afterwards";
}

TEST(InputQuery, ResultsForEveryWayOfClosing) {
  struct Case {
    const char* How;
    std::function<void(TInputQueryForm*)> Act;
    bool WantResult;
    QString WantValue;
  } Cases[] = {
      {"type and OK",
       [](TInputQueryForm* F) {
         // The preset "5" is selected when the form shows, so typing replaces it; the result is
         // "12", not "512".
         QTest::keyClicks(F->Edit(), "12");
         F->OKButton()->click();
       },
       true, "12"},
      {"type and Enter",
       [](TInputQueryForm* F) {
         QTest::keyClicks(F->Edit(), "7");
         QTest::keyClick(F->Edit(), Qt::Key_Return);
       },
       true, "7"},
      {"empty and Enter",
       [](TInputQueryForm* F) {
         // Delete removes the selected preset, leaving an empty but confirmed value.
         QTest::keyClick(F->Edit(), Qt::Key_Delete);
         QTest::keyClick(F->Edit(), Qt::Key_Return);
       },
       true, ""},
      {"Enter untouched", [](TInputQueryForm* F) { QTest::keyClick(F->Edit(), Qt::Key_Return); },
       true, "5"},
      {"type and Cancel",
       [](TInputQueryForm* F) {
         QTest::keyClicks(F->Edit(), "12");
         // Cancel, Esc and the close box all return false and leave Value at its preset.
         F->CancelButton()->click();
       },
       false, "5"},
      {"type and Esc",
       [](TInputQueryForm* F) {
         QTest::keyClicks(F->Edit(), "12");
         QTest::keyClick(F->Edit(), Qt::Key_Escape);
       },
       false, "5"},
      {"close box", [](TInputQueryForm* F) { F->close(); }, false, "5"},
  };
  for (const Case& C : Cases) {
    WhenModalShows([&](QWidget* M) {
      auto* Form = qobject_cast<TInputQueryForm*>(M);
      ASSERT_NE(Form, nullptr) << C.How;
      EXPECT_EQ(Form->windowTitle(), QStringLiteral("Выбор картинки"));
      EXPECT_EQ(Form->focusWidget(), Form->Edit()) << C.How;
      EXPECT_EQ(Form->Edit()->selectedText(), "5") << C.How;
      C.Act(Form);
    });
    QString Value = QStringLiteral("5");
    const bool Result =
        InputQuery(QStringLiteral("Выбор картинки"), QStringLiteral("Номер картинки:"), Value);
    EXPECT_EQ(Result, C.WantResult) << C.How;
    EXPECT_EQ(Value, C.WantValue) << C.How << ": got " << Value.toStdString();
  }
}

// AskText gives the preset unless the input is confirmed. Any typed text, even "12a", comes back
// as it is.
TEST(InputQuery, AskTextGivesThePresetUnlessConfirmed) {
  WhenModalShows([](QWidget* M) {
    QTest::keyClicks(qobject_cast<TInputQueryForm*>(M)->Edit(), "12a");
    QTest::keyClick(M->windowHandle(), Qt::Key_Escape);
  });
  EXPECT_EQ(AskText("Выбор картинки", "Номер:", "4"), "4");
  WhenModalShows([](QWidget* M) {
    auto* F = qobject_cast<TInputQueryForm*>(M);
    QTest::keyClicks(F->Edit(), "12a");
    F->OKButton()->click();
  });
  EXPECT_EQ(AskText("Выбор картинки", "Номер:", "4"), "12a");
}

TEST(InputQuery, TakesAtMost255Characters) {
  WhenModalShows([](QWidget* M) {
    auto* F = qobject_cast<TInputQueryForm*>(M);
    // Of 300 typed characters the edit keeps 255, and those 255 are what InputQuery returns.
    QTest::keyClicks(F->Edit(), QString(300, QLatin1Char('9')));
    EXPECT_EQ(F->Edit()->text().size(), 255);
    F->OKButton()->click();
  });
  QString Value = "1";
  ASSERT_TRUE(InputQuery("Выбор картинки", "Номер:", Value));
  EXPECT_EQ(Value, QString(255, QLatin1Char('9')));
}

TEST(InputQuery, LayoutInDialogUnits) {
  const QString Prompt = QStringLiteral("Введите номер картинки (1..12):");
  TInputQueryForm Form(QStringLiteral("Выбор картинки"), Prompt, QStringLiteral("3"));
  const TUnits U = UnitsOf(Form);
  const QFontMetrics M(Form.font(), &Form);
  // The density is taken from the active window when there is one, otherwise from the primary
  // screen, rounded.
  const int PPI = QApplication::activeWindow()
                      ? QApplication::activeWindow()->logicalDpiY()
                      : int(std::lround(QGuiApplication::primaryScreen()->logicalDotsPerInchY()));
  // Scales a size given for 96 dpi to the current density; at 96 the value is unchanged.
  auto S = [PPI](int n) { return Round(n, PPI, 96); };
  const int P = M.horizontalAdvance(Prompt) + U.AvgW;
  // Example: at 96 dpi with P = 200 and AvgW = 7, CW = Round(380, 7, 4) = 665.
  const int CW = Round(S(180) + P, U.AvgW, S(4));
  const int Margin = Round(8, U.AvgW, 4);
  const int Bw = Round(50, U.AvgW, 4), Bh = Round(14, U.LineH, 8);

  EXPECT_EQ(Form.width(), CW);
  EXPECT_EQ(Form.Prompt()->pos(), QPoint(Margin, Round(8, U.LineH, 8)));
  EXPECT_EQ(Form.Prompt()->text(), Prompt);
  EXPECT_LE(Form.Prompt()->width(), P);
  const QRect E = Form.Edit()->geometry();
  // The edit starts where the prompt's width plus one AvgW ends and stops one margin short of the
  // right edge.
  EXPECT_EQ(E.left(), Margin + P) << Describe(E);
  EXPECT_EQ(E.width(), CW - (Margin + P) - Margin) << Describe(E);
  EXPECT_EQ(Form.Edit()->maxLength(), 255);
  EXPECT_EQ(Form.Edit()->text(), "3");
  EXPECT_EQ(Form.Edit()->selectedText(), "3");
  // The buttons sit S(15) below the edit. Cancel is a margin from the right edge, and OK is one
  // button and one margin further left.
  const int Top = E.bottom() + 1 + S(15);
  EXPECT_EQ(Form.OKButton()->geometry(), QRect(CW - 2 * (Bw + Margin), Top, Bw, Bh))
      << "got " << Describe(Form.OKButton()->geometry());
  EXPECT_EQ(Form.CancelButton()->geometry(), QRect(CW - (Bw + Margin), Top, Bw, Bh))
      << "got " << Describe(Form.CancelButton()->geometry());
  EXPECT_EQ(Form.OKButton()->text(), "OK");
  EXPECT_EQ(Form.CancelButton()->text(), "Cancel");
  EXPECT_TRUE(Form.OKButton()->isDefault());
  EXPECT_EQ(Form.height(), Top + Bh + S(13));
}

// The last line of the prompt and the edit box's text stand on one baseline.
TEST(InputQuery, PromptAndTextShareABaseline) {
  TInputQueryForm Form(QStringLiteral("Выбор"), QStringLiteral("H"), QStringLiteral("H"));
  Form.Edit()->deselect();
  Form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
  // Moving the focus away keeps the text cursor's dark pixels out of the edit box.
  Form.OKButton()->setFocus();  // no text cursor in the edit box
  const QImage Shot = Form.grab().toImage();
  auto LowestDark = [&](const QRect& R) {
    int Lowest = -1;
    for (int y = R.top(); y <= R.bottom(); ++y)
      for (int x = R.left(); x <= R.right(); ++x)
        if (qGray(Shot.pixel(x, y)) < 110) Lowest = y;
    return Lowest;
  };
  const QRect L = Form.Prompt()->geometry();
  // The edit box is inset by 3 pixels on every side, so its frame is not counted as text.
  const QRect E = Form.Edit()->geometry().adjusted(3, 3, -3, -3);
  const int LabelBase = LowestDark(L), EditBase = LowestDark(E);
  ASSERT_GE(LabelBase, 0);
  ASSERT_GE(EditBase, 0);
  EXPECT_EQ(EditBase, LabelBase) << "edit text bottom " << EditBase << " prompt bottom "
                                 << LabelBase;
}

TEST(InputQuery, ControlCharacterPromptHidesTheText) {
  // A leading \x01 is dropped from the shown prompt and switches the edit to password echo.
  TInputQueryForm Form("Вход", QStringLiteral("\x01Пароль"), "секрет");
  EXPECT_EQ(Form.Prompt()->text(), QStringLiteral("Пароль"));
  EXPECT_EQ(Form.Edit()->echoMode(), QLineEdit::Password);
  TInputQueryForm Plain("Вход", QStringLiteral("\x01"), "x");
  // A prompt that is only \x01 leaves the echo normal.
  EXPECT_EQ(Plain.Edit()->echoMode(), QLineEdit::Normal) << "a one-character prompt is plain";
}

TEST(DialogProvider, CallersCanBeAnsweredWithoutDialogs) {
  test::TFakeDialogs Fake;
  SetDialogProvider(&Fake);
  ShowPlainMessage("Нет картинок");
  // The fake returns Answer while Confirm holds. With Confirm false, AskText falls back to the
  // preset "2".
  Fake.Answer = "9";
  EXPECT_EQ(AskText("Выбор картинки", "Номер:", "2"), "9");
  Fake.Confirm = false;
  EXPECT_EQ(AskText("Выбор картинки", "Номер:", "2"), "2");
  SetDialogProvider(nullptr);
  EXPECT_EQ(Fake.Messages, QStringList{"Нет картинок"});
  ASSERT_EQ(Fake.Queries.size(), 2u);
  EXPECT_EQ(Fake.Queries[0].Caption, "Выбор картинки");
  EXPECT_EQ(Fake.Queries[1].Caption, "Выбор картинки");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Once the provider is reset, DialogProvider() no longer returns the fake.
  EXPECT_EQ(&DialogProvider() == &Fake, false);
}

}  // namespace

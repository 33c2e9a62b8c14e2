// The application title, the error text and the event dispatch that reports
// an error escaping a handler and goes on with the next event.
#include "ui/application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

#include "fakedialogs.h"
#include "picture/errors.h"
#include "printers.h"
#include "ui/dialogs.h"
#include "widgets/flatbutton.h"
#include "widgets/frametimer.h"

using namespace tintbox;

namespace {

// The cases pin down how a title comes from a program path: the part after the last slash, cut at
// its first dot, with the first character kept and the rest lowercased. For example,
// "MyGame.Final.EXE" is cut to "MyGame", and lowering "yGame" gives "Mygame"; ".hidden" is cut at
// position 0 and gives "".
TEST(ApplicationTitle, FromTheProgramFileName) {
  struct Case {
    const char* Path;
    const char* Want;
  } Cases[] = {
      {"MyGame.Final.EXE", "Mygame"},
      {"/usr/games/tintbox", "tintbox"},
      {"/opt/my.games/TINTBOX", "Tintbox"},  // a dot in a folder name does not count
      {"./Tintbox.bin", "Tintbox"},
      {"C.exe", "C"},
      {"x", "x"},
      {"", ""},
      {".hidden", ""},
      {"/home/ЁЛКА.exe", "Ёлка"},
      {"aBC", "abc"},  // the first character is kept as it is
  };
  // The title is computed a second time for the failure text, so a mismatch shows what came back
  // next to the path.
  for (const Case& C : Cases)
    EXPECT_EQ(ApplicationTitle(QString::fromUtf8(C.Path)), QString::fromUtf8(C.Want))
        << C.Path << ": got " << ApplicationTitle(QString::fromUtf8(C.Path)).toStdString();
}

TEST(ApplicationTitle, TheRunningProgramHasOne) {
  // The title comes from the test executable's own file name, so this holds only while the binary
  // is built as widget_tests.
  EXPECT_EQ(TApplication::Title(), QStringLiteral("widget_tests"));
}

// The cases show that a full stop is added when the last character's code is above '.' (letters,
// digits, Cyrillic, '/'). It is not added when the code is '.' or below, as with '!', ')', quotes,
// space and '-'. An empty message stays empty.
TEST(ErrorText, AppendsAFullStopAfterLettersAndDigits) {
  struct Case {
    const char* Message;
    const char* Want;
  } Cases[] = {
      {"", ""},
      {"Argument out of range", "Argument out of range."},
      {"'12a' is not a valid integer value for Integer type",
       "'12a' is not a valid integer value for Integer type."},
      {"Already done.", "Already done."},
      {"Stop!", "Stop!"},
      {"(see above)", "(see above)"},
      {"quoted'", "quoted'"},
      {"quoted\"", "quoted\""},
      {"trailing ", "trailing "},
      {"dash-", "dash-"},     // U+002D is below "."
      {"slash/", "slash/."},  // U+002F is above it
      {"ends in 7", "ends in 7."},
      {"Ошибка", "Ошибка."},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(ErrorText(QString::fromUtf8(C.Message)), QString::fromUtf8(C.Want))
        << "'" << C.Message << "': got '" << ErrorText(QString::fromUtf8(C.Message)).toStdString()
        << "'";
}

TEST(ErrorText, TheInnermostNonEmptyMessageOfNestedErrors) {
  try {
    try {
      throw EConvertError("inner");
    } catch (...) {
      // std::throw_with_nested throws an object that is both an EReadError and a
      // std::nested_exception holding the EConvertError being handled, so ExceptionMessage can
      // reach the inner one.
      std::throw_with_nested(EReadError("outer"));
    }
  } catch (const std::exception& E) {
    EXPECT_EQ(ExceptionMessage(E), "inner");
  }
  try {
    try {
      throw EConvertError("");
    } catch (...) {
      std::throw_with_nested(EReadError("outer"));
    }
  } catch (const std::exception& E) {
    // The inner message is empty, so ExceptionMessage falls back to the outer one.
    EXPECT_EQ(ExceptionMessage(E), "outer") << "an empty inner message is skipped";
  }
}

// One of the program's controls, whose press handler raises whatever it is
// given.
class Thrower : public TGraphicControlEx {
 public:
  using TGraphicControlEx::TGraphicControlEx;
  // Called on every press and free to throw, so each case can choose what escapes the handler.
  std::function<void()> OnPress;
  // Counted before OnPress runs, so a press whose handler throws still counts.
  int Presses = 0;

 protected:
  void mousePressEvent(QMouseEvent*) override {
    // Incremented first so that the count survives an exception from OnPress.
    ++Presses;
    if (OnPress) OnPress();
  }
};

class DispatchTest : public ::testing::Test {
 protected:
  // The fake provider takes the error reports, so they collect in Fake.Errors and no modal box
  // blocks the test. Point (50,50) falls on Target (0..100) and (190,40) on Button (150..230,
  // 20..60).
  void SetUp() override {
    SetDialogProvider(&Fake);
    Window = std::make_unique<QWidget>();
    Window->resize(300, 120);
    Target = new Thrower(Window.get());
    Target->setGeometry(0, 0, 100, 100);
    Button = new TFlatButton(Window.get());
    Button->setGeometry(150, 20, 80, 40);
    Button->SetCaption("3/8");
    Button->OnClick = [this](QObject*) { ++Clicks; };
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    // The pointer is parked at (290,110), over neither control, so no hover state is present when
    // a test starts.
    QTest::mouseMove(Window->windowHandle(), QPoint(290, 110));
  }
  void TearDown() override {
    // The window and its controls are destroyed while the fake provider is still installed; the
    // provider is removed only after that.
    Window.reset();
    SetDialogProvider(nullptr);
  }
  void ClickAt(QPoint P) { QTest::mouseClick(Window->windowHandle(), Qt::LeftButton, {}, P); }
  // Grabs the real screen pixels under the button rather than the widget's own rendering, so it
  // shows what is currently drawn. RGB32 makes pixelColor comparable with plain colours.
  QImage ButtonOnScreen() {
    return Window->windowHandle()
        ->screen()
        ->grabWindow(Window->winId(), Button->x(), Button->y(), Button->width(), Button->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }

  test::TFakeDialogs Fake;
  std::unique_ptr<QWidget> Window;
  Thrower* Target = nullptr;
  TFlatButton* Button = nullptr;
  // Counts the button's OnClick calls; the tests check it to see whether a press became a click.
  int Clicks = 0;
};

TEST_F(DispatchTest, AnErrorInAMouseHandlerIsReportedOnceAndTheLoopGoesOn) {
  Target->OnPress = [] {
    throw EConvertError("'12a' is not a valid integer value for Integer type");
  };
  // The handler throws inside event dispatch; the fake must receive the text exactly once, with
  // the full stop added by ErrorText.
  ClickAt(QPoint(50, 50));
  ASSERT_EQ(Fake.Errors.size(), 1);
  EXPECT_EQ(Fake.Errors[0], "'12a' is not a valid integer value for Integer type.");
  // The next events are handled as usual.
  ClickAt(QPoint(190, 40));
  EXPECT_EQ(Clicks, 1);
  ClickAt(QPoint(50, 50));
  // Both presses reached Target, so the failed first press did not stop delivery to it.
  EXPECT_EQ(Target->Presses, 2);
  EXPECT_EQ(Fake.Errors.size(), 2);
}

// The cases show four outcomes. A message already ending in '.' is not doubled. EAbort is reported
// as nothing. A plain std::runtime_error is reported like the program's own errors.
TEST_F(DispatchTest, ErrorKindsAndTexts) {
  struct Case {
    const char* What;
    std::function<void()> Raise;
    QStringList Want;
  } Cases[] = {
      {"out of range",
       [] { throw EArgumentOutOfRangeException("Argument out of range"); },
       {"Argument out of range."}},
      {"already ends in a full stop",
       [] { throw EReadError("Stream read error."); },
       {"Stream read error."}},
      {"silent kind", [] { throw EAbort("Operation aborted"); }, {}},
      {"any standard error", [] { throw std::runtime_error("disk full"); }, {"disk full."}},
  };
  for (const Case& C : Cases) {
    // Cleared for each case, so every expected list covers only that case's click.
    Fake.Errors.clear();
    Target->OnPress = C.Raise;
    ClickAt(QPoint(50, 50));
    EXPECT_EQ(Fake.Errors, C.Want) << C.What;
  }
}

// After OnClick throws, the button must not stay pressed or keep the mouse capture. Otherwise the
// next click would go astray.
TEST_F(DispatchTest, OnClickThatRaisesLeavesTheButtonUp) {
  Button->OnClick = [](QObject*) {
    throw EConvertError("'x' is not a valid integer value for Integer type");
  };
  QTest::mouseMove(Window->windowHandle(), QPoint(290, 110));
  const QImage Up = Button->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ClickAt(QPoint(190, 40));
  ASSERT_EQ(Fake.Errors.size(), 1);
  EXPECT_EQ(Fake.Errors[0], "'x' is not a valid integer value for Integer type.");
  EXPECT_FALSE(Button->States().testFlag(bsMouseDown));
  EXPECT_EQ(TGraphicControlEx::CaptureControl(), nullptr);
  // The screen shows it up (with the pointer still over it: the hover frame).
  EXPECT_NE(ButtonOnScreen().pixelColor(0, 0), QColor(Qt::black));
  // A second, harmless click that is counted shows that the button no longer holds a stuck press.
  Button->OnClick = [this](QObject*) { ++Clicks; };
  ClickAt(QPoint(190, 40));
  EXPECT_EQ(Clicks, 1) << "the button works again";
}

TEST_F(DispatchTest, AnErrorWhileAButtonIsHeldReleasesIt) {
  // Only a press, with no release, so the button is left held down while the error happens
  // elsewhere.
  QTest::mousePress(Window->windowHandle(), Qt::LeftButton, {}, QPoint(190, 40));
  ASSERT_TRUE(Button->States().testFlag(bsMouseDown));
  ASSERT_EQ(ButtonOnScreen().pixelColor(0, 0), QColor(Qt::black)) << "pressed look";
  // A zero-interval single shot runs the throwing lambda on the next event processing, so the
  // error passes through the same dispatch as the mouse handlers.
  QTimer::singleShot(0, [] { throw EArgumentOutOfRangeException("Argument out of range"); });
  QCoreApplication::processEvents();
  EXPECT_EQ(Fake.Errors, QStringList{"Argument out of range."});
  EXPECT_FALSE(Button->States().testFlag(bsMouseDown));
  EXPECT_NE(ButtonOnScreen().pixelColor(0, 0), QColor(Qt::black)) << "up again at once";
  // This release comes after the held press was cancelled, so it must not turn into a click.
  QTest::mouseRelease(Window->windowHandle(), Qt::LeftButton, {}, QPoint(190, 40));
  EXPECT_EQ(Clicks, 0) << "the cancelled press gives no click";
}

TEST_F(DispatchTest, AnErrorInATimerHandlerIsReportedAndTheTimerGoesOn) {
  TFrameTimer Timer(nullptr);
  int Ticks = 0;
  Timer.SetOnTimer([&] {
    // Only the first tick throws. Reaching three ticks shows that the timer kept running after the
    // reported error.
    if (++Ticks == 1) throw EReadError("Stream read error");
  });
  Timer.SetInterval(1);
  // Waits up to 5000 ms for the later ticks.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Ticks >= 3; }, 5000));
  EXPECT_EQ(Fake.Errors, QStringList{"Stream read error."});
}

TEST_F(DispatchTest, RunGuardedReportsAndTellsTheCaller) {
  bool Ran = false;
  // RunGuarded returns true when the action finishes and false after it has reported an escaping
  // error.
  EXPECT_TRUE(RunGuarded([&] { Ran = true; }));
  EXPECT_TRUE(Ran);
  EXPECT_FALSE(RunGuarded([] { throw EInvalidGraphic("Bitmap image is not valid"); }));
  EXPECT_EQ(Fake.Errors, QStringList{"Bitmap image is not valid."});
}

TEST(ErrorBox, TheRealBoxShowsTheTextWithTheErrorIcon) {
  // With no provider, the real message box appears, and RunGuarded blocks inside its modal loop.
  SetDialogProvider(nullptr);
  bool Seen = false;
  // A zero-interval timer keeps firing inside the box's nested event loop. That lets the test
  // inspect the box and close it.
  auto* Poll = new QTimer;
  Poll->setInterval(0);
  QObject::connect(Poll, &QTimer::timeout, [&Seen, Poll] {
    auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Polls again until the modal box is actually visible.
    if (!Box || !Box->isVisible()) return;
    Poll->stop();
    Poll->deleteLater();
    Seen = true;
    EXPECT_EQ(Box->icon(), QMessageBox::Critical);
    EXPECT_EQ(Box->windowTitle(), TApplication::Title());
    EXPECT_EQ(Box->text(), "Argument out of range.");
    EXPECT_EQ(Box->buttons().size(), 1);
    // Pressing OK ends the modal loop, so RunGuarded can return.
    Box->button(QMessageBox::Ok)->click();
  });
  Poll->start();
  EXPECT_FALSE(RunGuarded([] { throw EArgumentOutOfRangeException("Argument out of range"); }));
  // Shows that the polling lambda really found and checked the box.
  EXPECT_TRUE(Seen);
}

}  // namespace

// The window shown larger: every control at its own rectangle times one
// factor, centred; F11 and Escape in and out of full screen; the kiosk.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <map>
#include <string>

#include "seen.h"
#include "ui/dialogs.h"
#include "ui/mainwindow.h"

using namespace tintbox;
using namespace tintbox::seen;

namespace {

// Every designed control by name, with its rectangle in the window's client
// area.
std::map<std::string, QRect> ControlsOf(TForm1& AForm) {
  std::map<std::string, QRect> rects;
  const std::pair<const char*, QWidget*> controls[] = {
      {"im", AForm.im},         {"w", AForm.w},         {"Panel1", AForm.Panel1},
      {"ex", AForm.ex},         {"sh", AForm.sh},       {"prevbtn", AForm.prevbtn},
      {"maxbtn", AForm.maxbtn}, {"index", AForm.index}, {"an", AForm.an},
  };
  for (const auto& [name, control] : controls)
    rects[name] = QRect(control->mapTo(&AForm, QPoint(0, 0)), control->size());
  return rects;
}

TEST(ScaleLayout, EveryControlIsItsOwnRectangleTimesTheFactorCentred) {
  struct Case {
    QSize Screen;
    double Factor;  // as rounded to three places
  } Cases[] = {
      {{1366, 768}, 1.377},
      {{1920, 1080}, 1.935},
      {{1984, 1014}, 2.0},
      {{800, 600}, 0.806},
  };
  TForm1 form;
  const std::map<std::string, QRect> own = ControlsOf(form);
  for (const Case& c : Cases) {
    SCOPED_TRACE(testing::Message() << c.Screen.width() << " x " << c.Screen.height());
    const TScaleLayout layout = TScaleLayout::Fit(ClientSize, OuterSize, c.Screen);
    EXPECT_NEAR(layout.Factor, c.Factor, 0.0005);
    const double f = layout.Factor;
    // The client area times the factor, centred on the screen.
    const double left = (c.Screen.width() - 990 * f) / 2, top = (c.Screen.height() - 484 * f) / 2;
    EXPECT_NEAR(layout.Offset.x(), left, 1);
    EXPECT_NEAR(layout.Offset.y(), top, 1);
    form.SetScaleLayout(layout);
    for (const auto& [name, got] : ControlsOf(form)) {
      SCOPED_TRACE(name);
      const QRect& r = own.at(name);
      EXPECT_NEAR(got.left(), left + r.left() * f, 1.5) << Describe(got);
      EXPECT_NEAR(got.top(), top + r.top() * f, 1.5) << Describe(got);
      EXPECT_NEAR(got.width(), r.width() * f, 1.5) << Describe(got);
      EXPECT_NEAR(got.height(), r.height() * f, 1.5) << Describe(got);
    }
    EXPECT_EQ(DialogScale(), f);
  }
  // Back at 1x, every control is exactly where it was.
  form.SetScaleLayout(TScaleLayout());
  EXPECT_EQ(ControlsOf(form), own);
  EXPECT_EQ(DialogScale(), 1.0);
}

// Touching rectangles stay touching at any factor: the rounding is of edges.
TEST(ScaleLayout, NeighboursStayNeighbours) {
  for (double f : {0.806, 1.377, 1.935}) {
    const TScaleLayout layout{f, QPoint(3, 5)};
    const QRect a = layout.Map(QRect(2, 2, 640, 480)), b = layout.Map(QRect(642, 2, 2, 480));
    EXPECT_EQ(a.right() + 1, b.left()) << f;
  }
}

class FullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Form = std::make_unique<TForm1>();
    ShowAndWait(Form.get());
  }
  void TearDown() override {
    Form->OnClose = nullptr;
    Form.reset();
  }
  void Key(int AKey, Qt::KeyboardModifiers AShift = Qt::NoModifier) {
    QTest::keyClick(Form->windowHandle(), Qt::Key(AKey), AShift);
    QCoreApplication::processEvents();
  }
  QRect Screen() const { return Form->screen()->geometry(); }
  std::unique_ptr<TForm1> Form;
};

TEST_F(FullScreenTest, F11AndEscapeGoInAndBackToTheWindowAsItWas) {
  const QRect before = Form->geometry();
  const QImage pixels = Form->grab().toImage();
  for (int leave : {int(Qt::Key_F11), int(Qt::Key_Escape)}) {
    SCOPED_TRACE(leave == Qt::Key_F11 ? "F11" : "Escape");
    Key(Qt::Key_F11);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form->geometry() == Screen(); }))
        << Describe(Form->geometry());
    EXPECT_TRUE(Form->FullScreen());
    // The window colour round the game.
    EXPECT_EQ(Form->grab().toImage().pixel(0, 0) & 0xFFFFFF, Window & 0xFFFFFF);
    EXPECT_GT(Form->im->width(), 400);
    Key(leave);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form->geometry() == before; }))
        << Describe(Form->geometry());
    EXPECT_FALSE(Form->FullScreen());
    EXPECT_EQ(Form->minimumSize(), ClientSize);
    EXPECT_EQ(Form->maximumSize(), ClientSize);
    EXPECT_TRUE(Matches(Form->grab().toImage(), [&](int x, int y) { return pixels.pixel(x, y); }));
  }
}

TEST_F(FullScreenTest, EscapeInTheWindowDoesNothing) {
  const QRect before = Form->geometry();
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Form->FullScreen());
  EXPECT_EQ(Form->geometry(), before);
}

TEST_F(FullScreenTest, TheKioskKeepsTheChildInUntilShiftCtrlEscape) {
  bool closed = false;
  Form->OnClose = [&] { closed = true; };
  Form->SetKiosk(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Form->geometry() == Screen(); }));
  struct Attempt {
    const char* What;
    std::function<void()> Do;
  } Attempts[] = {
      {"closing the window", [&] { Form->close(); }},
      {"Escape", [&] { Key(Qt::Key_Escape); }},
      {"F11", [&] { Key(Qt::Key_F11); }},
      {"Ctrl+Escape", [&] { Key(Qt::Key_Escape, Qt::ControlModifier); }},
  };
  for (const Attempt& a : Attempts) {
    SCOPED_TRACE(a.What);
    a.Do();
    EXPECT_TRUE(Form->isVisible());
    EXPECT_FALSE(closed);
    EXPECT_TRUE(Form->FullScreen());
    EXPECT_EQ(Form->geometry(), Screen());
  }
  Key(Qt::Key_Escape, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(Form->isVisible());
}

// Outside the kiosk the chord is no key of the window's.
TEST_F(FullScreenTest, ShiftCtrlEscapeOutsideTheKioskKeepsTheWindow) {
  Key(Qt::Key_Escape, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_TRUE(Form->isVisible());
  EXPECT_FALSE(Form->Closed());
}

}  // namespace

namespace {

// In full screen the dialogs read as large as the game: a form made at a
// factor is that much larger, its text that much taller.
TEST(ScaledDialogs, TheFormsGrowWithTheFactor) {
  const QString prompt = QString::fromUtf8("Пожалуйста, введите номер картинки:");
  struct Sizes {
    QSize Input, Message;
    int TextHeight;
  };
  const auto measure = [&](double AFactor) {
    SetDialogScale(AFactor);
    TInputQueryForm input(QStringLiteral("Caption"), prompt, QStringLiteral("1"));
    // Short: a message wraps at half the screen's width.
    TMessageForm message(QString::fromUtf8("Нет картинок."));
    return Sizes{input.size(), message.size(), QFontMetrics(input.Edit()->font()).height()};
  };
  const Sizes one = measure(1);
  for (double f : {1.935, 0.806}) {
    SCOPED_TRACE(f);
    const Sizes at = measure(f);
    EXPECT_NEAR(double(at.Input.width()) / one.Input.width(), f, 0.15 * f);
    EXPECT_NEAR(double(at.Input.height()) / one.Input.height(), f, 0.2 * f);
    EXPECT_NEAR(double(at.Message.width()) / one.Message.width(), f, 0.15 * f);
    EXPECT_NEAR(double(at.TextHeight) / one.TextHeight, f, 0.2 * f);
  }
  SetDialogScale(1);
  const Sizes back = measure(1);
  EXPECT_EQ(back.Input, one.Input);
  EXPECT_EQ(back.Message, one.Message);
}

}  // namespace

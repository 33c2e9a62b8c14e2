// Printing a page: the page as it comes out of a PDF printer, read back as a
// picture with pdftoppm, and Ctrl+P in the game with its question and the
// print dialog answered by a scripted provider.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/testbitmaps.h"
#include "fakedialogs.h"
#include "game/game.h"
#include "game/start.h"
#include "picture/errors.h"
#include "rules/random.h"
#include "ui/dialogs.h"
#include "ui/mainwindow.h"
#include "ui/printpage.h"

using namespace tintbox;

namespace {

using testhelp::Ink;
using testhelp::TRows;

// A PDF file's first page as a picture, by pdftoppm at ADpi.
QImage PdfPage(const QString& APdf, int ADpi = 40) {
  QTemporaryDir Dir;
  const QString Out = Dir.filePath("page");
  QProcess P;
  P.start("pdftoppm", {"-r", QString::number(ADpi), "-png", "-singlefile", APdf, Out});
  if (!P.waitForFinished(60000) || P.exitCode() != 0) {
    ADD_FAILURE() << "pdftoppm failed: " << P.readAllStandardError().toStdString();
    return {};
  }
  return QImage(Out + ".png").convertToFormat(QImage::Format_RGB32);
}

QString PdfText(const QString& APdf) {
  QProcess P;
  P.start("pdftotext", {APdf, "-"});
  if (!P.waitForFinished(60000) || P.exitCode() != 0) return {};
  return QString::fromUtf8(P.readAllStandardOutput());
}

bool Dark(QRgb P) {
  return qGray(P) < 64;
}

bool Near(QRgb A, TColor B) {
  return std::abs(qRed(A) - GetRValue(B)) <= 8 && std::abs(qGreen(A) - GetGValue(B)) <= 8 &&
         std::abs(qBlue(A) - GetBValue(B)) <= 8;
}

std::string Name(QRgb P) {
  return "(" + std::to_string(qRed(P)) + "," + std::to_string(qGreen(P)) + "," +
         std::to_string(qBlue(P)) + ")";
}

// Where a printed picture lies on the page: its outer frame is black, so its
// top row is the first row with a dark pixel, and that row's dark pixels
// span its width.
struct TPrinted {
  QRect Rect;
  double Cell = 0;  // page pixels to a picture pixel
};

TPrinted FindPicture(const QImage& APage, const TRows& ARows) {
  for (int y = 0; y < APage.height(); ++y) {
    int Left = -1, Right = -1;
    for (int x = 0; x < APage.width(); ++x)
      if (Dark(APage.pixel(x, y))) {
        if (Left < 0) Left = x;
        Right = x;
      }
    if (Left < 0) continue;
    const double Cell = double(Right - Left + 1) / double(ARows[0].size());
    return {QRect(Left, y, Right - Left + 1, int(std::lround(Cell * double(ARows.size())))), Cell};
  }
  return {};
}

// Every picture pixel is printed as a block of its colour: checked a quarter
// of a block in from each side and at its middle, so a smoothed or shifted
// print fails.
void ExpectBlocks(const QImage& APage, const TRows& AWant) {
  const TPrinted P = FindPicture(APage, AWant);
  ASSERT_GT(P.Cell, 8) << "a picture pixel should print larger than this";
  for (size_t y = 0; y < AWant.size(); ++y)
    for (size_t x = 0; x < AWant[y].size(); ++x)
      for (double Fx : {0.25, 0.5, 0.75})
        for (double Fy : {0.25, 0.5, 0.75}) {
          const int Px = P.Rect.left() + int((double(x) + Fx) * P.Cell);
          const int Py = P.Rect.top() + int((double(y) + Fy) * P.Cell);
          const QRgb Got = APage.pixel(Px, Py);
          EXPECT_TRUE(Near(Got, Ink(AWant[y][x])))
              << "picture pixel " << x << "," << y << " ('" << AWant[y][x] << "') at " << Px << ","
              << Py << ": got " << Name(Got);
        }
}

// Three areas in a frame, one of them white, and an outline reaching into
// the first.
const TRows Coloured = {
    "##########",
    "#aa#bb#..#",
    "#a##bb#..#",
    "##########",
};
const TRows Blank = {
    "##########",
    "#..#..#..#",
    "#.##..#..#",
    "##########",
};

std::unique_ptr<TBitmap> BitmapOf(const TRows& ARows) {
  auto B = std::make_unique<TBitmap>();
  testhelp::DrawRows(*B, ARows);
  return B;
}

class PrintPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Dialogs.OutputFile = Dir.filePath("page.pdf");
    Dialogs.QuestionAnswer = mrYes;
    SetDialogProvider(&Dialogs);
  }
  void TearDown() override { SetDialogProvider(nullptr); }

  QTemporaryDir Dir;
  test::TFakeDialogs Dialogs;
};

TEST_F(PrintPageTest, ThePicturePrintsFittedCentredAndSharp) {
  struct Case {
    const char* What;
    TRows Picture;
  } Cases[] = {{"coloured", Coloured}, {"blank", Blank}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    QFile::remove(Dialogs.OutputFile);
    ASSERT_TRUE(PrintPage(*BitmapOf(C.Picture), 7));
    ASSERT_TRUE(QFile::exists(Dialogs.OutputFile));
    const QImage Page = PdfPage(Dialogs.OutputFile);
    ASSERT_FALSE(Page.isNull());
    ExpectBlocks(Page, C.Picture);

    // Fitted: a wide picture fills most of a page turned to landscape, and
    // sits in the middle of it.
    const TPrinted P = FindPicture(Page, C.Picture);
    EXPECT_GT(Page.width(), Page.height()) << "landscape for a wide picture";
    EXPECT_GT(P.Rect.width(), Page.width() * 7 / 10);
    const int LeftGap = P.Rect.left(), RightGap = Page.width() - 1 - P.Rect.right();
    EXPECT_LE(std::abs(LeftGap - RightGap), 2) << LeftGap << " left, " << RightGap << " right";
    EXPECT_GT(LeftGap, 0);

    // The foot: a small line of text below the picture, and nothing else.
    int FootTop = -1, FootBottom = -1;
    for (int y = P.Rect.bottom() + 2; y < Page.height(); ++y)
      for (int x = 0; x < Page.width(); ++x)
        if (qGray(Page.pixel(x, y)) < 200) {
          if (FootTop < 0) FootTop = y;
          FootBottom = y;
        }
    ASSERT_GE(FootTop, 0) << "no foot line";
    EXPECT_LT(FootBottom - FootTop, Page.height() / 20) << "the foot should be small";
    const QString Text = PdfText(Dialogs.OutputFile).simplified();
    EXPECT_TRUE(Text.contains(QStringLiteral("Tintbox")) && Text.contains(QStringLiteral("7")))
        << Text.toStdString();
  }
}

TEST_F(PrintPageTest, ATallPictureStandsOnAPortraitPage) {
  const TRows Tall = {"###", "#a#", "#.#", "#b#", "###"};
  ASSERT_TRUE(PrintPage(*BitmapOf(Tall), 12));
  const QImage Page = PdfPage(Dialogs.OutputFile);
  ASSERT_FALSE(Page.isNull());
  EXPECT_LT(Page.width(), Page.height());
  ExpectBlocks(Page, Tall);
}

TEST_F(PrintPageTest, CancellingPrintsNothing) {
  Dialogs.Print = false;
  EXPECT_FALSE(PrintPage(*BitmapOf(Coloured), 1));
  EXPECT_EQ(Dialogs.PrintDialogs, 1);
  EXPECT_TRUE(QDir(Dir.path()).isEmpty()) << "a file was written";
}

TEST_F(PrintPageTest, AFileThatCannotBeWrittenIsAnError) {
  Dialogs.OutputFile = Dir.filePath("no such folder/page.pdf");
  try {
    PrintPage(*BitmapOf(Coloured), 1);
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError& E) {
    EXPECT_NE(E.Message().find("no such folder/page.pdf"), std::string::npos) << E.Message();
  }
}

// ---------------------------------------------------------------------------
// Ctrl+P in the game.

const char* const Question =
    "Напечатать пустую страницу, чтобы раскрашивать карандашами? Если нет, картинка будет "
    "напечатана такой, какой она раскрашена сейчас.";

class PrintKeyTest : public PrintPageTest {
 protected:
  void TearDown() override {
    if (Form) Form->OnClose = nullptr;
    Game.reset();
    Form.reset();
    PrintPageTest::TearDown();
  }

  // As the program starts; AOpenFirst false leaves out the opening of
  // picture 1 before the window shows.
  void Start(const TRows& APicture, bool AOpenFirst = true) {
    ASSERT_TRUE(QDir(Dir.path()).mkpath("img"));
    QFile F(Dir.filePath("img/1.bmp"));
    const std::vector<uint8_t> Bytes = testhelp::BitmapFile(APicture);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    ASSERT_EQ(F.write(reinterpret_cast<const char*>(Bytes.data()), qint64(Bytes.size())),
              qint64(Bytes.size()));
    F.close();
    Random.SetState(1);
    Form = std::make_unique<TForm1>();
    Game = std::make_unique<TGame>(*Form, Random, Dir.filePath("tintbox").toStdString());
    if (AOpenFirst) {
      ASSERT_TRUE(StartGame(*Game, *Form));
    } else {
      Game->FormCreate();
      Form->show();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  }

  // A click on picture pixel (x, y) with the colour of ALetter picked.
  void Fill(char ALetter, int x, int y) {
    for (QObject* Child : Form->Panel1->children()) {
      auto* B = qobject_cast<TFlatButton*>(Child);
      if (B && B->Tag == PaletteTag && B->Color() == Ink(ALetter)) Game->ColorButtonClick(B);
    }
    const QPoint InWindow = Form->im->mapTo(Form.get(), QPoint(x, y));
    QCursor::setPos(Form->mapToGlobal(InWindow));
    QTest::mouseClick(Form->windowHandle(), Qt::LeftButton, {}, InWindow);
  }

  void CtrlP() { QTest::keyClick(Form->windowHandle(), Qt::Key_P, Qt::ControlModifier); }

  TRows Picture() const { return testhelp::RowsOf(*Form->im->Picture().Bitmap()); }

  TRandom Random;
  std::unique_ptr<TForm1> Form;
  std::unique_ptr<TGame> Game;
};

TEST_F(PrintKeyTest, TheAnswerChoosesTheBlankPageOrTheWorkSoFar) {
  struct Case {
    TModalResult Answer;
    TRows Want;
  } Cases[] = {
      {mrYes, Blank},
      {mrNo, {"##########", "#aa#..#..#", "#a##..#..#", "##########"}},
  };
  Start(Coloured);
  Fill('a', 1, 1);
  const TRows Before = Picture();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Answer == mrYes ? "yes" : "no");
    QFile::remove(Dialogs.OutputFile);
    Dialogs.Questions.clear();
    Dialogs.QuestionAnswer = C.Answer;
    CtrlP();
    ASSERT_EQ(Dialogs.Questions.size(), 1);
    EXPECT_EQ(Dialogs.Questions[0], QString::fromUtf8(Question));
    EXPECT_TRUE(Dialogs.Errors.empty());
    const QImage Page = PdfPage(Dialogs.OutputFile);
    ASSERT_FALSE(Page.isNull());
    ExpectBlocks(Page, C.Want);
    EXPECT_EQ(Picture(), Before) << "printing changed the picture";
  }
}

TEST_F(PrintKeyTest, CancellingEitherDialogPrintsAndChangesNothing) {
  struct Case {
    const char* What;
    TModalResult Answer;
    bool Print;
    int WantPrintDialogs;
  } Cases[] = {
      {"the question", mrCancel, true, 0},
      {"the print dialog", mrYes, false, 1},
  };
  Start(Coloured);
  Fill('a', 1, 1);
  const TRows Before = Picture();
  const TColor Brush = Form->im->Canvas().Brush.Color();
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    Dialogs.PrintDialogs = 0;
    Dialogs.QuestionAnswer = C.Answer;
    Dialogs.Print = C.Print;
    CtrlP();
    EXPECT_EQ(Dialogs.PrintDialogs, C.WantPrintDialogs);
    EXPECT_FALSE(QFile::exists(Dialogs.OutputFile));
    EXPECT_EQ(Picture(), Before);
    EXPECT_EQ(Form->im->Canvas().Brush.Color(), Brush);
    EXPECT_TRUE(Dialogs.Errors.empty());
  }
  // The game goes on.
  Fill('b', 5, 1);
  EXPECT_EQ(Picture()[1], "#aa#bb#..#");
}

TEST_F(PrintKeyTest, OnlyCtrlPPrints) {
  struct Case {
    const char* What;
    int Key;
    Qt::KeyboardModifiers Shift;
    bool WantAsked;
  } Cases[] = {
      {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, true},
      {"Ctrl+З on a Russian layout", 0x0417, Qt::ControlModifier, true},
      {"P", Qt::Key_P, Qt::NoModifier, false},
      {"Ctrl+Shift+P", Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, false},
      {"Ctrl+Alt+P", Qt::Key_P, Qt::ControlModifier | Qt::AltModifier, false},
  };
  Start(Coloured);
  Dialogs.QuestionAnswer = mrCancel;
  for (const Case& C : Cases) {
    Dialogs.Questions.clear();
    // As the window system delivers it (QTest knows no Cyrillic keys).
    QKeyEvent Press(QEvent::KeyPress, C.Key, C.Shift);
    QApplication::sendEvent(Form.get(), &Press);
    EXPECT_EQ(Dialogs.Questions.size(), C.WantAsked ? 1 : 0) << C.What;
  }
}

TEST_F(PrintKeyTest, PrintsWhileTheHintFlashesAndOnceSolved) {
  Start(Coloured);
  Dialogs.QuestionAnswer = mrNo;
  Game->ShowHint();
  ASSERT_TRUE(Form->im->Flashing());
  CtrlP();
  EXPECT_TRUE(QFile::exists(Dialogs.OutputFile)) << "while the hint flashes";
  QFile::remove(Dialogs.OutputFile);
  Fill('a', 1, 1);
  Fill('b', 5, 1);
  ASSERT_TRUE(Form->an->isVisible()) << "solved";
  CtrlP();
  ASSERT_TRUE(QFile::exists(Dialogs.OutputFile)) << "once solved";
  ExpectBlocks(PdfPage(Dialogs.OutputFile), Coloured);
}

TEST_F(PrintKeyTest, NothingToPrintWhileNoPictureIsOpen) {
  // The window before its first picture is opened.
  Start(Coloured, /*AOpenFirst=*/false);
  ASSERT_EQ(Form->im->Picture().Bitmap(), nullptr);
  CtrlP();
  EXPECT_TRUE(Dialogs.Questions.empty());
  EXPECT_EQ(Dialogs.PrintDialogs, 0);
  EXPECT_TRUE(Dialogs.Errors.empty());
}

TEST_F(PrintKeyTest, AnErrorGoesToTheErrorReport) {
  Start(Coloured);
  Dialogs.OutputFile = Dir.filePath("no such folder/page.pdf");
  CtrlP();
  ASSERT_EQ(Dialogs.Errors.size(), 1);
  EXPECT_TRUE(Dialogs.Errors[0].startsWith("Cannot open file")) << Dialogs.Errors[0].toStdString();
  // The game goes on.
  Fill('a', 1, 1);
  EXPECT_EQ(Picture()[1], "#aa#..#..#");
}

}  // namespace

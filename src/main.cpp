// Tintbox: a picture-colouring game.
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "game/game.h"
#include "game/start.h"
#include "rules/options.h"
#include "rules/random.h"
#include "ui/application.h"
#include "ui/language.h"
#include "ui/layoutprint.h"
#include "ui/mainwindow.h"

namespace {

std::vector<std::string> Arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

// The one line naming AOption, the usage, and the exit status for it.
int WrongOption(const std::string& AOption) {
  std::fprintf(stderr, "%s\n%s\n", tintbox::WrongOptionMessage(AOption).c_str(),
               tintbox::Usage().c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tintbox;
  // --help and a wrong option answer without a display, before the
  // application object (which needs one) takes Qt's own options out of argv.
  const TOptions early = ParseOptions(Arguments(argc, argv));
  if (early.Wrong && !IsToolkitOption(*early.Wrong)) return WrongOption(*early.Wrong);
  if (early.Help && !early.Wrong) {
    std::fputs(Help().c_str(), stdout);
    return 0;
  }
  // The palette order differs from run to run.
  Randomize();

  TApplication app(argc, argv);
  // Qt has taken its own options out of argv by now: what is left is ours.
  const TOptions options = ParseOptions(Arguments(argc, argv));
  if (options.Wrong) return WrongOption(*options.Wrong);
  if (options.Help) {
    std::fputs(Help().c_str(), stdout);
    return 0;
  }
  // The player's language, from the environment; under C nothing is loaded.
  InstallLanguage(EnvironmentLanguage());
  // So that a desktop groups the window with its menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral(TINTBOX_APPID));
  // Reading the system's fonts takes a while: do it on another core while the
  // window and picture 1 are being set up, before anything measures text.
  std::jthread fonts(&TForm1::PrepareFonts);
  TForm1 form;
  if (options.Kiosk)
    form.SetKiosk(true);
  else if (options.FullScreen)
    form.SetFullScreen(true);
  // TINTBOX_MUTE=1 starts the game silent (M still turns the sounds on).
  const QByteArray mute = qgetenv("TINTBOX_MUTE");
  if (!mute.isEmpty() && mute != "0") form.sounds.SetMuted(true);
  // The program file with its links resolved: the pictures lie beside it.
  TGame game(form, ProgramRandom(), QCoreApplication::applicationFilePath().toStdString(),
             options.Folder);
  if (options.PrintLayout) PrintLayoutOnFirstPaint(form);
  if (!StartGame(game, form)) return 0;
  return app.exec();
}

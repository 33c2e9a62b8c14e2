// Tintbox: a picture-colouring game.
#include <optional>
#include <string>
#include <thread>

#include "game/game.h"
#include "game/start.h"
#include "rules/random.h"
#include "ui/application.h"
#include "ui/language.h"
#include "ui/layoutprint.h"
#include "ui/mainwindow.h"

namespace {

// The command line, once Qt has taken its own options out of it:
//   tintbox [--print-layout] [FOLDER]
// FOLDER: the pictures to play instead of the img/ beside the program.
// --print-layout: print the window's layout (ui/layoutprint.h) once it has
// first painted, for the end-to-end tests.
struct TOptions {
  std::optional<std::string> Folder;
  bool PrintLayout = false;
};

TOptions ParseOptions(int argc, char** argv) {
  TOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--print-layout")
      options.PrintLayout = true;
    else if (!options.Folder)
      options.Folder = arg;
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tintbox;
  // The palette order differs from run to run.
  Randomize();

  TApplication app(argc, argv);
  // The player's language, from the environment; under C nothing is loaded.
  InstallLanguage(EnvironmentLanguage());
  // So that a desktop groups the window with its menu entry.
  QGuiApplication::setDesktopFileName(QStringLiteral(TINTBOX_APPID));
  const TOptions options = ParseOptions(argc, argv);
  // Reading the system's fonts takes a while: do it on another core while the
  // window and picture 1 are being set up, before anything measures text.
  std::jthread fonts(&TForm1::PrepareFonts);
  TForm1 form;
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

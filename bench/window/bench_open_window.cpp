// Opening a picture in the game's own window, as a player does: the game's
// LoadPicture (the loading look painted, the file read, scanned and
// shuffled, the palette buttons made, the picture blanked) and the window
// repainted, on Qt's offscreen platform; beside stb_image reading the same
// file from disk, in the same run. Both count the CPU time of the whole
// process, so that work Qt hands to its own threads counts too.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QTest>
#include <string>

#include "game/game.h"
#include "rules/random.h"
#include "stb_peer.h"
#include "ui/application.h"
#include "ui/mainwindow.h"

namespace {

using namespace tintbox;

// The bundled pictures lie in img/ beside this (imagined) program file.
const std::string ProgramFile = std::string(TINTBOX_SOURCE_DIR) + "/tintbox";
const std::string PictureFile = std::string(TINTBOX_SOURCE_DIR) + "/img/1.bmp";

void BM_OpenPictureInWindow(benchmark::State& state) {
  TRandom random(1);
  TForm1 form;
  TGame game(form, random, ProgramFile);
  game.FormCreate();
  game.FormShow();
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    state.SkipWithError("the window did not show");
    return;
  }
  for (auto _ : state) {
    game.LoadPicture(1);
    form.repaint();
  }
  state.counters["colours"] = double(game.ColorsList()->Count());
}
BENCHMARK(BM_OpenPictureInWindow)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// A full repaint of the window with picture 1 open: at 1x, and full screen
// on a 1920 x 1080 screen (the whole game 1.935 times as large; the window
// laid out as full screen lays it out, whatever the offscreen screen's size).
void RepaintWindow(benchmark::State& state, QSize AScreen) {
  TRandom random(1);
  TForm1 form;
  TGame game(form, random, ProgramFile);
  game.FormCreate();
  game.FormShow();
  if (AScreen != ClientSize) {
    form.setFixedSize(AScreen);
    form.SetScaleLayout(TScaleLayout::Fit(ClientSize, OuterSize, AScreen));
  }
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) {
    state.SkipWithError("the window did not show");
    return;
  }
  // Painted whole into an image of the window's size, every control as on
  // the screen: a repaint of the window would repaint only what changed.
  QImage image(form.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    form.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["factor"] = form.ScaleLayout().Factor;
}

void BM_RepaintWindow(benchmark::State& state) {
  RepaintWindow(state, ClientSize);
}
BENCHMARK(BM_RepaintWindow)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_RepaintFullScreenWindow(benchmark::State& state) {
  RepaintWindow(state, QSize(1920, 1080));
}
BENCHMARK(BM_RepaintFullScreenWindow)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_StbOpenFileBesideWindow(benchmark::State& state) {
  StbLoadEachIteration(state, PictureFile);
}
BENCHMARK(BM_StbOpenFileBesideWindow)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Painting the picture area zoomed 4x about its middle with the numbers on
// (every area of picture 1 wrong), as a repaint after a wheel notch or a step
// of a drag paints it, into a 640x480 image; beside Qt's own drawImage of the
// same source rectangle scaled to the same size without smoothing, in the
// same run.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <string>

#include "picture/picture.h"
#include "rules/colorslist.h"
#include "rules/numbers.h"
#include "rules/random.h"
#include "widgets/control.h"
#include "widgets/image.h"

namespace {

using namespace tintbox;

const std::string PictureFile = std::string(TINTBOX_SOURCE_DIR) + "/img/1.bmp";

// Picture 1 blanked as the game blanks it, every area wrong.
void OpenBlank(TImage& AImage, TColorsList& AList) {
  AImage.Picture().LoadFromFile(PictureFile);
  TRandom random(1);
  ScanPicture(*AImage.Picture().Bitmap(), AList);
  AList.Shuffle(random);
  BlankPicture(AImage.Canvas(), AList);
}

void BM_PaintZoomedView(benchmark::State& state) {
  QWidget parent;
  parent.resize(644, 484);
  TImage image(&parent);
  image.setGeometry(2, 2, 640, 480);
  image.SetZoomable(true);
  TColorsList list;
  OpenBlank(image, list);
  for (int k = 0; k < 6; ++k) image.ZoomStep(1);
  const TView& view = image.View();
  image.SetNumbers(PlaceNumbers(*image.Picture().Bitmap(), list, view.VisiblePart(), view.Zoom()));
  QImage target(640, 480, QImage::Format_RGB32);
  for (auto _ : state) {
    image.render(&target);
    benchmark::ClobberMemory();
  }
  state.counters["numbers"] = double(image.Numbers().size());
}
BENCHMARK(BM_PaintZoomedView)->Unit(benchmark::kMicrosecond);

void BM_QtDrawImageZoomed(benchmark::State& state) {
  // The same pixels as a 32-bit image, the format Qt draws fastest.
  const QImage source =
      QImage(QString::fromStdString(PictureFile)).convertToFormat(QImage::Format_RGB32);
  QImage target(640, 480, QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter painter(&target);
    painter.drawImage(QRectF(0, 0, 640, 480), source, QRectF(240, 180, 160, 120));
    painter.end();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_QtDrawImageZoomed)->Unit(benchmark::kMicrosecond);

}  // namespace

// The mapping between a control's screen pixels and its picture's: 1x is the
// identity, the picture point under the pointer stays across zoom steps, the
// view stays on the picture, and the window's factor scales it all.
#include "picture/view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "picture/bitmap.h"
#include "picture/draw.h"

namespace tintbox {
namespace {

TView ViewOf(int32_t APicW, int32_t APicH, int32_t AClientW, int32_t AClientH, double AScale = 1) {
  TView v;
  v.SetPicture(APicW, APicH);
  v.SetScale(AScale);
  v.SetClient(AClientW, AClientH);
  return v;
}

TEST(View, AtOneXEveryScreenPixelShowsItsOwnPicturePixel) {
  const TView v = ViewOf(640, 480, 640, 480);
  for (const TPoint p : {TPoint{0, 0}, TPoint{639, 479}, TPoint{17, 300}, TPoint{-1, 480}})
    EXPECT_EQ(v.PictureAt(p.X, p.Y), p) << p.X << "," << p.Y;
  EXPECT_EQ(v.ScreenRect({3, 4, 10, 12}), (TRect{3, 4, 10, 12}));
  EXPECT_EQ(v.VisiblePart(), (TRect{0, 0, 640, 480}));
  EXPECT_FALSE(v.Zoomed());
}

// Notches about the pointer: the picture point under it stays under it (to a
// thousandth of a pixel: the origin keeps to a grid of 1/1024).
TEST(View, ThePicturePointUnderThePointerStaysAcrossSteps) {
  struct Case {
    double Scale;
    double X, Y;  // the pointer, on the screen
    int Steps[4];
  } Cases[] = {
      {1, 320.5, 240.5, {1, 1, 1, -1}},   {1, 100.5, 400.5, {3, 2, -4, 1}},
      {1, 10.5, 10.5, {6, -2, -1, 3}},    {1.5, 500.5, 333.5, {1, 1, 1, 1}},
      {2, 1000.5, 700.5, {2, 4, -3, -1}},
  };
  for (const Case& c : Cases) {
    TView v = ViewOf(640, 480, int32_t(640 * c.Scale), int32_t(480 * c.Scale), c.Scale);
    const double px = v.PictureX(c.X), py = v.PictureY(c.Y);
    for (int s : c.Steps) {
      v.StepAt(s, c.X, c.Y);
      EXPECT_NEAR(v.PictureX(c.X), px, 1e-3) << "scale " << c.Scale << " step " << s;
      EXPECT_NEAR(v.PictureY(c.Y), py, 1e-3) << "scale " << c.Scale << " step " << s;
      EXPECT_EQ(v.PictureAt(int32_t(c.X), int32_t(c.Y)), (TPoint{int32_t(px), int32_t(py)}));
    }
  }
}

TEST(View, StepsRunFromOneXToEightXAndStopThere) {
  TView v = ViewOf(640, 480, 640, 480);
  const double Want[] = {1.26, 1.587, 2, 2.52, 3.175, 4, 5.04, 6.35, 8, 8};
  for (double w : Want) {
    v.StepAt(1, 100, 100);
    EXPECT_NEAR(v.Zoom(), w, 0.001);
  }
  v.StepAt(-3, 100, 100);
  EXPECT_EQ(v.Zoom(), 4);
  v.StepAt(-100, 100, 100);
  EXPECT_EQ(v.Zoom(), 1);
  EXPECT_EQ(v.OriginX(), 0);
  EXPECT_EQ(v.OriginY(), 0);
  // From a zoom between steps (a pinch) the next step up or down.
  v.ZoomAt(2.2, 0, 0);
  v.StepAt(1, 0, 0);
  EXPECT_NEAR(v.Zoom(), 2.52, 0.001);
  v.ZoomAt(2.2, 0, 0);
  v.StepAt(-1, 0, 0);
  EXPECT_EQ(v.Zoom(), 2);
}

// Zooming near an edge, and panning far, leave no gap beside a picture that
// is as large as the control; a smaller one shows at least its 1x size.
TEST(View, TheViewStaysOnThePicture) {
  struct Case {
    const char* What;
    int32_t PicW, PicH;
    double Zoom, AtX, AtY, PanX, PanY;
    double WantX, WantY;  // origin
  } Cases[] = {
      {"zoom at the top-left corner", 640, 480, 2, 0, 0, 0, 0, 0, 0},
      {"zoom at the bottom-right corner", 640, 480, 2, 640, 480, 0, 0, -640, -480},
      {"pan past the left edge", 640, 480, 4, 320, 240, 5000, 0, 0, -720},
      {"pan past the bottom", 640, 480, 4, 320, 240, 0, -5000, -960, -1440},
      // A smaller picture keeps the point under the pointer, and shows at
      // least its size at 1x.
      {"small picture at 2x, zoom at its right", 200, 100, 2, 200, 100, 0, 0, -200, -100},
      {"small picture panned right", 200, 100, 2, 0, 0, 9000, 9000, 440, 380},
      {"small picture panned left", 200, 100, 4, 0, 0, -9000, -9000, -600, -300},
  };
  for (const Case& c : Cases) {
    TView v = ViewOf(c.PicW, c.PicH, 640, 480);
    v.ZoomAt(c.Zoom, c.AtX, c.AtY);
    v.PanBy(c.PanX, c.PanY);
    EXPECT_EQ(v.OriginX(), c.WantX) << c.What;
    EXPECT_EQ(v.OriginY(), c.WantY) << c.What;
  }
}

TEST(View, ScreenRectsAndTheVisiblePartAtAZoom) {
  TView v = ViewOf(640, 480, 640, 480);
  v.ZoomAt(4, 0, 0);
  v.PanBy(-400, -40);  // picture pixel (100, 10) at the top-left
  EXPECT_EQ(v.PictureAt(0, 0), (TPoint{100, 10}));
  EXPECT_EQ(v.PictureAt(3, 3), (TPoint{100, 10}));
  EXPECT_EQ(v.PictureAt(4, 3), (TPoint{101, 10}));
  EXPECT_EQ(v.ScreenRect({101, 10, 103, 11}), (TRect{4, 0, 12, 4}));
  EXPECT_EQ(v.VisiblePart(), (TRect{100, 10, 260, 130}));
  // A quarter pixel off: the part pixels show, whole or in part.
  v.PanBy(-1, -1);
  EXPECT_EQ(v.VisiblePart(), (TRect{100, 10, 261, 131}));
}

// The window's factor: at 1x zoom the picture is that much larger from the
// top-left corner; a zoom multiplies it; the part in view stays as it grows.
TEST(View, TheWindowsFactor) {
  TView v = ViewOf(640, 480, 960, 720, 1.5);
  EXPECT_EQ(v.Factor(), 1.5);
  // Screen pixel centres 0.5, 1.5, 2.5 fall on picture pixels 0, 1, 1:
  // alternately one and two screen pixels a picture pixel, none dropped.
  EXPECT_EQ(v.PictureAt(0, 0), (TPoint{0, 0}));
  EXPECT_EQ(v.PictureAt(1, 1), (TPoint{1, 1}));
  EXPECT_EQ(v.PictureAt(2, 2), (TPoint{1, 1}));
  EXPECT_EQ(v.PictureAt(3, 3), (TPoint{2, 2}));
  EXPECT_EQ(v.VisiblePart(), (TRect{0, 0, 640, 480}));
  v.ZoomAt(2, 480, 360);
  EXPECT_EQ(v.Factor(), 3);
  EXPECT_EQ(v.VisiblePart(), (TRect{160, 120, 480, 360}));
  // Out of full screen the same part stays in view.
  v.SetScale(1);
  v.SetClient(640, 480);
  EXPECT_EQ(v.VisiblePart(), (TRect{160, 120, 480, 360}));
  v.Reset();
  EXPECT_EQ(v.PictureAt(5, 7), (TPoint{5, 7}));
}

// The view drawn into a band of rows: every pixel takes the picture pixel
// under it, nothing beyond the picture is touched.
TEST(DrawView, EachScreenPixelTakesThePicturePixelUnderIt) {
  TBitmap b;
  b.SetSize(5, 4);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 5; ++x) b.WritablePixels()[y * 5 + x] = RGB(uint8_t(x), uint8_t(y), 7);
  for (double scale : {1.0, 1.5}) {
    TView v = ViewOf(5, 4, int32_t(20 * scale), int32_t(20 * scale), scale);
    v.ZoomAt(2.52, 3, 3);
    const int32_t Left = 2, Top = 5, W = 17, H = 9;
    std::vector<uint32_t> band(size_t(W * H), 0x12345678u);
    DrawView(TSurface32{band.data(), W, H, W}, Left, Top, v, b);
    for (int32_t y = 0; y < H; ++y)
      for (int32_t x = 0; x < W; ++x) {
        const TPoint p = v.PictureAt(Left + x, Top + y);
        const bool on = p.X >= 0 && p.Y >= 0 && p.X < 5 && p.Y < 4;
        EXPECT_EQ(band[size_t(y * W + x)], on ? ToRGB32(b.PixelAt(p.X, p.Y)) : 0x12345678u)
            << "scale " << scale << " at " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace tintbox

// gen_pictures: draws the bundled pictures.
//
//   gen_pictures OUTDIR      writes OUTDIR/1.bmp, OUTDIR/2.bmp, ... (tools/pictures.h lists them)
//
// The bundled set in img/ is made by `gen_pictures img` from the repository
// root. Every picture is drawn here from simple shapes (circles, ellipses,
// polygons, rectangles, thick lines), rasterised at pixel centres without
// anti-aliasing. Each filled shape gets a black outline on the inside of its
// edge, so two colours never meet without black between them; a black frame
// round the picture keeps every area's first scanned pixel below black, so
// the game finds a seed point in each. Specks left between outlines are
// inked black. The files vary in format on purpose: 24-bit, 8-bit with a
// colour table, RLE8, 4-bit, 16-bit 5-6-5 bit fields, top-down rows, and
// sizes of 640x480 and 480x360.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "picture/areawalk.h"
#include "picture/bmpwriter.h"
#include "picture/color.h"
#include "pictures.h"
#include "rules/limits.h"
#include "writefile.h"

using tintbox::RGB;
using tintbox::TBmpFileFormat;
using tintbox::TColor;

namespace {

constexpr TColor Black = 0;
constexpr double Pi = 3.14159265358979323846;

// ---------------------------------------------------------------------------
// Shapes: a union of primitives, each an inside test with a bounding box.

struct TPrim {
  std::function<bool(double, double)> inside;
  double x0, y0, x1, y1;
};
using TShape = std::vector<TPrim>;

TShape operator+(TShape a, const TShape& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TShape Ellipse(double cx, double cy, double rx, double ry, double degrees = 0) {
  const double c = std::cos(degrees * Pi / 180), s = std::sin(degrees * Pi / 180);
  const double r = std::max(rx, ry);
  return {{[=](double x, double y) {
             const double dx = x - cx, dy = y - cy;
             const double u = (dx * c + dy * s) / rx, v = (-dx * s + dy * c) / ry;
             return u * u + v * v <= 1.0;
           },
           cx - r, cy - r, cx + r, cy + r}};
}

TShape Circle(double cx, double cy, double r) {
  return Ellipse(cx, cy, r, r);
}

TShape Rect(double x0, double y0, double x1, double y1) {
  return {
      {[=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, x0, y0, x1, y1}};
}

struct TPt {
  double x, y;
};

TShape Poly(std::vector<TPt> p) {
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const TPt& q : p) {
    x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  }
  return {{[p](double x, double y) {
             bool in = false;  // even-odd rule
             for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
               if ((p[i].y > y) != (p[j].y > y) &&
                   x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) {
                 in = !in;
               }
             }
             return in;
           },
           x0, y0, x1, y1}};
}

// A thick segment with round ends.
TShape Capsule(double ax, double ay, double bx, double by, double r) {
  return {{[=](double x, double y) {
             const double vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
             double t = len2 > 0 ? ((x - ax) * vx + (y - ay) * vy) / len2 : 0;
             t = std::clamp(t, 0.0, 1.0);
             const double dx = x - (ax + t * vx), dy = y - (ay + t * vy);
             return dx * dx + dy * dy <= r * r;
           },
           std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r}};
}

TShape Star(double cx, double cy, double outer, double inner, int points, double degrees = -90) {
  std::vector<TPt> p;
  for (int i = 0; i < 2 * points; ++i) {
    const double a = (degrees + i * 180.0 / points) * Pi / 180, r = i % 2 ? inner : outer;
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return Poly(p);
}

// ---------------------------------------------------------------------------
// A picture being drawn.

class TPainter {
  struct TRun {
    int Y, From, To;
  };

 public:
  TPainter(int w, int h, TColor background) : W(w), H(h), Px(size_t(w) * size_t(h), background) {}

  // Fills the shape and draws its outline, AOutline pixels thick, inside it.
  void Fill(const TShape& AShape, TColor AColor, double AOutline = 3.5) {
    Paint(AShape, AColor, AOutline);
  }
  // A black shape (pupils, tyres, whiskers).
  void Ink(const TShape& AShape) { Paint(AShape, Black, 0); }
  void Line(double ax, double ay, double bx, double by, double width) {
    Ink(Capsule(ax, ay, bx, by, width / 2));
  }
  void Frame(int t) {
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        if (x < t || y < t || x >= W - t || y >= H - t) Px[size_t(y) * W + x] = Black;
      }
    }
  }

  // Inks specks of fewer than AMin pixels: slivers between outlines that a
  // player could hardly click.
  void RemoveSpecks(int AMin = 60) {
    tintbox::TAreaWalker walker;
    walker.Reset(Px.data(), W, H);
    std::vector<TRun> area;
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        area.clear();
        int pixels = 0;
        walker.VisitSpans(x, y, Black, [&](int32_t ARow, int32_t AFrom, int32_t ATo) {
          area.push_back({ARow, AFrom, ATo});
          pixels += ATo - AFrom + 1;
        });
        if (area.empty() || pixels >= AMin) continue;
        for (const TRun& r : area)
          std::fill(Px.begin() + r.Y * W + r.From, Px.begin() + r.Y * W + r.To + 1, Black);
      }
    }
  }

  int W, H;
  std::vector<TColor> Px;

 private:
  void Paint(const TShape& AShape, TColor AColor, double AOutline) {
    double fx0 = 1e9, fy0 = 1e9, fx1 = -1e9, fy1 = -1e9;
    for (const TPrim& p : AShape) {
      fx0 = std::min(fx0, p.x0), fy0 = std::min(fy0, p.y0);
      fx1 = std::max(fx1, p.x1), fy1 = std::max(fy1, p.y1);
    }
    const int m = int(std::ceil(AOutline)) + 1;
    const int x0 = int(std::floor(fx0)) - m, y0 = int(std::floor(fy0)) - m;
    const int x1 = int(std::ceil(fx1)) + m, y1 = int(std::ceil(fy1)) + m;
    const int bw = x1 - x0, bh = y1 - y0;
    std::vector<uint8_t> mask(size_t(bw) * size_t(bh), 0);
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        for (const TPrim& p : AShape) {
          if (p.inside(x + 0.5, y + 0.5)) {
            mask[size_t(y - y0) * bw + (x - x0)] = 1;
            break;
          }
        }
      }
    }
    auto in = [&](int x, int y) {
      return x >= x0 && y >= y0 && x < x1 && y < y1 && mask[size_t(y - y0) * bw + (x - x0)];
    };
    const int r = int(std::floor(AOutline));
    for (int y = std::max(y0, 0); y < std::min(y1, H); ++y) {
      for (int x = std::max(x0, 0); x < std::min(x1, W); ++x) {
        if (!in(x, y)) continue;
        bool edge = false;
        for (int dy = -r; dy <= r && !edge; ++dy) {
          for (int dx = -r; dx <= r && !edge; ++dx) {
            if (dx * dx + dy * dy <= AOutline * AOutline && !in(x + dx, y + dy)) edge = true;
          }
        }
        // Every pixel with a neighbour outside is on the edge, whatever the
        // outline width, so the fill never meets the colour around it.
        if (!edge && (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1))) {
          edge = true;
        }
        Px[size_t(y) * W + x] = edge ? Black : AColor;
      }
    }
  }
};

// ---------------------------------------------------------------------------
// 16-bit pictures keep only the colours 5-6-5 bit fields can hold.

// The colour a 5-6-5 pixel reads back as when its bits are replicated.
TColor Snap565(TColor c) {
  const unsigned r = tintbox::GetRValue(c) >> 3, g = tintbox::GetGValue(c) >> 2,
                 b = tintbox::GetBValue(c) >> 3;
  return RGB(uint8_t((r << 3) | (r >> 2)), uint8_t((g << 2) | (g >> 4)),
             uint8_t((b << 3) | (b >> 2)));
}

// ---------------------------------------------------------------------------
// The pictures.

// Colours used across the set (none near black).
constexpr TColor White = RGB(255, 255, 255), Sky = RGB(150, 210, 250), Water = RGB(90, 170, 230),
                 Orange = RGB(250, 150, 40), Yellow = RGB(255, 225, 60), Red = RGB(230, 50, 50),
                 Green = RGB(90, 190, 80), DarkGreen = RGB(40, 130, 60), Brown = RGB(150, 90, 40),
                 Tan = RGB(230, 190, 130), Pink = RGB(250, 160, 190), Purple = RGB(150, 90, 200),
                 Grey = RGB(160, 160, 170), Blue = RGB(50, 90, 200), Night = RGB(40, 50, 120),
                 Cream = RGB(255, 245, 200);

// 1: a fish; few areas, quick to solve.
TPainter Fish() {
  TPainter p(640, 480, Water);
  p.Fill(Poly({{160, 240}, {60, 150}, {60, 330}}), Orange);   // tail
  p.Fill(Ellipse(330, 240, 190, 120), Yellow);                // body
  p.Fill(Poly({{300, 130}, {380, 60}, {420, 140}}), Orange);  // top fin
  p.Fill(Circle(440, 210, 34), White);                        // eye
  p.Ink(Circle(450, 210, 14));                                // pupil
  p.Line(480, 285, 510, 275, 6);                              // mouth
  p.Fill(Circle(565, 120, 26), White);                        // bubbles
  p.Fill(Circle(590, 55, 18), White);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 2: a cat sitting on grass.
TPainter Cat() {
  TPainter p(640, 480, Sky);
  p.Fill(Rect(0, 390, 640, 480), Green);
  p.Fill(Capsule(420, 380, 520, 260, 18), Orange);  // tail
  p.Fill(Ellipse(320, 320, 130, 110), Orange);      // body
  p.Fill(Ellipse(320, 345, 60, 70), Cream);         // belly
  p.Fill(Circle(320, 170, 95) + Poly({{235, 140}, {240, 45}, {305, 95}}) +
             Poly({{405, 140}, {400, 45}, {335, 95}}),
         Orange);                                          // head, ears
  p.Fill(Poly({{250, 110}, {253, 70}, {285, 95}}), Pink);  // inner ears
  p.Fill(Poly({{390, 110}, {387, 70}, {355, 95}}), Pink);
  p.Fill(Ellipse(285, 160, 22, 28), Green);  // eyes
  p.Fill(Ellipse(355, 160, 22, 28), Green);
  p.Ink(Ellipse(285, 162, 7, 16));
  p.Ink(Ellipse(355, 162, 7, 16));
  p.Fill(Poly({{305, 200}, {335, 200}, {320, 218}}), Pink);  // nose
  p.Line(320, 218, 320, 232, 4);
  p.Line(320, 232, 300, 242, 4);
  p.Line(320, 232, 340, 242, 4);
  for (int i = -1; i <= 1; ++i) {  // whiskers
    p.Line(280, 215 + 10 * i, 200, 205 + 22 * i, 3);
    p.Line(360, 215 + 10 * i, 440, 205 + 22 * i, 3);
  }
  p.Fill(Ellipse(250, 415, 45, 22), Cream);  // paws
  p.Fill(Ellipse(390, 415, 45, 22), Cream);
  p.Fill(Circle(80, 80, 45), Yellow);  // sun
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 3: an owl on a branch at night.
TPainter Owl() {
  TPainter p(640, 480, Night);
  p.Fill(Circle(540, 90, 50), Cream);  // moon
  for (auto [x, y] : {TPt{80, 70}, TPt{170, 130}, TPt{110, 250}, TPt{560, 260}, TPt{450, 60}}) {
    p.Fill(Star(x, y, 20, 9, 5), Yellow);
  }
  p.Fill(Poly({{0, 400}, {640, 385}, {640, 425}, {0, 440}}), Brown);  // branch
  p.Fill(Ellipse(320, 270, 130, 150) + Poly({{210, 170}, {225, 90}, {275, 140}}) +
             Poly({{430, 170}, {415, 90}, {365, 140}}),
         Tan);                                   // body, ear tufts
  p.Fill(Ellipse(320, 320, 80, 95), Cream);      // belly
  p.Fill(Ellipse(205, 290, 40, 95, 15), Brown);  // wings
  p.Fill(Ellipse(435, 290, 40, 95, -15), Brown);
  p.Fill(Circle(270, 200, 48), White);  // eyes
  p.Fill(Circle(370, 200, 48), White);
  p.Fill(Circle(270, 205, 26), Orange);
  p.Fill(Circle(370, 205, 26), Orange);
  p.Ink(Circle(270, 207, 11));
  p.Ink(Circle(370, 207, 11));
  p.Fill(Poly({{300, 245}, {340, 245}, {320, 285}}), Yellow);             // beak
  for (int x : {270, 320, 370}) p.Fill(Ellipse(x, 418, 16, 12), Orange);  // claws
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 4: a house with a garden.
TPainter House() {
  TPainter p(640, 480, Sky);
  p.Fill(Rect(0, 370, 640, 480), Green);                                           // grass
  p.Fill(Circle(560, 80, 45), Yellow);                                             // sun
  p.Fill(Circle(120, 90, 30) + Circle(160, 75, 38) + Circle(200, 92, 28), White);  // cloud
  p.Fill(Rect(380, 110, 420, 200), Brown);                                         // chimney
  p.Fill(Rect(170, 220, 470, 400), Cream);                                         // walls
  p.Fill(Poly({{140, 230}, {320, 100}, {500, 230}}), Red);                         // roof
  p.Fill(Rect(290, 290, 350, 400), Brown);                                         // door
  p.Ink(Circle(337, 348, 5));
  for (int x : {200, 380}) {  // windows
    p.Fill(Rect(x, 260, x + 64, 330), Water);
    p.Line(x + 32, 260, x + 32, 330, 5);
    p.Line(x, 295, x + 64, 295, 5);
  }
  p.Fill(Circle(320, 175, 26), Water);                                  // attic window
  p.Fill(Poly({{300, 400}, {340, 400}, {380, 480}, {260, 480}}), Tan);  // path
  for (int x : {70, 560}) {                                             // bushes
    p.Fill(Circle(x, 390, 40) + Circle(x + 40, 400, 32) + Circle(x - 35, 402, 30), DarkGreen);
  }
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 5: a sailing boat.
TPainter Boat() {
  TPainter p(640, 480, Sky);
  p.Fill(Circle(90, 90, 50), Yellow);                                              // sun
  p.Fill(Circle(430, 80, 28) + Circle(470, 68, 36) + Circle(510, 82, 26), White);  // cloud
  p.Fill(Rect(0, 330, 640, 480), Water);                                           // sea
  p.Fill(Poly({{330, 70}, {330, 300}, {480, 300}}), White);                        // main sail
  p.Fill(Poly({{315, 110}, {315, 300}, {200, 300}}), Orange);                      // fore sail
  p.Line(322, 60, 322, 320, 8);                                                    // mast
  p.Fill(Poly({{322, 40}, {380, 52}, {322, 64}}), Red);                            // flag
  p.Fill(Poly({{150, 310}, {500, 310}, {450, 380}, {200, 380}}), Red);             // hull
  p.Fill(Rect(200, 325, 450, 345), White);                                         // stripe
  for (int x : {40, 170, 520}) {                                                   // waves
    p.Line(x, 420, x + 30, 405, 5);
    p.Line(x + 30, 405, x + 60, 420, 5);
  }
  p.Fill(Poly({{560, 360}, {600, 380}, {560, 400}, {535, 380}}), Orange);  // fish
  p.Fill(Poly({{540, 380}, {520, 365}, {520, 395}}), Orange);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 6: flowers in a pot.
TPainter Flowers() {
  TPainter p(640, 480, Cream);
  p.Fill(Capsule(320, 340, 320, 170, 9), Green);  // stems
  p.Fill(Capsule(300, 340, 200, 190, 9), Green);
  p.Fill(Capsule(340, 340, 450, 200, 9), Green);
  p.Fill(Ellipse(270, 280, 40, 16, -30), Green);  // leaves
  p.Fill(Ellipse(380, 285, 40, 16, 30), Green);
  struct TFlower {
    double x, y;
    TColor petals;
    int count;
  };
  for (const TFlower& f :
       {TFlower{200, 180, Pink, 6}, TFlower{320, 140, Red, 8}, TFlower{450, 190, Purple, 5}}) {
    TShape petals;
    for (int i = 0; i < f.count; ++i) {
      const double a = 2 * Pi * i / f.count;
      petals = petals + Circle(f.x + 45 * std::cos(a), f.y + 45 * std::sin(a), 28);
    }
    p.Fill(petals, f.petals);
    p.Fill(Circle(f.x, f.y, 26), Yellow);
  }
  p.Fill(Poly({{220, 330}, {420, 330}, {390, 460}, {250, 460}}), Orange);  // pot
  p.Fill(Rect(205, 320, 435, 355), Brown);                                 // rim
  p.Fill(Circle(555, 405, 32), Red);                                       // a ladybird
  p.Ink(Circle(555, 368, 15));
  p.Line(555, 380, 555, 436, 3);
  for (auto [x, y] : {TPt{540, 395}, TPt{570, 395}, TPt{538, 420}, TPt{572, 420}}) {
    p.Ink(Circle(x, y, 6));
  }
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 7: a rocket among stars (480x360).
TPainter Rocket() {
  TPainter p(480, 360, Night);
  for (auto [x, y] : {TPt{60, 60}, TPt{400, 50}, TPt{90, 280}, TPt{420, 250}, TPt{330, 120}}) {
    p.Fill(Star(x, y, 18, 8, 5), Yellow);
  }
  p.Fill(Circle(90, 170, 35), Purple);                         // planet
  p.Fill(Ellipse(90, 170, 60, 12, -20), Pink);                 // its ring
  p.Fill(Poly({{240, 300}, {215, 350}, {265, 350}}), Orange);  // flame
  p.Fill(Poly({{200, 250}, {160, 310}, {205, 300}}), Red);     // fins
  p.Fill(Poly({{280, 250}, {320, 310}, {275, 300}}), Red);
  p.Fill(Ellipse(240, 190, 45, 115), White);               // body
  p.Fill(Poly({{205, 120}, {240, 70}, {275, 120}}), Red);  // nose
  p.Fill(Circle(240, 180, 22), Water);                     // window
  p.Fill(Rect(225, 250, 255, 300), Grey);                  // door
  p.Frame(5);
  p.RemoveSpecks();
  return p;
}

// 8: an apple tree.
TPainter Tree() {
  TPainter p(640, 480, Sky);
  p.Fill(Rect(0, 400, 640, 480), Green);                                           // grass
  p.Fill(Circle(540, 80, 30) + Circle(575, 70, 38) + Circle(610, 85, 28), White);  // cloud
  p.Fill(Poly({{290, 420}, {300, 240}, {340, 240}, {350, 420}}), Brown);           // trunk
  p.Fill(Circle(320, 170, 110) + Circle(220, 210, 80) + Circle(420, 210, 80) +
             Circle(260, 110, 70) + Circle(380, 110, 70),
         DarkGreen);  // crown
  for (auto [x, y] : {TPt{250, 180}, TPt{320, 120}, TPt{390, 190}, TPt{300, 230}, TPt{200, 240},
                      TPt{440, 240}, TPt{350, 60}}) {
    p.Fill(Circle(x, y, 17), Red);  // apples
  }
  p.Fill(Circle(120, 430, 18), Red);       // a fallen one
  p.Fill(Ellipse(500, 440, 60, 25), Tan);  // basket
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 9: a car on a road.
TPainter Car() {
  TPainter p(640, 480, Sky);
  p.Fill(Rect(0, 360, 640, 480), Grey);                                        // road
  for (int x : {40, 200, 360, 520}) p.Fill(Rect(x, 420, x + 80, 432), White);  // lane
  p.Fill(Circle(80, 80, 40), Yellow);                                          // sun
  p.Fill(Poly({{200, 230}, {250, 160}, {420, 160}, {470, 230}}), Blue);        // cabin
  p.Fill(Poly({{228, 225}, {260, 176}, {328, 176}, {328, 225}}), Water);       // windows
  p.Fill(Poly({{342, 225}, {342, 176}, {410, 176}, {442, 225}}), Water);
  p.Fill(Rect(110, 225, 540, 330), Red);     // body
  p.Fill(Rect(515, 250, 540, 275), Yellow);  // headlight
  p.Fill(Rect(110, 250, 130, 275), Orange);  // tail light
  p.Line(330, 232, 330, 322, 5);             // door line
  for (int x : {210, 440}) {                 // wheels
    p.Ink(Circle(x, 335, 48));
    p.Fill(Circle(x, 335, 24), Grey);
  }
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 10: a smiling sun (480x360).
TPainter Sun() {
  TPainter p(480, 360, Sky);
  TShape rays;
  for (int i = 0; i < 12; ++i) {
    const double a = 2 * Pi * i / 12, b = a + 0.18, c = a - 0.18;
    rays = rays + Poly({{240 + 150 * std::cos(a), 180 + 150 * std::sin(a)},
                        {240 + 85 * std::cos(b), 180 + 85 * std::sin(b)},
                        {240 + 85 * std::cos(c), 180 + 85 * std::sin(c)}});
  }
  p.Fill(rays, Orange);
  p.Fill(Circle(240, 180, 100), Yellow);
  p.Fill(Circle(205, 160, 16), White);  // eyes
  p.Fill(Circle(275, 160, 16), White);
  p.Ink(Circle(207, 162, 7));
  p.Ink(Circle(277, 162, 7));
  p.Fill(Circle(180, 205, 18), Pink);  // cheeks
  p.Fill(Circle(300, 205, 18), Pink);
  p.Fill(Ellipse(240, 225, 40, 22) + Rect(200, 200, 280, 225), Red);                // mouth
  p.Fill(Circle(60, 300, 26) + Circle(95, 290, 34) + Circle(130, 305, 24), White);  // clouds
  p.Fill(Circle(380, 60, 22) + Circle(410, 52, 28) + Circle(440, 62, 20), White);
  p.Frame(5);
  p.RemoveSpecks();
  return p;
}

// 11: a butterfly.
TPainter Butterfly() {
  TPainter p(640, 480, Green);
  p.Fill(Ellipse(220, 170, 110, 90, -25), Orange);  // wings
  p.Fill(Ellipse(420, 170, 110, 90, 25), Orange);
  p.Fill(Ellipse(240, 330, 80, 70, 30), Purple);
  p.Fill(Ellipse(400, 330, 80, 70, -30), Purple);
  for (auto [x, y, r] : {std::tuple{190.0, 160.0, 32.0},
                         {450.0, 160.0, 32.0},
                         {250.0, 110.0, 18.0},
                         {390.0, 110.0, 18.0}}) {
    p.Fill(Circle(x, y, r), Yellow);  // spots
  }
  p.Fill(Circle(230, 340, 25), Pink);
  p.Fill(Circle(410, 340, 25), Pink);
  p.Fill(Ellipse(320, 250, 22, 140), Brown);  // body
  p.Fill(Circle(320, 100, 26), Brown);        // head
  p.Line(310, 80, 270, 25, 5);                // antennae
  p.Line(330, 80, 370, 25, 5);
  p.Fill(Circle(268, 24, 12), Red);
  p.Fill(Circle(372, 24, 12), Red);
  p.Fill(Circle(60, 420, 30) + Circle(600, 60, 30), White);  // daisies
  p.Fill(Circle(60, 420, 12), Yellow);
  p.Fill(Circle(600, 60, 12), Yellow);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 12: a snowman.
TPainter Snowman() {
  TPainter p(640, 480, Sky);
  p.Fill(Ellipse(320, 500, 420, 110), White);  // snow
  p.Fill(Circle(320, 350, 95), White);         // body
  p.Fill(Circle(320, 215, 70), White);
  p.Fill(Circle(320, 110, 50), White);                               // head
  p.Fill(Rect(270, 40, 370, 68) + Rect(285, 0, 355, 60), Blue);      // hat
  p.Fill(Rect(280, 150, 360, 172) + Rect(335, 160, 357, 215), Red);  // scarf
  p.Ink(Circle(302, 100, 7));                                        // eyes
  p.Ink(Circle(338, 100, 7));
  p.Fill(Poly({{320, 112}, {380, 124}, {320, 130}}), Orange);   // nose
  for (int y : {200, 240, 320, 360}) p.Ink(Circle(320, y, 8));  // buttons
  p.Line(250, 200, 160, 140, 7);                                // arms
  p.Line(390, 200, 480, 140, 7);
  for (auto [x, y] : {TPt{80, 80}, TPt{160, 200}, TPt{520, 90}, TPt{570, 230}, TPt{450, 40}}) {
    p.Fill(Star(x, y, 20, 7, 6), White);  // snowflakes
  }
  p.Fill(Rect(545, 400, 575, 440), Brown);  // a little fir tree
  p.Fill(Poly({{490, 410}, {560, 300}, {630, 410}}), Green);
  p.Fill(Poly({{505, 340}, {560, 250}, {615, 340}}), Green);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// ---------------------------------------------------------------------------
// Shapes the later pictures share.

// The part of one circle outside another: a crescent moon, a bitten apple.
TShape Crescent(double cx, double cy, double r, double ox, double oy, double orad) {
  return {{[=](double x, double y) {
             const double dx = x - cx, dy = y - cy, ex = x - ox, ey = y - oy;
             return dx * dx + dy * dy <= r * r && ex * ex + ey * ey > orad * orad;
           },
           cx - r, cy - r, cx + r, cy + r}};
}

// The upper half of a ring: a rainbow's band.
TShape Arch(double cx, double cy, double inner, double outer) {
  return {{[=](double x, double y) {
             const double dx = x - cx, dy = y - cy, d2 = dx * dx + dy * dy;
             return y < cy && d2 <= outer * outer && d2 > inner * inner;
           },
           cx - outer, cy - outer, cx + outer, cy}};
}

TShape RoundRect(double x0, double y0, double x1, double y1, double r) {
  return Rect(x0 + r, y0, x1 - r, y1) + Rect(x0, y0 + r, x1, y1 - r) + Circle(x0 + r, y0 + r, r) +
         Circle(x1 - r, y0 + r, r) + Circle(x0 + r, y1 - r, r) + Circle(x1 - r, y1 - r, r);
}

// A cloud of three puffs, AS across the middle one.
TShape Cloud(double cx, double cy, double s) {
  return Circle(cx - 0.9 * s, cy + 0.25 * s, 0.65 * s) + Circle(cx, cy, s) +
         Circle(cx + 0.9 * s, cy + 0.3 * s, 0.6 * s) +
         Rect(cx - 0.9 * s, cy, cx + 0.9 * s, cy + 0.9 * s);
}

TShape Heart(double cx, double cy, double s) {
  return Circle(cx - 0.5 * s, cy, 0.55 * s) + Circle(cx + 0.5 * s, cy, 0.55 * s) +
         Poly({{cx - 1.02 * s, cy + 0.2 * s}, {cx + 1.02 * s, cy + 0.2 * s}, {cx, cy + 1.3 * s}});
}

// A triangle standing on its base: a fir tree's tier, a flag, a roof.
TShape Triangle(double cx, double top, double half, double bottom) {
  return Poly({{cx, top}, {cx + half, bottom}, {cx - half, bottom}});
}

// A wheel: a black tyre with a hub of AHub.
void Wheel(TPainter& p, double x, double y, double r, TColor AHub) {
  p.Ink(Circle(x, y, r));
  p.Fill(Circle(x, y, r * 0.5), AHub);
}

// A fir tree of three tiers on a trunk.
void Fir(TPainter& p, double x, double base, double s) {
  p.Fill(Rect(x - 0.12 * s, base - 0.3 * s, x + 0.12 * s, base), Brown);
  p.Fill(Triangle(x, base - 1.2 * s, 0.55 * s, base - 0.25 * s), DarkGreen);
  p.Fill(Triangle(x, base - 1.6 * s, 0.45 * s, base - 0.8 * s), DarkGreen);
  p.Fill(Triangle(x, base - 1.95 * s, 0.35 * s, base - 1.25 * s), DarkGreen);
}

// A fish facing right, ALen long.
void SmallFish(TPainter& p, double x, double y, double len, TColor ABody, TColor ATail) {
  p.Fill(
      Poly({{x - 0.35 * len, y}, {x - 0.65 * len, y - 0.3 * len}, {x - 0.65 * len, y + 0.3 * len}}),
      ATail);
  p.Fill(Ellipse(x, y, 0.45 * len, 0.28 * len), ABody);
  p.Ink(Circle(x + 0.25 * len, y - 0.05 * len, 0.06 * len + 1.5));
}

// ---------------------------------------------------------------------------
// For the youngest: a few large areas, each with room for a fingertip.

// 13: an apple.
TPainter Apple() {
  TPainter p(640, 480, Sky);
  p.Fill(Circle(265, 285, 150) + Circle(375, 285, 150), Red);  // apple
  p.Line(320, 150, 335, 70, 12);                               // stalk
  p.Fill(Ellipse(420, 95, 80, 38, -20), Green);                // leaf
  p.Fill(Ellipse(230, 230, 38, 62, 20), White);                // shine
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 14: three balloons for a birthday.
TPainter Balloons() {
  TPainter p(640, 480, Sky);
  p.Fill(Rect(0, 405, 640, 480), Green);
  const TPt at[] = {{160, 170}, {320, 130}, {480, 180}};
  const TColor colour[] = {Red, Yellow, Blue};
  for (int i = 0; i < 3; ++i) {
    const auto [x, y] = at[i];
    p.Line(x, y + 105, x + (i - 1) * 25 + 10, 380, 4);  // string
    p.Fill(Ellipse(x, y, 75, 100), colour[i]);
  }
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 15: a rubber duck in the bath.
TPainter Duck() {
  TPainter p(640, 480, Water);
  p.Fill(Circle(90, 100, 45), White);  // bubbles
  p.Fill(Circle(560, 400, 40), White);
  p.Fill(Ellipse(300, 320, 200, 105) + Circle(410, 180, 88), Yellow);  // body, head
  p.Fill(Ellipse(520, 200, 62, 34, 8), Orange);                        // beak
  p.Fill(Ellipse(250, 300, 100, 52, -12), Yellow);                     // wing
  p.Ink(Circle(430, 155, 14));                                         // eye
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 16: a snail.
TPainter Snail() {
  TPainter p(640, 480, Sky);
  p.Fill(Rect(0, 390, 640, 480), Green);
  p.Fill(Capsule(130, 370, 520, 370, 40) + Capsule(480, 370, 520, 300, 40), Tan);  // body, head
  p.Line(505, 270, 480, 190, 6);                                                   // eye stalks
  p.Line(530, 270, 560, 195, 6);
  p.Ink(Circle(480, 190, 11));
  p.Ink(Circle(560, 195, 11));
  p.Fill(Circle(300, 235, 130), Orange);  // shell
  p.Fill(Circle(300, 235, 62), Yellow);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 17: the moon and a star.
TPainter MoonAndStar() {
  TPainter p(640, 480, Night);
  p.Fill(Crescent(230, 230, 160, 310, 180, 135), Cream);  // moon
  p.Fill(Star(470, 200, 130, 60, 5), Yellow);             // star
  p.Fill(Circle(540, 410, 45), Purple);                   // a little planet
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 18: the sun behind a cloud over a hill.
TPainter SunnyDay() {
  TPainter p(640, 480, Sky);
  p.Fill(Ellipse(320, 560, 480, 180), Green);  // hill
  p.Fill(Circle(220, 190, 150), Orange);       // sun's glow
  p.Fill(Circle(220, 190, 88), Yellow);        // sun
  p.Fill(Cloud(490, 250, 80), White);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 19: a turtle swimming.
TPainter Turtle() {
  TPainter p(640, 480, Water);
  for (auto [x, y, a] : {std::tuple{205.0, 130.0, -35.0},
                         {205.0, 350.0, 35.0},
                         {420.0, 120.0, 35.0},
                         {420.0, 360.0, -35.0}}) {
    p.Fill(Ellipse(x, y, 80, 42, a), Tan);  // flippers
  }
  p.Fill(Circle(530, 240, 58), Tan);  // head
  p.Ink(Circle(550, 225, 10));
  p.Fill(Ellipse(310, 240, 175, 125), Green);  // shell
  p.Fill(Ellipse(310, 240, 100, 62), DarkGreen);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 20: an ice cream cone.
TPainter IceCream() {
  TPainter p(640, 480, Sky);
  p.Fill(Poly({{205, 245}, {435, 245}, {320, 465}}), Tan);  // cone
  p.Fill(Circle(250, 215, 85), Brown);                      // scoops
  p.Fill(Circle(390, 215, 85), Pink);
  p.Fill(Circle(320, 110, 85), Cream);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 21: a whale blowing water.
TPainter Whale() {
  TPainter p(640, 480, Sky);
  p.Fill(Circle(560, 80, 52), Yellow);   // sun
  p.Fill(Rect(0, 330, 640, 480), Blue);  // sea
  p.Fill(Capsule(380, 225, 380, 140, 16) + Circle(380, 118, 30) + Capsule(380, 118, 315, 68, 22) +
             Capsule(380, 118, 445, 68, 22),
         White);  // spout
  p.Fill(Poly({{90, 240}, {20, 170}, {40, 300}, {150, 310}}) + Ellipse(320, 300, 220, 105),
         Grey);                   // tail, body
  p.Ink(Circle(440, 270, 11));    // eye
  p.Line(420, 335, 500, 320, 6);  // mouth
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// ---------------------------------------------------------------------------
// For every player: more areas than for the youngest, as the first twelve.

// 22: a cow in a meadow.
TPainter Cow() {
  TPainter p(640, 480, Sky);
  p.Fill(Circle(560, 80, 45), Yellow);
  p.Fill(Rect(0, 360, 640, 480), Green);
  for (int x : {200, 260, 400, 460}) p.Fill(Rect(x, 300, x + 36, 440), White);  // legs
  for (int x : {200, 260, 400, 460}) p.Ink(Rect(x, 420, x + 36, 440));          // hooves
  p.Fill(Ellipse(330, 362, 42, 26), Pink);                                      // udder
  p.Fill(Ellipse(330, 270, 175, 95), White);                                    // body
  p.Ink(Ellipse(280, 240, 45, 32, 20));                                         // patches
  p.Ink(Ellipse(390, 300, 38, 26, -15));
  p.Fill(Capsule(160, 240, 120, 330, 6), White);  // tail
  p.Fill(Poly({{480, 130}, {500, 95}, {515, 140}}) + Poly({{560, 130}, {580, 95}, {590, 140}}),
         Tan);                                  // horns
  p.Fill(Ellipse(535, 195, 62, 72), White);     // head
  p.Fill(Ellipse(470, 160, 28, 14, 20), Pink);  // ears
  p.Fill(Ellipse(600, 160, 28, 14, -20), Pink);
  p.Fill(Ellipse(540, 245, 48, 30), Pink);  // muzzle
  p.Ink(Circle(522, 245, 6));
  p.Ink(Circle(558, 245, 6));
  p.Ink(Circle(515, 185, 8));  // eyes
  p.Ink(Circle(555, 185, 8));
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 23: a pig in a puddle.
TPainter Pig() {
  TPainter p(640, 480, Sky);
  p.Fill(Cloud(130, 90, 50), White);
  p.Fill(Rect(0, 330, 640, 480), Green);
  p.Fill(Ellipse(320, 420, 250, 50), Brown);  // puddle
  for (int x : {210, 260, 370, 420}) p.Fill(Rect(x, 330, x + 34, 420), Pink);
  p.Fill(Ellipse(310, 290, 170, 100), Pink);  // body
  p.Line(140, 270, 110, 250, 6);              // tail
  p.Line(110, 250, 120, 225, 6);
  p.Fill(Circle(470, 230, 85), Pink);  // head
  p.Fill(Poly({{410, 170}, {400, 110}, {455, 150}}), Pink);
  p.Fill(Poly({{520, 160}, {545, 105}, {555, 170}}), Pink);
  p.Fill(Ellipse(515, 255, 42, 32), Pink);  // snout
  p.Ink(Ellipse(502, 255, 7, 11));
  p.Ink(Ellipse(528, 255, 7, 11));
  p.Ink(Circle(450, 205, 9));
  p.Ink(Circle(500, 200, 9));
  p.Fill(Circle(560, 70, 42), Yellow);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 24: a tractor in a field.
TPainter Tractor() {
  TPainter p(640, 480, Sky);
  p.Fill(Circle(90, 80, 45), Yellow);
  p.Fill(Rect(0, 380, 640, 480), Brown);  // field
  for (int y : {405, 440}) p.Line(10, y, 630, y, 4);
  p.Fill(Rect(170, 250, 520, 350), Red);    // body
  p.Fill(Rect(200, 110, 360, 260), Red);    // cab
  p.Fill(Rect(222, 132, 338, 230), White);  // window
  p.Fill(Rect(450, 180, 475, 252), Grey);   // exhaust
  p.Fill(Cloud(500, 130, 30), White);       // smoke
  Wheel(p, 250, 360, 95, Yellow);
  Wheel(p, 470, 385, 60, Yellow);
  p.Fill(Rect(505, 275, 520, 310), Yellow);  // light
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 25: a train with two carriages.
TPainter Train() {
  TPainter p(640, 480, Sky);
  p.Fill(Ellipse(320, 520, 420, 160), Green);  // hill
  p.Fill(Rect(0, 395, 640, 415), Brown);       // rail
  p.Fill(Rect(430, 210, 600, 370), Blue);      // engine's cab
  p.Fill(Rect(455, 235, 575, 300), Yellow);    // its window
  p.Fill(Rect(380, 140, 420, 270), Grey);      // chimney
  p.Fill(Rect(330, 270, 600, 370), Blue);      // boiler
  p.Fill(Cloud(330, 90, 45), White);           // smoke
  p.Fill(Cloud(200, 60, 30), White);
  p.Fill(Rect(30, 250, 170, 370), Red);  // carriages
  p.Fill(Rect(185, 250, 320, 370), Orange);
  for (int x : {55, 110, 210, 265}) p.Fill(Rect(x, 270, x + 40, 310), Yellow);
  p.Line(170, 340, 185, 340, 6);  // couplings
  p.Line(320, 340, 330, 340, 6);
  for (int x : {70, 130, 225, 285, 380, 470, 560}) Wheel(p, x, 378, 24, Grey);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 26: a penguin on the ice.
TPainter Penguin() {
  TPainter p(640, 480, Sky);
  p.Fill(Rect(0, 330, 640, 480), Blue);                               // sea
  p.Fill(Poly({{0, 360}, {420, 350}, {470, 480}, {0, 480}}), White);  // ice
  p.Fill(Cloud(520, 90, 45), White);
  p.Ink(Ellipse(230, 250, 100, 150));    // body
  p.Ink(Ellipse(125, 260, 25, 85, 20));  // flippers
  p.Ink(Ellipse(335, 260, 25, 85, -20));
  p.Fill(Ellipse(230, 285, 72, 112), White);  // belly
  p.Fill(Ellipse(200, 160, 24, 22), White);   // eyes
  p.Fill(Ellipse(260, 160, 24, 22), White);
  p.Ink(Circle(206, 162, 8));
  p.Ink(Circle(254, 162, 8));
  p.Fill(Poly({{205, 190}, {255, 190}, {230, 225}}), Orange);             // beak
  p.Fill(Ellipse(190, 400, 40, 16) + Ellipse(270, 400, 40, 16), Orange);  // feet
  SmallFish(p, 540, 420, 90, Yellow, Orange);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 27: an octopus on the sea floor.
TPainter Octopus() {
  TPainter p(640, 480, Water);
  p.Fill(Ellipse(320, 520, 420, 110), Tan);  // sand
  for (int x : {60, 580}) {                  // seaweed
    p.Fill(Capsule(x, 470, x - 20, 330, 14) + Capsule(x - 20, 330, x + 10, 200, 14), Green);
  }
  for (int i = 0; i < 6; ++i) {  // arms, waving, their tips curled
    const double x = 215 + i * 42, end = 105 + i * 86, side = i < 3 ? -1 : 1;
    const double mx = (x + end) / 2 + 28 * side, nx = (x + 3 * end) / 4 - 22 * side;
    p.Fill(Capsule(x, 280, mx, 345, 19) + Capsule(mx, 345, nx, 390, 15) +
               Capsule(nx, 390, end, 405, 12) + Circle(end + 10 * side, 392, 13),
           Purple);
  }
  p.Fill(Ellipse(320, 200, 150, 130), Purple);  // head
  p.Fill(Ellipse(270, 200, 34, 40), White);     // eyes
  p.Fill(Ellipse(370, 200, 34, 40), White);
  p.Ink(Circle(275, 210, 14));
  p.Ink(Circle(365, 210, 14));
  p.Fill(Ellipse(320, 270, 40, 18), Pink);  // mouth
  p.Fill(Circle(210, 270, 16), Pink);       // cheeks
  p.Fill(Circle(430, 270, 16), Pink);
  p.Fill(Star(530, 420, 40, 18, 5), Orange);  // starfish
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 28: a long-necked dinosaur and a volcano.
TPainter Dinosaur() {
  TPainter p(640, 480, Sky);
  p.Fill(Poly({{380, 380}, {480, 150}, {540, 150}, {640, 380}}), Brown);  // volcano
  p.Fill(Poly({{480, 150}, {540, 150}, {550, 70}, {510, 110}, {470, 60}}), Red);
  p.Fill(Rect(0, 380, 640, 480), Green);
  for (int x : {150, 200, 330, 380}) p.Fill(Rect(x, 300, x + 40, 430), Green);  // legs
  p.Fill(Capsule(60, 330, 180, 280, 20), Green);                                // tail
  p.Fill(Ellipse(270, 280, 140, 80), Green);                                    // body
  p.Fill(Capsule(360, 250, 420, 120, 28) + Ellipse(440, 100, 50, 32), Green);   // neck, head
  p.Ink(Circle(455, 92, 8));
  for (auto [x, y] : {TPt{230, 250}, TPt{290, 230}, TPt{320, 300}, TPt{220, 320}}) {
    p.Fill(Circle(x, y, 20), DarkGreen);  // spots
  }
  p.Fill(Circle(80, 80, 45), Yellow);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 29: a hedgehog in autumn.
TPainter Hedgehog() {
  TPainter p(640, 480, Sky);
  p.Fill(Rect(0, 370, 640, 480), Green);
  std::vector<TPt> spikes;  // a zigzag round the back
  for (int i = 0; i <= 16; ++i) {
    const double a = Pi + Pi * i / 16, r = i % 2 ? 185 : 150;
    spikes.push_back({300 + r * std::cos(a), 360 + r * 0.8 * std::sin(a)});
  }
  p.Fill(Poly(spikes), Brown);
  p.Fill(Ellipse(310, 330, 130, 70), Tan);                  // body under the spikes
  p.Fill(Poly({{400, 270}, {560, 330}, {420, 370}}), Tan);  // snout
  p.Ink(Circle(560, 330, 12));
  p.Ink(Circle(450, 300, 9));
  p.Fill(Circle(235, 212, 30), Red);  // an apple on its back
  p.Line(235, 182, 240, 167, 5);
  for (auto [x, y, c] : {std::tuple{100.0, 100.0, Orange},
                         {520.0, 120.0, Yellow},
                         {590.0, 230.0, Orange},
                         {80.0, 420.0, Yellow},
                         {560.0, 430.0, Orange}}) {
    p.Fill(Ellipse(x, y, 34, 18, 30), c);  // falling leaves
    p.Line(x - 30, y - 17, x + 30, y + 17, 3);
  }
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 30: a rainbow between two clouds.
TPainter Rainbow() {
  TPainter p(640, 480, Sky);
  const TColor bands[] = {Red, Orange, Yellow, Green, Blue, Purple};
  for (int i = 0; i < 6; ++i)
    p.Fill(Arch(320, 400, 270 - 28.0 * (i + 1), 270 - 28.0 * i), bands[i]);
  p.Fill(Cloud(90, 370, 70), White);
  p.Fill(Cloud(550, 370, 70), White);
  for (auto [x, y] : {TPt{60, 470}, TPt{110, 450}, TPt{520, 460}, TPt{580, 470}}) {
    p.Fill(Circle(x, y - 20, 9) + Triangle(x, y - 38, 8, y - 22), Blue);  // drops
  }
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 31: a guitar and the notes it plays.
TPainter Guitar() {
  TPainter p(640, 480, Cream);
  p.Fill(Rect(300, 40, 340, 250), Brown);                       // neck
  p.Fill(Rect(290, 12, 350, 60), Brown);                        // head
  p.Fill(Circle(320, 300, 95) + Circle(320, 190, 70), Orange);  // body
  p.Ink(Circle(320, 220, 28));                                  // sound hole
  p.Fill(Rect(280, 330, 360, 350), Brown);                      // bridge
  for (int x : {308, 316, 324, 332}) p.Line(x, 30, x, 340, 2);  // strings
  const TColor notes[] = {Red, Blue, Green, Purple};
  const TPt at[] = {{110, 120}, {520, 100}, {90, 330}, {540, 330}};
  for (int i = 0; i < 4; ++i) {
    const auto [x, y] = at[i];
    p.Fill(Ellipse(x, y, 26, 19, -20), notes[i]);
    p.Line(x + 22, y - 5, x + 22, y - 90, 6);
    p.Line(x + 22, y - 90, x + 50, y - 70, 6);
  }
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// ---------------------------------------------------------------------------
// Detailed: forty areas and more, some of them narrow, for a patient player.

// 32: a farm: a barn of planks, a fence, hens and a haystack.
TPainter Farm() {
  TPainter p(640, 480, Sky);
  p.Fill(Circle(580, 70, 40), Yellow);
  p.Fill(Cloud(380, 70, 35), White);
  p.Fill(Rect(0, 330, 640, 480), Green);
  p.Fill(Rect(60, 170, 300, 400), Red);                          // barn
  for (int x = 76; x < 300; x += 16) p.Line(x, 172, x, 290, 4);  // planks
  p.Fill(Poly({{40, 180}, {180, 70}, {320, 180}}), Brown);       // roof
  p.Fill(Circle(180, 135, 22), White);                           // loft window
  p.Fill(Rect(130, 290, 230, 400), White);                       // door
  p.Line(130, 290, 230, 400, 5);
  p.Line(230, 290, 130, 400, 5);
  for (int x = 330; x < 640; x += 40) p.Fill(Rect(x, 300, x + 16, 400), Tan);  // fence posts
  p.Fill(Rect(320, 320, 640, 334), Tan);                                       // rails
  p.Fill(Rect(320, 360, 640, 374), Tan);
  p.Fill(Circle(540, 230, 60) + Rect(480, 230, 600, 300), Yellow);  // haystack
  for (int y : {250, 275}) p.Line(485, y, 595, y, 3);
  for (auto [x, y] : {TPt{360, 440}, TPt{470, 445}, TPt{580, 440}}) {  // hens
    p.Fill(Ellipse(x, y, 34, 24), White);
    p.Fill(Circle(x + 30, y - 22, 15), White);
    p.Fill(Poly({{x + 43, y - 25}, {x + 58, y - 20}, {x + 43, y - 15}}), Orange);
    p.Fill(Circle(x + 27, y - 40, 8), Red);
    p.Ink(Circle(x + 33, y - 25, 3));
  }
  p.Fill(Ellipse(40, 440, 30, 22, 0), Orange);  // a pumpkin
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 33: an aquarium: fish, weed, bubbles and pebbles.
TPainter Aquarium() {
  TPainter p(640, 480, Water);
  p.Fill(Ellipse(320, 520, 440, 110), Tan);  // sand
  for (int i = 0; i < 11; ++i) {
    p.Fill(Ellipse(50 + 55 * i, 450 - (i % 3) * 12, 16, 10), i % 2 ? Grey : Purple);  // pebbles
  }
  for (int x : {70, 130, 500, 570}) {  // weed
    p.Fill(Capsule(x, 460, x + 25, 350, 9) + Capsule(x + 25, 350, x - 5, 240, 9) +
               Capsule(x - 5, 240, x + 15, 160, 9),
           Green);
  }
  p.Fill(Rect(250, 330, 390, 420), Grey);  // a castle
  for (int x = 250; x < 390; x += 35) p.Fill(Rect(x, 310, x + 20, 332), Grey);
  p.Fill(Rect(300, 370, 340, 420), Purple);
  SmallFish(p, 200, 110, 110, Orange, Yellow);
  SmallFish(p, 430, 180, 130, Yellow, Red);
  SmallFish(p, 180, 260, 90, Red, Orange);
  SmallFish(p, 440, 300, 80, Pink, Purple);
  for (int i = 0; i < 3; ++i) p.Line(414 + 18 * i, 148, 414 + 18 * i, 212, 4);  // stripes
  for (auto [x, y, r] : {std::tuple{300.0, 60.0, 10.0},
                         {315.0, 100.0, 8.0},
                         {305.0, 140.0, 8.0},
                         {560, 80, 12},
                         {575, 125, 9},
                         {120, 60, 10},
                         {480, 60, 9}}) {
    p.Fill(Circle(x, y, r), White);  // bubbles
  }
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 34: a birthday cake with candles under bunting.
TPainter Cake() {
  TPainter p(640, 480, Sky);
  for (int i = 0; i < 12; ++i) {  // bunting
    const double x = 20 + 50 * i, y = 30 + 14 * std::sin(Pi * i / 11);
    const TColor c[] = {Red, Yellow, Green, Blue};
    p.Fill(Triangle(x + 26, y + 50, 22, y), c[i % 4]);
  }
  p.Line(0, 28, 640, 28, 3);
  p.Fill(Rect(0, 420, 640, 480), Brown);     // table
  p.Fill(Ellipse(320, 420, 250, 26), Grey);  // plate
  p.Fill(Rect(110, 300, 530, 420), Pink);    // lower tier
  p.Fill(Rect(170, 210, 470, 300), White);   // upper tier
  for (int i = 0; i < 13; ++i) {             // dots on the lower tier
    p.Fill(Circle(135 + 31 * i, 360 + (i % 2) * 25, 9), i % 3 == 0   ? Blue
                                                        : i % 3 == 1 ? Yellow
                                                                     : Green);
  }
  for (int x = 170; x < 470; x += 25) p.Fill(Circle(x + 12, 210, 12), Pink);  // icing
  p.Fill(Heart(320, 240, 24), Red);
  for (int i = 0; i < 5; ++i) {  // candles
    const double x = 200 + 60 * i;
    p.Fill(Rect(x, 130, x + 18, 205), i % 2 ? Blue : Red);
    p.Fill(Ellipse(x + 9, 110, 10, 18), Yellow);
    p.Fill(Ellipse(x + 9, 116, 5, 9), Orange);
  }
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 35: space: planets, stars, a comet and a rocket.
TPainter Space() {
  TPainter p(640, 480, Night);
  for (auto [x, y] :
       {TPt{40, 40},   TPt{150, 60},  TPt{260, 30},  TPt{600, 40},  TPt{450, 70},  TPt{30, 200},
        TPt{600, 230}, TPt{210, 430}, TPt{420, 440}, TPt{620, 420}, TPt{330, 160}, TPt{40, 330},
        TPt{100, 120}, TPt{380, 30},  TPt{540, 180}, TPt{90, 420},  TPt{250, 250}, TPt{540, 340},
        TPt{380, 300}, TPt{30, 110},  TPt{200, 340}, TPt{440, 370}, TPt{600, 120}}) {
    p.Fill(Star(x, y, 16, 7, 5), Yellow);
  }
  p.Fill(Circle(140, 220, 80), Water);  // a blue planet with land
  p.Fill(Ellipse(110, 190, 30, 20, 30) + Ellipse(175, 250, 26, 32), Green);
  p.Fill(Ellipse(150, 280, 18, 10), Green);
  p.Fill(Circle(470, 250, 70), Orange);  // a ringed planet
  for (int i = 0; i < 3; ++i) p.Line(405, 225 + 25 * i, 535, 225 + 25 * i, 4);
  p.Fill(Ellipse(470, 250, 130, 16, -12), Pink);
  p.Fill(Circle(300, 380, 55), Grey);  // a moon with craters
  for (auto [x, y, r] : {std::tuple{280.0, 360.0, 14.0},
                         {320.0, 400.0, 10.0},
                         {315.0, 350.0, 8.0},
                         {270.0, 405.0, 9.0},
                         {335.0, 372.0, 9.0},
                         {292.0, 338.0, 9.0}}) {
    p.Fill(Circle(x, y, r), White);
  }
  p.Fill(Capsule(520, 120, 600, 150, 14), White);  // a comet
  p.Fill(Circle(520, 120, 22), Yellow);
  p.Fill(Poly({{330, 110}, {300, 60}, {345, 80}}), Red);  // a little rocket
  p.Fill(Ellipse(350, 90, 30, 12, -30), White);
  p.Fill(Circle(350, 90, 6), Water);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 36: a forest with fir trees, mushrooms and a fox.
TPainter Forest() {
  TPainter p(640, 480, Sky);
  p.Fill(Circle(320, 60, 40), Yellow);
  p.Fill(Ellipse(160, 470, 300, 190), Green);  // hills
  p.Fill(Ellipse(520, 480, 280, 170), Green);
  for (auto [x, base, s] : {std::tuple{60.0, 330.0, 120.0},
                            {180.0, 300.0, 140.0},
                            {470.0, 310.0, 130.0},
                            {590.0, 340.0, 110.0},
                            {320.0, 360.0, 90.0}}) {
    Fir(p, x, base, s);
  }
  for (auto [x, y] : {TPt{120, 420}, TPt{250, 440}, TPt{560, 430}}) {  // mushrooms
    p.Fill(Rect(x - 10, y - 15, x + 10, y + 25), Tan);
    p.Fill(Ellipse(x, y - 20, 36, 22) + Rect(x - 36, y - 20, x + 36, y - 12), Red);
    for (double dx : {-18.0, 2.0, 20.0})
      p.Fill(Circle(x + dx, y - 26 + (dx > 0 ? 5 : 0), 8), White);
  }
  // A fox sitting.
  p.Fill(Capsule(430, 440, 500, 400, 16), Orange);                            // tail
  p.Fill(Circle(500, 400, 14), White);                                        // its tip
  p.Fill(Ellipse(390, 420, 45, 40), Orange);                                  // body
  p.Fill(Ellipse(390, 430, 20, 25), White);                                   // chest
  p.Fill(Triangle(370, 330, 12, 360) + Triangle(410, 330, 12, 360), Orange);  // ears
  p.Fill(Circle(390, 370, 30), Orange);                                       // head
  p.Ink(Circle(380, 365, 4));
  p.Ink(Circle(400, 365, 4));
  p.Ink(Circle(390, 385, 5));
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 37: music: a keyboard, a xylophone, a drum and notes.
TPainter Music() {
  TPainter p(640, 480, Cream);
  p.Fill(Rect(20, 330, 620, 460), White);  // keyboard
  for (int i = 1; i < 15; ++i) p.Line(20 + 40 * i, 330, 20 + 40 * i, 460, 4);
  for (int i : {1, 2, 4, 5, 6, 8, 9, 11, 12, 13})
    p.Ink(Rect(20 + 40 * i - 12, 330, 20 + 40 * i + 12, 405));
  p.Fill(Rect(20, 305, 620, 332), Brown);  // its case
  const TColor bars[] = {Red, Orange, Yellow, Green, Blue, Purple, Pink, Red};
  for (int i = 0; i < 8; ++i) {  // xylophone
    const double x = 40 + 30 * i;
    p.Fill(Rect(x, 150 + 8 * i, x + 20, 290 - 8 * i), bars[i]);
  }
  p.Line(30, 170, 290, 200, 6);
  p.Line(30, 270, 290, 240, 6);
  p.Fill(Capsule(250, 100, 300, 60, 4) + Circle(300, 60, 12), Brown);  // a stick
  p.Fill(Ellipse(470, 270, 110, 28), Red);                             // drum
  p.Fill(Rect(360, 170, 580, 270), Red);
  p.Fill(Ellipse(470, 170, 110, 28), White);
  for (int i = 0; i < 6; ++i) {  // its cords
    p.Line(365 + 36 * i, 200, 383 + 36 * i, 262, 4);
    p.Line(383 + 36 * i, 200, 365 + 36 * i, 262, 4);
  }
  const TColor notes[] = {Blue, Green, Purple, Orange};
  for (int i = 0; i < 4; ++i) {  // notes
    const double x = 340 + 70 * i, y = 90 - (i % 2) * 25;
    p.Fill(Ellipse(x, y, 18, 13, -20), notes[i]);
    p.Line(x + 15, y - 4, x + 15, y - 60, 5);
  }
  p.Line(355, 30, 425, 5 + 25, 6);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 38: a street: houses with windows, a bus and trees.
TPainter Street() {
  TPainter p(640, 480, Sky);
  p.Fill(Cloud(320, 60, 35), White);
  const double left[] = {10, 170, 330, 480};
  const TColor walls[] = {Tan, Grey, Pink, Tan};
  for (int i = 0; i < 4; ++i) {  // houses
    const double x = left[i], top = 120 + (i % 2) * 40;
    p.Fill(Rect(x, top, x + 150, 340), walls[i]);
    for (double wy = top + 18; wy < 290; wy += 50) {
      for (double wx = x + 18; wx < x + 140; wx += 45)
        p.Fill(Rect(wx, wy, wx + 22, wy + 30), Yellow);
    }
  }
  p.Fill(Rect(0, 340, 640, 480), Grey);  // road
  for (int x = 20; x < 640; x += 90) p.Fill(Rect(x, 452, x + 50, 466), White);
  p.Fill(RoundRect(120, 250, 520, 420, 24), Orange);  // bus
  for (int i = 0; i < 6; ++i) p.Fill(Rect(150 + 58 * i, 272, 192 + 58 * i, 320), White);
  p.Fill(Rect(470, 340, 510, 410), White);  // its door
  p.Fill(Rect(120, 350, 520, 362), Red);    // its stripe
  Wheel(p, 210, 420, 36, Grey);
  Wheel(p, 430, 420, 36, Grey);
  p.Fill(Rect(600, 250, 614, 345), Brown);  // a tree
  p.Fill(Circle(607, 230, 32), Green);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 39: autumn: a tree losing its leaves, a pile of them and a hedgehog.
TPainter Autumn() {
  TPainter p(640, 480, Sky);
  p.Fill(Rect(0, 400, 640, 480), Green);
  p.Fill(Poly({{280, 420},
               {295, 220},
               {200, 120},
               {230, 110},
               {310, 190},
               {330, 90},
               {355, 95},
               {345, 200},
               {440, 120},
               {460, 140},
               {360, 240},
               {370, 420}}),
         Brown);  // trunk and branches
  const TColor leaf[] = {Orange, Red, Yellow};
  int k = 0;
  for (auto [x, y] :
       {TPt{190, 100}, TPt{240, 70},  TPt{300, 60},  TPt{370, 70},  TPt{430, 90},  TPt{480, 130},
        TPt{160, 150}, TPt{210, 170}, TPt{400, 170}, TPt{460, 190}, TPt{270, 130}, TPt{330, 140},
        TPt{130, 210}, TPt{500, 230}, TPt{80, 300},  TPt{560, 300}, TPt{150, 340}, TPt{470, 330},
        TPt{60, 120},  TPt{580, 150}, TPt{520, 190}, TPt{110, 60},  TPt{40, 220},  TPt{600, 360},
        TPt{240, 300}, TPt{420, 250}, TPt{520, 60},  TPt{200, 400}, TPt{310, 20},  TPt{60, 380}}) {
    p.Fill(Ellipse(x, y, 22, 13, 25 + 40 * (k % 3)), leaf[k % 3]);  // leaves
    ++k;
  }
  for (int i = 0; i < 9; ++i) {  // a pile at the foot
    p.Fill(Ellipse(420 + 22 * i, 420 - (i % 2) * 14, 22, 12, i * 20), leaf[i % 3]);
  }
  p.Fill(Ellipse(110, 420, 60, 35), Brown);  // hedgehog
  p.Fill(Ellipse(160, 430, 30, 20), Tan);
  p.Ink(Circle(188, 432, 5));
  p.Fill(Cloud(560, 60, 35), White);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// 40: dinosaurs in a valley with a volcano and palm trees.
TPainter DinoValley() {
  TPainter p(640, 480, Sky);
  p.Fill(Poly({{400, 330}, {500, 110}, {560, 110}, {640, 280}, {640, 330}}), Brown);  // volcano
  for (int i = 0; i < 4; ++i)
    p.Fill(Capsule(515 + 10 * i, 120, 505 + 15 * i, 200 + 20 * i, 6), Red);
  p.Fill(Cloud(530, 60, 30), Grey);
  p.Fill(Rect(0, 320, 640, 480), Green);
  for (double x : {60.0, 340.0}) {  // palm trees
    p.Fill(Poly({{x - 8, 330}, {x - 2, 150}, {x + 8, 150}, {x + 10, 330}}), Brown);
    for (int i = 0; i < 5; ++i) {
      const double a = Pi * (1.05 + 0.225 * i);
      p.Fill(Ellipse(x + 55 * std::cos(a), 150 + 40 * std::sin(a) + 20, 50, 12, a * 180 / Pi),
             DarkGreen);
    }
  }
  // A stegosaurus: plates along its back, spots, a spiked tail.
  for (int i = 0; i < 7; ++i) {
    const double x = 150 + 28 * i, y = 285 - 40 * std::sin(Pi * (i + 0.5) / 7);
    p.Fill(Triangle(x, y - 40, 16, y + 10), Orange);
  }
  for (int x : {160, 205, 270, 310}) p.Fill(Rect(x, 330, x + 28, 410), Yellow);  // legs
  p.Fill(Ellipse(240, 320, 110, 55), Yellow);                                    // body
  p.Fill(Capsule(80, 330, 140, 320, 14), Yellow);                                // tail
  p.Fill(Ellipse(370, 330, 35, 22), Yellow);                                     // head
  p.Ink(Circle(380, 323, 4));
  for (auto [x, y] : {TPt{200, 310}, TPt{245, 295}, TPt{290, 315}, TPt{225, 345}, TPt{270, 345}}) {
    p.Fill(Circle(x, y, 11), Orange);
  }
  for (int i = 0; i < 3; ++i) p.Fill(Triangle(75 + 15 * i, 300, 6, 322), White);  // tail spikes
  for (auto [x, y] : {TPt{470, 430}, TPt{505, 440}, TPt{540, 430}}) {             // eggs in a nest
    p.Fill(Ellipse(x, y, 16, 22), White);
  }
  p.Fill(Ellipse(505, 458, 70, 16), Brown);
  p.Fill(
      Poly({{95, 50}, {150, 80}, {170, 72}, {190, 80}, {245, 50}, {205, 96}, {170, 88}, {135, 96}}),
      Purple);  // a pterosaur
  p.Fill(Circle(170, 70, 11) + Triangle(178, 62, 4, 80) + Poly({{176, 64}, {206, 72}, {176, 78}}),
         Purple);
  p.Frame(6);
  p.RemoveSpecks();
  return p;
}

// Each picture's drawing, in the order of PictureRecipes.
TPainter (*const Draws[])() = {
    Fish,        Cat,      Owl,       House,    Boat,     Flowers,  Rocket, Tree,
    Car,         Sun,      Butterfly, Snowman,  Apple,    Balloons, Duck,   Snail,
    MoonAndStar, SunnyDay, Turtle,    IceCream, Whale,    Cow,      Pig,    Tractor,
    Train,       Penguin,  Octopus,   Dinosaur, Hedgehog, Rainbow,  Guitar, Farm,
    Aquarium,    Cake,     Space,     Forest,   Music,    Street,   Autumn, DinoValley,
};
static_assert(std::size(Draws) == std::size(tintbox::tools::PictureRecipes));

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_pictures OUTDIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  int n = 0;
  for (const tintbox::tools::TPictureRecipe& e : tintbox::tools::PictureRecipes) {
    TPainter pic = Draws[n++]();
    if (e.format == TBmpFileFormat::Rgb565) {
      for (TColor& c : pic.Px) c = Snap565(c);
    }
    // The rules a bundled picture keeps: 3 to MaxColors colours besides black.
    std::map<TColor, int> colours;
    for (TColor c : pic.Px) {
      if (c != Black) ++colours[c];
    }
    if (colours.size() < 3 || colours.size() > size_t(tintbox::MaxColors)) {
      std::fprintf(stderr, "picture %d has %zu colours\n", n, colours.size());
      return 1;
    }
    const std::vector<uint8_t> bytes = tintbox::WriteBmp(pic.Px.data(), pic.W, pic.H, e.format);
    const std::string path = dir + "/" + std::to_string(n) + ".bmp";
    if (!tintbox::tools::WriteFile(path, bytes)) return 1;
    std::printf("%s: %dx%d, %zu colours\n", path.c_str(), pic.W, pic.H, colours.size());
  }
  return 0;
}

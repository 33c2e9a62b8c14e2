// The bundled pictures in img/, as tools/gen_pictures writes them: each is
// playable with nothing for the checker to report, and each keeps to its
// grade. Prints one line a picture: its number, theme, grade, colours, areas
// and how wide its narrowest area is (the circle that fits at its widest).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "picture/areas.h"
#include "picture/picture.h"
#include "rules/catalogue.h"
#include "rules/numbers.h"
#include "rules/picturecheck.h"
#include "tools/pictures.h"

namespace tintbox {
namespace {

using tools::PictureRecipes;
using tools::TGrade;

const std::string Images = TINTBOX_SOURCE_DIR "/img";

// The grades. The youngest: few colours and areas, and every area holds a
// circle 48 pixels across, so that a small finger cannot miss it. Detailed:
// many areas, and some too narrow for the smallest digit colour by number
// places, to be coloured zoomed in.
constexpr int YoungestColours = 5;
constexpr size_t YoungestAreas = 8;
constexpr uint32_t FingerRoom2 = 24 * 24;
constexpr size_t DetailedAreas = 40;
constexpr int EachGradeAtLeast = 8;

// Drawn before colours were held apart, they keep their bytes, and with them
// two blues: the sky's, and the windows' or the sea's.
const std::vector<int> KeptLookAlike = {4, 5, 9};

const char* GradeName(TGrade AGrade) {
  switch (AGrade) {
    case TGrade::Youngest:
      return "youngest";
    case TGrade::Middle:
      return "middle";
    case TGrade::Detailed:
      return "detailed";
  }
  return "?";
}

TEST(BundledPictures, TheFolderHoldsEveryRecipe) {
  EXPECT_EQ(size_t(CountPictures(Images)), std::size(PictureRecipes));
}

TEST(BundledPictures, EachGradeHasItsPictures) {
  for (TGrade grade : {TGrade::Youngest, TGrade::Detailed}) {
    EXPECT_GE(std::count_if(std::begin(PictureRecipes), std::end(PictureRecipes),
                            [&](const tools::TPictureRecipe& r) { return r.grade == grade; }),
              EachGradeAtLeast)
        << GradeName(grade);
  }
}

TEST(BundledPictures, EachIsCleanAndKeepsToItsGrade) {
  std::printf("%3s  %-18s %-9s %7s %5s %12s\n", "no.", "theme", "grade", "colours", "areas",
              "narrowest");
  int n = 0;
  for (const tools::TPictureRecipe& recipe : PictureRecipes) {
    ++n;
    SCOPED_TRACE(std::to_string(n) + " " + recipe.theme);
    TPicture picture;
    ASSERT_NO_THROW(picture.LoadFromFile(PictureFileName(Images, n)));
    ASSERT_NE(picture.Bitmap(), nullptr);
    const TBitmap& bitmap = *picture.Bitmap();
    const TPictureReport report = CheckPicture(bitmap);
    const bool kept =
        std::find(KeptLookAlike.begin(), KeptLookAlike.end(), n) != KeptLookAlike.end();
    for (const TPictureProblem& p : report.problems) {
      if (!(kept && p.kind == TProblemKind::LookAlike)) ADD_FAILURE() << p.text;
    }
    const int colours = report.colors.Count();
    EXPECT_LE(colours, MaxColors);
    EXPECT_GE(colours, 2);

    // The room in each area: the distance from its furthest point to its
    // outline, measured up to a fingertip's (beyond it, the search of an area
    // stops at the first point with that much).
    std::vector<TPoint> firsts;
    for (const TPictureArea& area : report.areas) firsts.push_back(area.point);
    const std::vector<TAreaCentre> centres = FurthestPoints(bitmap, firsts, FingerRoom2);
    uint32_t least = UINT32_MAX;
    for (const TAreaCentre& c : centres) least = std::min(least, c.Room2);
    const double room = std::sqrt(double(least));
    // The narrowest area: the circle across its widest place.
    std::printf("%3d  %-18s %-9s %7d %5zu %6s%3.0f px\n", n, recipe.theme, GradeName(recipe.grade),
                colours, report.areas.size(), least >= FingerRoom2 ? ">=" : "", 2 * room);

    switch (recipe.grade) {
      case TGrade::Youngest:
        EXPECT_LE(colours, YoungestColours);
        EXPECT_LE(report.areas.size(), YoungestAreas);
        for (size_t k = 0; k < centres.size(); ++k) {
          EXPECT_GE(centres[k].Room2, FingerRoom2)
              << "area at " << PointText(report.areas[k].point) << " has room "
              << std::sqrt(double(centres[k].Room2));
        }
        break;
      case TGrade::Detailed:
        EXPECT_GE(report.areas.size(), DetailedAreas);
        EXPECT_EQ(NumberHeightFor(room), 0) << "no area narrower than a digit; room " << room;
        break;
      case TGrade::Middle:
        break;
    }
  }
}

}  // namespace
}  // namespace tintbox

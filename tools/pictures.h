// The bundled pictures as tools/gen_pictures draws them, in number order:
// what each shows, whom it is for and the file format it is written in. The
// generator pairs each with its drawing; the bundled pictures' test holds
// each to its grade.
#pragma once

#include "picture/bmpwriter.h"

namespace tintbox::tools {

enum class TGrade {
  Youngest,  // a few large areas: at most 5 colours and 8 areas, each with room for a fingertip
  Middle,    // between the two
  Detailed,  // forty areas and more, some narrower than a digit of colour by number
};

struct TPictureRecipe {
  const char* theme;
  TGrade grade;
  TBmpFileFormat format;
};

inline constexpr TPictureRecipe PictureRecipes[] = {
    {"fish", TGrade::Middle, TBmpFileFormat::Bgr24},
    {"cat", TGrade::Middle, TBmpFileFormat::Pal8},
    {"owl", TGrade::Middle, TBmpFileFormat::Rle8},
    {"house", TGrade::Middle, TBmpFileFormat::Pal4},
    {"sailing boat", TGrade::Middle, TBmpFileFormat::Rgb565},
    {"flowers", TGrade::Middle, TBmpFileFormat::Bgr24TopDown},
    {"rocket", TGrade::Middle, TBmpFileFormat::Bgr24},
    {"apple tree", TGrade::Middle, TBmpFileFormat::Rle8},
    {"car", TGrade::Middle, TBmpFileFormat::Pal8},
    {"sun", TGrade::Middle, TBmpFileFormat::Pal4},
    {"butterfly", TGrade::Middle, TBmpFileFormat::Bgr24},
    {"snowman", TGrade::Middle, TBmpFileFormat::Rgb565},
    {"apple", TGrade::Youngest, TBmpFileFormat::Bgr24},
    {"balloons", TGrade::Youngest, TBmpFileFormat::Pal8},
    {"rubber duck", TGrade::Youngest, TBmpFileFormat::Rle8},
    {"snail", TGrade::Youngest, TBmpFileFormat::Pal4},
    {"moon and star", TGrade::Youngest, TBmpFileFormat::Rgb565},
    {"sunny day", TGrade::Youngest, TBmpFileFormat::Rle8},
    {"turtle", TGrade::Youngest, TBmpFileFormat::Pal8},
    {"ice cream", TGrade::Youngest, TBmpFileFormat::Rle8},
    {"whale", TGrade::Youngest, TBmpFileFormat::Pal4},
    {"cow", TGrade::Middle, TBmpFileFormat::Rle8},
    {"pig", TGrade::Middle, TBmpFileFormat::Pal8},
    {"tractor", TGrade::Middle, TBmpFileFormat::Rgb565},
    {"train", TGrade::Middle, TBmpFileFormat::Rle8},
    {"penguin", TGrade::Middle, TBmpFileFormat::Pal4},
    {"octopus", TGrade::Middle, TBmpFileFormat::Rle8},
    {"dinosaur", TGrade::Middle, TBmpFileFormat::Bgr24TopDown},
    {"hedgehog", TGrade::Middle, TBmpFileFormat::Pal8},
    {"rainbow", TGrade::Middle, TBmpFileFormat::Pal4},
    {"guitar", TGrade::Middle, TBmpFileFormat::Rle8},
    {"farm", TGrade::Detailed, TBmpFileFormat::Rle8},
    {"aquarium", TGrade::Detailed, TBmpFileFormat::Rle8},
    {"birthday cake", TGrade::Detailed, TBmpFileFormat::Pal4},
    {"space", TGrade::Detailed, TBmpFileFormat::Rle8},
    {"forest", TGrade::Detailed, TBmpFileFormat::Rgb565},
    {"music", TGrade::Detailed, TBmpFileFormat::Pal8},
    {"street with a bus", TGrade::Detailed, TBmpFileFormat::Rle8},
    {"autumn", TGrade::Detailed, TBmpFileFormat::Rle8},
    {"dinosaur valley", TGrade::Detailed, TBmpFileFormat::Pal4},
};

}  // namespace tintbox::tools

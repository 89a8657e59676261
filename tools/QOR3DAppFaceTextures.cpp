// QOR3DAppFaceTextures: draws the navigation cube's face textures, each face's name on a square, into a folder.
//
// The cube names three textures, Front, Left and Top (the opposite faces share them), each in a
// plain form for dark backgrounds and a "White" form for light ones. The plain form is the name
// in white on black and the white form the name in black on white: a texture's black pixels
// take the face's colour when the cube draws it, so the plain face is filled and the white
// face's name is written in the colour the face is given (the view-aligned colour while the
// view looks square at it).
#include "QORFontFace.h"
#include "QORImage.h"
#include "QORPainter.h"
#include "QORPng.h"

#include <cstdio>
#include <string>

namespace {
constexpr int kSide = 128;
constexpr int kMargin = 12;  // pixels kept clear on each side of the name
constexpr QORRgba kBlack{0, 0, 0, 255};
constexpr QORRgba kWhite{255, 255, 255, 255};

long TextWidth26(const std::string& text, long size26) {
  long width = 0;
  for (char32_t c : QORFontFace::DecodeUtf8(text)) width += QORFontFace::Get().GetAdvance(size26, c);
  return width;
}

// The name centred on the square, as large as fits between the margins (and no taller than a
// third of the side).
QORImage Face(const std::string& name, QORRgba ground, QORRgba ink) {
  QORImage image(kSide, kSide, ground);
  QORPainter painter(image);
  long size26 = kSide / 3 * 64;
  while (size26 > 64 && TextWidth26(name, size26) > (kSide - 2 * kMargin) * 64) size26 -= 16;
  const float width = TextWidth26(name, size26) / 64.0f;
  const float lineHeight = QORFontFace::Get().GetLineHeight(size26) / 64.0f;
  painter.DrawText(name, (kSide - width) / 2.0f, QORPainter::GetBaselineBelow((kSide - lineHeight) / 2.0f, size26),
                   size26, ink);
  return image;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n  writes the navigation cube's face textures into FOLDER\n", argv[0]);
    return 2;
  }
  if (!QORFontFace::Get().Open()) {
    std::fprintf(stderr, "the font %s cannot be opened\n", QORFontFace::Get().GetFile().c_str());
    return 1;
  }
  const std::string folder = argv[1];
  int failed = 0;
  for (const char* face : {"Front", "Left", "Top"}) {
    for (bool white : {false, true}) {
      const std::string path = folder + "/QOR3DApp_" + face + "FaceTexture" + (white ? "White" : "") + ".png";
      std::string error;
      if (!QORPng::Write(Face(face, white ? kWhite : kBlack, white ? kBlack : kWhite), path, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        ++failed;
      }
    }
  }
  return failed == 0 ? 0 : 1;
}

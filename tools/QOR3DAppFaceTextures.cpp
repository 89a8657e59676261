// QOR3DAppFaceTextures: draws the textures the library's sheets and components name (the navigation cube's faces, halos, ring, locks and needle labels, the flags' icon containers, the mouse menus' rings and slots, the demo's command and flag icons) into a folder.
//
// The cube names three face textures, Front, Left and Top (the opposite faces share them), each
// in a plain form for dark backgrounds and a "White" form for light ones. The plain form is the
// name in white on black and the white form the name in black on white: a texture's black
// pixels take the face's colour when the cube draws it, so the plain face is filled and the
// white face's name is written in the colour the face is given (the view-aligned colour while
// the view looks square at it).
//
// The cube's other textures follow the same rule, their black pixels taking the colour of what
// draws them and their transparent pixels letting the scene through: the halos are a glow along
// a face's edges (a frame for the current work plane, with corner marks while the view looks
// along it); the ring is a band the ribbon's colour with a groove along its middle (amber while
// the view is locked); the locks are a padlock, with a circle round it for the rotation lock;
// the needle labels are the axis letter, inside a circle for the "Ring" forms.
//
// An indicator flag's icon container is black inside, to take the flag's background colour, in a
// light frame that keeps the flag readable on any background.
//
// The mouse menus' textures are shown as drawn: the ring is a translucent band under the inner
// ring's slots, and a slot is a disc, blue at rest and amber while the pointer selects it.
//
// The demo's icons are shown as drawn too, light strokes on a clear ground so that they read over
// the dark slots and flag containers: one for each command of the crown menu it ships, and a hole
// for the flags of its hole inspection.
#include "QORFontFace.h"
#include "QORImage.h"
#include "QORPainter.h"
#include "QORPng.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {
constexpr int kSide = 128;
constexpr int kMargin = 12;  // pixels kept clear on each side of the name
constexpr QORRgba kBlack{0, 0, 0, 255};
constexpr QORRgba kWhite{255, 255, 255, 255};
constexpr QORRgba kClear{0, 0, 0, 0};
constexpr double kPi = 3.14159265358979323846;

long TextWidth26(const std::string& text, long size26) {
  long width = 0;
  for (char32_t c : QORFontFace::DecodeUtf8(text)) width += QORFontFace::Get().GetAdvance(size26, c);
  return width;
}

// The text centred on a square of side pixels, as large as fits between the margins (and no
// taller than a third of the side, unless larger).
void CentredText(QORImage& image, const std::string& text, int margin, long size26, QORRgba ink) {
  const int side = image.GetWidth();
  QORPainter painter(image);
  while (size26 > 64 && TextWidth26(text, size26) > (side - 2 * margin) * 64) size26 -= 16;
  const float width = TextWidth26(text, size26) / 64.0f;
  const float lineHeight = QORFontFace::Get().GetLineHeight(size26) / 64.0f;
  painter.DrawText(text, (side - width) / 2.0f, QORPainter::GetBaselineBelow((side - lineHeight) / 2.0f, size26),
                   size26, ink);
}

QORImage Face(const std::string& name, QORRgba ground, QORRgba ink) {
  QORImage image(kSide, kSide, ground);
  CentredText(image, name, kMargin, kSide / 3 * 64, ink);
  return image;
}

// Paints ink over the image where inside holds, in the coordinates of a square of side 2
// centred on the image ((-1, -1) its top-left corner), antialiased by sampling each pixel 4 x 4
// times; coverage multiplies the ink's alpha.
void Paint(QORImage& image, QORRgba ink, const std::function<bool(double, double)>& inside) {
  constexpr int kSamples = 4;
  const double w = image.GetWidth(), h = image.GetHeight();
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) {
      int hits = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx)
          if (inside(2.0 * (x + (sx + 0.5) / kSamples) / w - 1.0, 2.0 * (y + (sy + 0.5) / kSamples) / h - 1.0)) ++hits;
      if (hits == 0) continue;
      const float coverage = static_cast<float>(hits) / (kSamples * kSamples);
      image.SetPixel(x, y, QORPainter::Over(image.GetPixel(x, y), ink, coverage));
    }
}

std::function<bool(double, double)> Annulus(double inner, double outer) {
  return [=](double x, double y) {
    const double r = std::hypot(x, y);
    return r >= inner && r <= outer;
  };
}

// A face's halo: a glow along its edges, strongest at the edge. A current work plane's halo is
// a solid frame along its edge, with marks at the corners while the view looks along it. The cube
// draws a halo a twentieth larger than its face, behind it: only its outer twentieth is seen, so
// the frame lies there.
QORImage Halo(bool currentPlane, bool seenAlong) {
  QORImage image(kSide, kSide, kClear);
  constexpr int kGlow = 10;
  for (int step = 0; step < kGlow; ++step) {
    const double edge = 1.0 - 2.0 * step / kSide;
    const double next = 1.0 - 2.0 * (step + 1) / kSide;
    const auto alpha = static_cast<std::uint8_t>(180 * (kGlow - step) / kGlow);
    Paint(image, {0, 0, 0, alpha}, [=](double x, double y) {
      const double m = std::max(std::fabs(x), std::fabs(y));
      return m <= edge && m > next;
    });
  }
  if (currentPlane)
    Paint(image, kBlack, [](double x, double y) {
      const double m = std::max(std::fabs(x), std::fabs(y));
      return m > 0.955;
    });
  if (seenAlong)
    Paint(image, kBlack, [](double x, double y) {
      const double ax = std::fabs(x), ay = std::fabs(y);
      return ax > 0.6 && ay > 0.6 && ax <= 0.84 && ay <= 0.84 && (ax > 0.76 || ay > 0.76);
    });
  return image;
}

// The ring of the cube: the band the ribbon draws (its inner edge at inner, as a fraction of its
// outer radius), the ribbon's colour, with a groove along its middle.
QORImage Ring(double inner, QORRgba groove) {
  QORImage image(256, 256, kClear);
  Paint(image, kBlack, Annulus(inner, 1.0));
  const double middle = (inner + 1.0) / 2.0, half = (1.0 - inner) / 8.0;
  Paint(image, groove, Annulus(middle - half, middle + half));
  return image;
}

// A padlock: its shackle an arch over its body, a keyhole in the body; the rotation lock has a
// circle round it.
QORImage Lock(bool rotation) {
  QORImage image(kSide, kSide, kClear);
  const double scale = rotation ? 0.7 : 1.0;
  Paint(image, kBlack, [=](double x, double y) {
    x /= scale;
    y /= scale;
    const bool body = std::fabs(x) <= 0.55 && y >= -0.1 && y <= 0.75;
    const bool keyhole = std::hypot(x, y - 0.25) <= 0.12 || (std::fabs(x) <= 0.05 && y >= 0.25 && y <= 0.5);
    const double r = std::hypot(x, y + 0.1);
    const bool shackle = y <= -0.1 && r >= 0.28 && r <= 0.42;
    const bool legs = y > -0.1 && y < 0.0 && std::fabs(x) >= 0.28 && std::fabs(x) <= 0.42;
    return (body && !keyhole) || shackle || legs;
  });
  if (rotation) Paint(image, kBlack, Annulus(0.86, 0.98));
  return image;
}

// A needle's label: the axis letter, inside a circle with a ring.
QORImage NeedleLabel(const std::string& letter, bool ring) {
  QORImage image(64, 64, kClear);
  CentredText(image, letter, ring ? 16 : 8, (ring ? 28 : 44) * 64, kBlack);
  if (ring) Paint(image, kBlack, Annulus(0.8, 0.94));
  return image;
}

// A mouse menu's ring under its inner ring's slots (at about 0.7 of the square's half side): a
// translucent band with a light edge on either side.
QORImage MenuRing(QORRgba band, QORRgba edge) {
  QORImage image(256, 256, kClear);
  Paint(image, band, Annulus(0.46, 0.96));
  Paint(image, edge, Annulus(0.44, 0.47));
  Paint(image, edge, Annulus(0.95, 0.98));
  return image;
}

// A slot of the crown menu: a disc with a light rim.
QORImage Slot(QORRgba fill) {
  QORImage image(32, 32, kClear);
  Paint(image, {235, 240, 248, 255}, Annulus(0.0, 15.0 / 16.0));
  Paint(image, fill, Annulus(0.0, 13.0 / 16.0));
  return image;
}
// An indicator flag's icon container, round or square: its inside black, to take the flag's
// background colour, inside a light frame that shows the flag on any background.
QORImage Container(bool round) {
  QORImage image(32, 32, kClear);
  const auto shape = [round](double inset) {
    return [=](double x, double y) {
      return round ? std::hypot(x, y) <= 1.0 - inset : std::max(std::fabs(x), std::fabs(y)) <= 1.0 - inset;
    };
  };
  Paint(image, {235, 240, 248, 255}, shape(0.0));
  Paint(image, kBlack, shape(3.0 / 16.0));
  return image;
}

// Whether (x, y) lies within half a stroke of the segment from (ax, ay) to (bx, by).
bool NearSegment(double x, double y, double ax, double ay, double bx, double by, double half) {
  const double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
  const double t = length2 > 0.0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) <= half;
}

struct Segment {
  double ax, ay, bx, by;
};

// A glyph of strokes, light on a clear ground: an icon that reads on the dark slots and flags it
// is drawn over.
constexpr QORRgba kGlyph{235, 240, 248, 255};
QORImage Strokes(int side, const std::vector<Segment>& all, double half) {
  QORImage image(side, side, kClear);
  Paint(image, kGlyph, [&all, half](double x, double y) {
    return std::any_of(all.begin(), all.end(),
                       [&](const Segment& s) { return NearSegment(x, y, s.ax, s.ay, s.bx, s.by, half); });
  });
  return image;
}

// The four corners of a frame, the mark of reframing.
constexpr double kCorner = 0.85, kArm = 0.45;
std::vector<Segment> FrameCorners() {
  return {{-kCorner, -kCorner, -kCorner + kArm, -kCorner}, {-kCorner, -kCorner, -kCorner, -kCorner + kArm},
          {kCorner, -kCorner, kCorner - kArm, -kCorner},   {kCorner, -kCorner, kCorner, -kCorner + kArm},
          {-kCorner, kCorner, -kCorner + kArm, kCorner},   {-kCorner, kCorner, -kCorner, kCorner - kArm},
          {kCorner, kCorner, kCorner - kArm, kCorner},     {kCorner, kCorner, kCorner, kCorner - kArm}};
}

// The crown menu's commands, each its own icon sized to sit inside a slot's disc: reframing is a
// frame's corners round a dot; the conic view lines running to a vanishing point, the cylindric
// view the same lines parallel; organising the reframing the frame's corners round stacked bars.
constexpr int kSlotIcon = 20;
constexpr double kStroke = 0.11;
QORImage Reframe() {
  QORImage image = Strokes(kSlotIcon, FrameCorners(), kStroke);
  Paint(image, kGlyph, Annulus(0.0, 0.22));
  return image;
}
QORImage ConicView() {
  return Strokes(kSlotIcon,
                 {{-0.85, -0.7, 0.7, -0.1}, {-0.85, 0.0, 0.7, 0.0}, {-0.85, 0.7, 0.7, 0.1}, {0.7, -0.1, 0.7, 0.1}},
                 kStroke);
}
QORImage CylindricView() {
  return Strokes(kSlotIcon,
                 {{-0.85, -0.6, 0.85, -0.6}, {-0.85, 0.0, 0.85, 0.0}, {-0.85, 0.6, 0.85, 0.6}, {0.85, -0.6, 0.85, 0.6}},
                 kStroke);
}
QORImage OrganizeReframe() {
  QORImage image = Strokes(kSlotIcon, FrameCorners(), kStroke);
  Paint(image, kGlyph, [](double x, double y) {
    return std::fabs(x) <= 0.4 && (std::fabs(y + 0.3) <= 0.08 || std::fabs(y) <= 0.08 || std::fabs(y - 0.3) <= 0.08);
  });
  return image;
}

// A hole seen from above, for the flags that mark holes: its rim, its dark bore and the cross of
// its axis, inside the flag's icon container.
QORImage Hole() {
  QORImage image(22, 22, kClear);
  Paint(image, kGlyph, Annulus(0.55, 0.8));
  Paint(image, {40, 46, 58, 255}, Annulus(0.0, 0.55));
  Paint(image, {245, 166, 35, 255}, [](double x, double y) {
    return (std::fabs(x) <= 0.08 && std::fabs(y) <= 0.95) || (std::fabs(y) <= 0.08 && std::fabs(x) <= 0.95);
  });
  return image;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n  writes the library's drawn textures into FOLDER\n", argv[0]);
    return 2;
  }
  if (!QORFontFace::Get().Open()) {
    std::fprintf(stderr, "the font %s cannot be opened\n", QORFontFace::Get().GetFile().c_str());
    return 1;
  }
  const std::string folder = argv[1];
  int failed = 0;
  const auto write = [&](const std::string& name, const QORImage& image) {
    std::string error;
    if (!QORPng::Write(image, folder + "/" + name, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ++failed;
    }
  };
  for (const char* face : {"Front", "Left", "Top"}) {
    const std::string prefix = std::string("QOR3DApp_") + face + "Face";
    write(prefix + "Texture.png", Face(face, kBlack, kWhite));
    write(prefix + "TextureWhite.png", Face(face, kWhite, kBlack));
    write(prefix + "HaloTexture.png", Halo(false, false));
    write(prefix + "HaloTextureCurPlane.png", Halo(true, false));
    write(prefix + "HaloTextureCurPlaneView.png", Halo(true, true));
  }
  // The cube's ribbon is 4 mm wide about a radius of 20 mm: its inner edge at 18 of 22.
  write("QOR3DApp_RotationRing.png", Ring(18.0 / 22.0, {96, 96, 96, 255}));
  write("QOR3DApp_RotationRingHighlight.png", Ring(18.0 / 22.0, {245, 166, 35, 255}));
  write("QOR3DApp_ViewLock.png", Lock(false));
  write("QOR3DApp_RotationLock.png", Lock(true));
  for (const char* axis : {"X", "Y", "Z"}) {
    write(std::string("QOR3DApp_VNav_") + axis + ".png", NeedleLabel(axis, false));
    write(std::string("QOR3DApp_VNav_") + axis + "Ring.png", NeedleLabel(axis, true));
  }
  write("I_QOR3DAppIndicatorCircle.png", Container(true));
  write("I_QOR3DAppIndicatorRectangle.png", Container(false));
  write("I_QOR3DAppMouseMenuRing.png", MenuRing({28, 31, 38, 150}, {200, 205, 215, 200}));
  write("I_QOR3DAppCrownMenuRing.png", MenuRing({24, 32, 48, 150}, {150, 180, 225, 210}));
  write("I_QOR3DAppCrownMenuButton.png", Slot({48, 84, 140, 235}));
  write("I_QOR3DAppCrownMenuButtonSelected.png", Slot({245, 166, 35, 255}));
  // The demo's commands and flags: shipped so that a client showing them has icons to name.
  write("I_QOR3DAppGeomReframe.png", Reframe());
  write("I_QOR3DAppConicView.png", ConicView());
  write("I_QOR3DAppCylindricView.png", CylindricView());
  write("I_QOR3DAppOrganizeReframeHead.png", OrganizeReframe());
  write("I_QOR3DAppHole.png", Hole());
  return failed == 0 ? 0 : 1;
}

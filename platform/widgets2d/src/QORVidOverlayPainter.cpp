// Painting the 2D overlay: each kind of widget in the toolkit's look, back to front, over the viewer's picture.
#include "QORVidOverlayPainter.h"

#include "QORPainter.h"
#include "QORPng.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlLabel.h"
#include "QORVidCtlLineEditor.h"
#include "QORVidFont.h"
#include "QORVidFraMessageBox.h"
#include "QORVidFraWindow.h"
#include "QORVidGPLabel.h"
#include "QORVidGPSquare.h"
#include "QORVidImage.h"
#include "QORVidLine.h"
#include "QORVidPickWidget.h"
#include "QORFrmWindow.h"
#include "QORViewer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Draws the 2D widgets over a viewer's finished picture. Paint gathers the top widgets and the
// message boxes, then PaintTree walks down from each one, drawing a widget's own look before its
// children so that later ones cover earlier ones. Positions are asked for in viewer coordinates
// and shifted by an offset handed down unchanged, while opacity is multiplied on the way down.
// Pictures come from ImageFiles, which keeps decoded files between paints.
QORRgba Rgba(const QORVidColor& c) { return {c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha()}; }

// Images as read from their files, read again when a file changed on disk: the cache holds what
// the files hold, nothing of a session.
class ImageFiles {
 public:
  // The pointer leads into the cache, which keeps ownership. A later call that reads the same file
  // again replaces the image behind it, so use it at once and don't store it.
  static const QORImage* Find(const QORUnicodeString& name) {
    std::string path;
    if (!QORVidImage::FindFile(name, path)) return nullptr;
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(path, ec);
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return nullptr;
    static std::map<std::string, Entry> files;
    Entry& entry = files[path];
    if (!entry.read || entry.stamp != stamp || entry.size != size) {
      // The entry is marked as read before decoding, so a file that can't be decoded is remembered
      // as unusable and not tried again at each paint until its time or size changes.
      entry = Entry{true, stamp, size, QORImage(), false};
      std::string error;
      entry.usable = QORPng::Read(path, entry.image, error);
    }
    return entry.usable ? &entry.image : nullptr;
  }

 private:
  struct Entry {
    bool read = false;
    std::filesystem::file_time_type stamp;
    std::uintmax_t size = 0;
    QORImage image;
    bool usable = false;
  };
};

// The image with its black pixels in colour (and, withAlpha, at the colour's alpha).
QORImage Colorized(const QORImage& image, const QORVidColor& colour, bool withAlpha) {
  // Works on a copy, since the image belongs to the cache and may be drawn elsewhere in another
  // colour.
  QORImage out = image;
  for (int y = 0; y < out.GetHeight(); ++y)
    for (int x = 0; x < out.GetWidth(); ++x) {
      QORRgba p = out.GetPixel(x, y);
      // Only exact black is replaced; a dark grey such as (1, 1, 1) stays.
      if (p.r != 0 || p.g != 0 || p.b != 0) continue;
      p.r = colour.GetRed();
      p.g = colour.GetGreen();
      p.b = colour.GetBlue();
      // Scales the pixel's own alpha, so soft edges remain: 200 with a colour alpha of 128 gives
      // 100.
      if (withAlpha) p.a = static_cast<std::uint8_t>(p.a * colour.GetAlpha() / 255);
      out.SetPixel(x, y, p);
    }
  return out;
}

void PaintImage(QORPainter& painter, const QORImage& image, float x, float y, float w, float h, float opacity,
                const QORVidColor* colour = nullptr, bool withAlpha = false) {
  // The coloured copy is made anew at each paint; without a colour the cached image is drawn
  // directly.
  if (colour)
    painter.DrawImage(Colorized(image, *colour, withAlpha), x, y, w, h, opacity);
  else
    painter.DrawImage(image, x, y, w, h, opacity);
}

// An icon centred in the rectangle at its shown size, scaled down to fit.
void PaintIcon(QORPainter& painter, const QORUnicodeString& name, float density, float x, float y, float w, float h,
               float opacity, const QORVidColor* colour = nullptr) {
  const QORImage* image = name.IsEmpty() ? nullptr : ImageFiles::Find(name);
  if (!image) return;
  const QORMathVector2Df size = QORVidImage::GetSize(name, density);
  float iw = size.GetX(), ih = size.GetY();
  // The 1 in the list keeps small icons from growing. A 64 x 32 icon in a 32 x 32 rectangle gets a
  // fit of 0.5, so it is drawn at 32 x 16, 8 below the top. A size of 0 is kept out of the
  // division.
  const float fit = std::min({1.0f, iw > 0.0f ? w / iw : 1.0f, ih > 0.0f ? h / ih : 1.0f});
  iw *= fit;
  ih *= fit;
  PaintImage(painter, *image, x + (w - iw) / 2.0f, y + (h - ih) / 2.0f, iw, ih, opacity, colour);
}

// A text in the toolkit's font at pixelSize, its box's left at x and centred on the height.
void PaintText(QORPainter& painter, const QORUnicodeString& text, float pixelSize, float x, float y, float h,
               QORRgba colour, float opacity) {
  if (text.IsEmpty()) return;
  const QORMathVector2Df extent = QORVidFont::GetTextExtentInPixels(text, pixelSize);
  const long size26 = QORVidFont::GetPixelSize26(pixelSize);
  // Text is drawn from its baseline, so the top of the centred box is found first and converted. A
  // text taller than h starts above y.
  const float top = y + (h - extent.GetY()) / 2.0f;
  painter.DrawText(text.str(), x, QORPainter::GetBaselineBelow(top, size26), size26, colour, opacity);
}

void PaintFrame(QORPainter& painter, float x, float y, float w, float h, QORRgba face, QORRgba border, float density,
                float opacity) {
  // The face goes first, or it would cover the inner part of the border.
  painter.FillRect(x, y, w, h, face, opacity);
  painter.StrokeRect(x, y, w, h, density, border, opacity);
}

// Draws texts and buttons straight from the box's constants, scaled by its density, moving down by
// what each part took. The frame has already been drawn by PaintTree.
void PaintMessageBox(QORPainter& painter, QORVidFraMessageBox& box, float x, float y, float opacity) {
  const float d = box.GetDensity();
  const float pad = QORVidFraMessageBox::Padding * d, spacing = QORVidFraMessageBox::Spacing * d;
  const float pixels = QORVidFont::GetPixelSize(QORVidFont::DefaultPointSize, d);
  const QORMathVector2Df text = QORVidFont::GetTextExtentInPixels(box.GetText(), pixels);
  const float icon = box.GetActionIcon() ? QORVidFraMessageBox::IconSize * d : 0.0f;
  // The gap is needed only between an icon and a text; with one of them missing the other starts
  // at the padding.
  const float iconGap = icon > 0.0f && text.GetX() > 0.0f ? spacing : 0.0f;
  const float firstRow = std::max(icon, text.GetY());
  PaintText(painter, box.GetText(), pixels, x + pad + icon + iconGap, y + pad, firstRow, QORVidOverlayPainter::TextColour,
            opacity);
  float below = y + pad + firstRow;
  if (box.HasDetailedText()) {
    const QORMathVector2Df detail = QORVidFont::GetTextExtentInPixels(box.GetDetailedText(), pixels);
    if (detail.GetY() > 0.0f) {
      // Spacing separates parts that are there: a box with only a detailed text starts it right at
      // the padding.
      if (firstRow > 0.0f) below += spacing;
      PaintText(painter, box.GetDetailedText(), pixels, x + pad, below, detail.GetY(), QORVidOverlayPainter::TextColour,
                opacity);
      below += detail.GetY();
    }
  }
  // Something was drawn above if below has moved, and only then are the buttons set off by a
  // spacing.
  if (below > y + pad) below += spacing;
  const float bw = QORVidFraMessageBox::ButtonWidth * d, bh = QORVidFraMessageBox::ButtonHeight * d;
  float bx = x + pad;
  static const struct {
    int bit;
    const char* label;
  } kButtons[] = {{1, "Yes"}, {2, "OK"}, {4, "No"}, {8, "Cancel"}};
  for (const auto& button : kButtons) {
    // Each button is one bit, drawn in the table's order: 5 gives Yes and No. A missing button
    // takes no place, because bx moves on only after a drawn one.
    if (!(box.GetStandardButtons() & button.bit)) continue;
    PaintFrame(painter, bx, below, bw, bh, QORVidOverlayPainter::ButtonFace, QORVidOverlayPainter::ButtonBorder, d,
               opacity);
    const QORUnicodeString label(button.label);
    const float lw = QORVidFont::GetTextExtentInPixels(label, pixels).GetX();
    PaintText(painter, label, pixels, bx + (bw - lw) / 2.0f, below, bh, QORVidOverlayPainter::TextColour, opacity);
    bx += bw + spacing;
  }
}

void PaintButton(QORPainter& painter, QORVidCtlButton& button, float x, float y, float w, float h, float opacity) {
  const float d = button.GetDensity();
  const QORMathVector2Df icon = QORVidImage::GetSize(button.GetIcon(), d);
  // With neither icon nor label not even the frame is drawn.
  if (icon.GetX() <= 0.0f && button.GetLabel().IsEmpty()) return;
  PaintFrame(painter, x, y, w, h,
             button.GetCheckState() ? QORVidOverlayPainter::CheckedButtonFace : QORVidOverlayPainter::ButtonFace,
             QORVidOverlayPainter::ButtonBorder, d, opacity);
  const float pad = QORVidCtlButton::Padding * d;
  float left = x + pad;
  if (icon.GetX() > 0.0f) {
    // Kept in a local because PaintIcon takes its address, which must hold until the call returns.
    const QORVidColor colour = button.GetColorizeIconBlackPixelTo();
    // The rectangle is as wide as the icon, so the icon shrinks only when the button is too low
    // for it.
    PaintIcon(painter, button.GetIcon(), d, left, y, icon.GetX(), h, opacity,
              button.GetColorizeIconBlackPixelCount() > 0 ? &colour : nullptr);
    left += icon.GetX() + (button.GetLabel().IsEmpty() ? 0.0f : QORVidCtlButton::Gap * d);
  }
  PaintText(painter, button.GetLabel(), QORVidFont::GetPixelSize(QORVidFont::DefaultPointSize, d), left, y, h,
            QORVidOverlayPainter::TextColour, opacity);
}

void PaintSquare(QORPainter& painter, QORVidGPSquare& square, float x, float y, float w, float h, float opacity) {
  if (square.GetTexture().IsEmpty()) return;
  const QORImage* texture = ImageFiles::Find(square.GetTexture());
  if (!texture) return;
  const QORVidColor colour = square.GetColorizeBlackPixelTo();
  // The texture is stretched over the whole rectangle, unlike an icon. Its alpha is held to 0 to
  // 255 and multiplies the opacity: 51 leaves a fifth of it.
  PaintImage(painter, *texture, x, y, w, h, opacity * std::clamp(square.GetTextureAlpha(), 0, 255) / 255.0f,
             square.IsColorized() ? &colour : nullptr, square.GetColorizeWithAlpha());
}

void PaintLine(QORPainter& painter, QORVidLine& line, float dx, float dy, float opacity) {
  float fx = 0.0f, fy = 0.0f;
  // The ends are relative to the father, so the line's own position is not used. Without a father
  // they count from the viewer's origin.
  if (QORVidWidget* father = line.GetFatherWidget()) father->GetPositionInViewer(fx, fy);
  fx += dx;
  fy += dy;
  const QORMathPoint2Df& a = line.GetStartPoint();
  const QORMathPoint2Df& b = line.GetEndPoint();
  painter.DrawLine(fx + a.GetX(), fy + a.GetY(), fx + b.GetX(), fy + b.GetY(), static_cast<float>(line.GetThickness()),
                   Rgba(line.GetLineColor()), opacity);
}

// A widget and what lies below it, moved by (dx, dy) from where it lies in the viewer.
void PaintTree(QORVidWidget* widget, QORPainter& painter, float dx, float dy, float opacity) {
  using Look = QORVidOverlayPainter;
  // Returning here, or below at opacity 0, leaves out the whole subtree.
  if (!widget || !widget->GetVisibleFlag()) return;
  // Opacity builds up from father to child: 128 inside 128 shows at about a quarter.
  opacity *= widget->GetOpacity() / 255.0f;
  if (opacity <= 0.0f) return;
  float x = 0.0f, y = 0.0f;
  widget->GetPositionInViewer(x, y);
  // The position already includes the fathers', so the children get the same dx and dy and not a
  // growing sum.
  x += dx;
  y += dy;
  const float w = widget->GetDimension().GetX(), h = widget->GetDimension().GetY();
  const float d = widget->GetDensity();
  QORVidContainer* container = QORSysDynamicCast<QORVidContainer>(widget);
  // An editor, button or label with children leaves its content to them; otherwise its text would
  // be drawn beneath theirs.
  const bool hasChildren = container && container->GetChildWidgetCount() > 0;

  if (auto* line = QORSysDynamicCast<QORVidLine>(widget)) {
    PaintLine(painter, *line, dx, dy, opacity);
  } else if (auto* window = QORSysDynamicCast<QORVidFraWindow>(widget)) {
    PaintFrame(painter, x, y, w, h, Look::WindowBackground, Look::WindowBorder, d, opacity);
    // A message box is a window too: it gets the window's frame first, then its content over it.
    if (auto* box = QORSysDynamicCast<QORVidFraMessageBox>(window)) PaintMessageBox(painter, *box, x, y, opacity);
  } else if (auto* editor = QORSysDynamicCast<QORVidCtlLineEditor>(widget)) {
    PaintFrame(painter, x, y, w, h, Rgba(editor->GetBackgroundColor()), Look::EditorBorder, d, opacity);
    if (!hasChildren)
      PaintText(painter, editor->GetText(), QORVidFont::GetPixelSize(QORVidFont::DefaultPointSize, d), x + 2.0f * d, y, h,
                Look::TextColour, opacity);
  } else if (auto* button = QORSysDynamicCast<QORVidCtlButton>(widget)) {
    if (!hasChildren) PaintButton(painter, *button, x, y, w, h, opacity);
  } else if (auto* label = QORSysDynamicCast<QORVidCtlLabel>(widget)) {
    if (!hasChildren)
      PaintText(painter, label->GetText(), QORVidFont::GetPixelSize(QORVidFont::DefaultPointSize, d), x, y, h,
                Look::TextColour, opacity);
  } else if (auto* text = QORSysDynamicCast<QORVidGPLabel>(widget)) {
    PaintText(painter, text->GetText(), static_cast<float>(text->GetTextHeight()) * d, x, y, h,
              Rgba(text->GetTextColor()), opacity);
  } else if (auto* square = QORSysDynamicCast<QORVidGPSquare>(widget)) {
    PaintSquare(painter, *square, x, y, w, h, opacity);
  }
  // The icon every widget may be given; a button's own icon is part of its face above.
  if (!QORSysDynamicCast<QORVidCtlButton>(widget)) PaintIcon(painter, widget->GetIcon(), d, x, y, w, h, opacity);

  if (container)
    for (int i = 0; i < container->GetChildWidgetCount(); ++i)
      PaintTree(container->GetChildWidget(i), painter, dx, dy, opacity);
}

// The shown message boxes over a frame window of the viewer that are not given a viewer of their
// own, laid out, followed weakly: laying out runs their sizing code.
std::vector<QORSysWeakRef<QORVidFraMessageBox>> MessageBoxesOver(QORViewer* viewer) {
  // Boxes are collected first and laid out in a second loop, since the sizing code might change
  // the list that is being counted through.
  std::vector<QORSysWeakRef<QORVidFraMessageBox>> boxes;
  for (int i = 0; i < QORVidFraMessageBox::GetMessageBoxCount(); ++i) {
    QORVidFraMessageBox* box = QORVidFraMessageBox::GetMessageBox(i);
    QORFrmWindow* window = box ? box->GetFrameWindow() : nullptr;
    if (box && box->GetVisibleFlag() && !box->GetViewer() && window && window->GetViewer() == viewer)
      boxes.emplace_back(box);
  }
  // Laying out one box may end the life of another, so each is looked up just before use. Entries
  // may be empty on return, which is why Paint checks them again.
  for (QORSysWeakRef<QORVidFraMessageBox>& box : boxes)
    if (QORVidFraMessageBox* b = box.Peek()) b->UpdateLayout();
  return boxes;
}

}  // namespace

void QORVidOverlayPainter::PaintWidget(QORVidWidget* widget, QORPainter& painter, float opacity) {
  PaintTree(widget, painter, 0.0f, 0.0f, opacity);
}

void QORVidOverlayPainter::Paint(QORViewer* viewer, QORImage& picture) {
  if (!viewer || picture.IsEmpty()) return;
  // Both lists are complete before painting starts. The widgets hold weakly here as well, hence
  // the null test at each one.
  const std::vector<QORSysWeakRef<QORVidWidget>> tops = QORVidGetOverlayTopWidgets(viewer);
  const std::vector<QORSysWeakRef<QORVidFraMessageBox>> boxes = MessageBoxesOver(viewer);
  QORPainter painter(picture);
  for (const QORSysWeakRef<QORVidWidget>& top : tops)
    if (QORVidWidget* widget = top.Peek()) PaintWidget(widget, painter);
  // Message boxes come after the top widgets and so lie over them.
  for (const QORSysWeakRef<QORVidFraMessageBox>& box : boxes)
    if (QORVidFraMessageBox* b = box.Peek()) {
      float x = 0.0f, y = 0.0f;
      b->GetPositionInViewer(x, y);
      const float cx = (picture.GetWidth() - b->GetDimension().GetX()) / 2.0f;
      const float cy = (picture.GetHeight() - b->GetDimension().GetY()) / 2.0f;
      // The offset is the centred place less the box's own position, which PaintTree adds back.
      // For a picture 801 wide and a box 200 wide at x 40, the centre place 300.5 rounds to 301
      // and the offset is 261. Rounding puts the box on whole pixels.
      PaintTree(b, painter, std::round(cx) - x, std::round(cy) - y, 1.0f);
    }
}

// QORVidOverlayPainter: paints a viewer's 2D widgets, as laid out, over a picture of the viewer.
#pragma once

#include "QORImage.h"

class QORPainter;
class QORViewer;
class QORVidWidget;

// The widgets shown in the viewer (QORVidGetOverlayTopWidgets) are laid out and painted back to
// front as they are stacked for picking: the overlay, then the windows, each in the order they
// were given the viewer; within a tree a father before its children, children in order. Last,
// over everything, the shown message boxes of the frame windows showing the viewer (boxes given
// no viewer of their own), each centred on the picture, as a modal box stands over its window. Each
// widget at its position in the viewer (GetPositionInViewer) and of its dimension; a hidden
// widget is not painted, nor anything below it; rotations are not taken into account.
//
// A widget's opacity (0 to 255) applies to it and to everything below it, multiplied down the
// tree. What each kind shows, in the toolkit's own look (the colours below) unless the widget
// carries its own colour:
// - windows (dialogs, message boxes): WindowBackground, framed by WindowBorder; a message box
//   also its text, its detailed text and its standard buttons where its content puts them;
// - a button or label without a template (no children): a button its face (ButtonFace,
//   CheckedButtonFace when checked, framed by ButtonBorder), then its icon and its label; a label
//   its text. Texts in TextColour, at the size they were measured at, from the content's padding,
//   centred vertically; a control with children shows them instead;
// - a line editor: its BackgroundColor, framed by EditorBorder, its text inside;
// - a text primitive (QORVidGPLabel): its text in its TextColor at its text height;
// - a textured square: its texture scaled to its rectangle, at its texture alpha;
// - a line (QORVidLine): from StartPoint to EndPoint (in its father's coordinates) in its
//   LineColor, Thickness wide;
// - any widget with an Icon: the image, centred at its own size (scaled down to fit).
// Images (icons, textures) are resources/icons files along QORInstallPath (QORVidImage::FindFile),
// read once per file as it is on disk; the black pixels of an image that was given a colour
// (SetColorizeBlackPixelTo, SetColorizeIconBlackPixelTo) take that colour. An image that is not
// found or cannot be read is not painted.
//
// Painting reads the widgets and calls nothing of theirs but the layout pass.
class QORVidOverlayPainter {
 public:
  static constexpr QORRgba WindowBackground{236, 238, 241, 255};
  static constexpr QORRgba WindowBorder{120, 124, 130, 255};
  static constexpr QORRgba ButtonFace{222, 225, 230, 255};
  static constexpr QORRgba CheckedButtonFace{180, 198, 222, 255};
  static constexpr QORRgba ButtonBorder{150, 154, 160, 255};
  static constexpr QORRgba EditorBorder{150, 154, 160, 255};
  static constexpr QORRgba TextColour{20, 20, 20, 255};

  // Paints viewer's overlay over picture (the viewer's picture, pixel for pixel); nothing for a
  // null viewer.
  static void Paint(QORViewer* viewer, QORImage& picture);
  // Paints one widget and what lies below it, at opacity (0 to 1) times its own.
  static void PaintWidget(QORVidWidget* widget, QORPainter& painter, float opacity = 1.0f);
};

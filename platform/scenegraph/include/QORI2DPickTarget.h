// QORI2DPickTarget: the hook by which a 2D element shown over a viewer answers the viewer's picking.
#pragma once

class QORManipulator;
class QORPathElement;

// A 2D element (a widget of the 2D toolkit, once laid out) registers itself with the viewer it
// is shown over (QORViewer::Add2DPickTarget); the viewer asks its targets before anything in 3D,
// the most recently registered first, and the first that contains the pixel is picked. The
// viewer follows the element weakly: an element that dies registered is no longer asked.
class QORI2DPickTarget {
 public:
  // Whether the element, as laid out and shown now, covers the pixel (support units from the
  // viewer's upper-left corner). A hidden element answers false.
  virtual bool ContainsPixel(float x, float y) const = 0;
  // Appends the path of the element from its root down to itself to path, which is empty; the
  // element is picked with an empty path when it appends nothing. A pick fills a path it keeps
  // from pick to pick, so a move over a 2D element makes no new one.
  virtual void FillPickPathElement(QORPathElement& path) const = 0;
  // The manipulator the element stands for under the pointer, or null.
  virtual QORManipulator* GetPickManipulator() const { return nullptr; }

 protected:
  ~QORI2DPickTarget() = default;
};

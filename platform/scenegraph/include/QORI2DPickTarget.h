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
  // The path of the element from its root down to itself, with one reference for the caller;
  // null when it has none (it is then picked with an empty path).
  virtual QORPathElement* CreatePickPathElement() const = 0;
  // The manipulator the element stands for under the pointer, or null.
  virtual QORManipulator* GetPickManipulator() const { return nullptr; }

 protected:
  ~QORI2DPickTarget() = default;
};

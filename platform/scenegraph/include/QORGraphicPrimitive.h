// QORGraphicPrimitive: the base of the geometry that custom representations hold (lines, faces, markers).
#pragma once

#include "QORShape.h"

#include <vector>

// A primitive is a plain object made with new. A custom representation owns the primitives it
// holds (QOR3DCustomRep::AddGP) until they are removed from it (RemoveGP), after which whoever
// removed one ends it with Destroy. A headless scene graph draws nothing: the geometry is kept
// for inspection, in the coordinates of the representation that holds it.
class QORGraphicPrimitive {
 public:
  enum Kind { Line, Polyline, PlanarFace, Marker };

  QORGraphicPrimitive(const QORGraphicPrimitive&) = delete;
  QORGraphicPrimitive& operator=(const QORGraphicPrimitive&) = delete;

  Kind GetKind() const { return _kind; }
  // Appends the shapes of what the primitive draws, in the coordinates of its representation:
  // what the viewer picks. A primitive that draws nothing pickable appends nothing.
  virtual void AppendShapes(std::vector<QORShape>& shapes) const;
  // Deletes the primitive.
  void Destroy() { delete this; }

 protected:
  explicit QORGraphicPrimitive(Kind kind) : _kind(kind) {}
  virtual ~QORGraphicPrimitive();
  friend class QOR3DCustomRep;

 private:
  Kind _kind;
};

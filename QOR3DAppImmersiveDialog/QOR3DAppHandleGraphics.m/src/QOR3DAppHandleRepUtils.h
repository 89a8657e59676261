// QOR3DAppHandleRepUtils: what the handle representations share: emptying a custom representation and bringing view directions into a representation's frame.
#pragma once

#include "QOR3DMarkerGP.h"
#include "QORGraphicAttributeSet.h"
#include "QORMathDirectionf.h"
#include "QORMathTransformation.h"

class QOR3DCustomRep;
class QOR3DViewpoint;
class QOR3DFinalFilterBagRep;

class QOR3DAppHandleRepUtils {
 public:
  // Removes the primitives from the last to the first and destroys each; nothing for null.
  static void EmptyCustomRep(QOR3DCustomRep* rep);
  // The direction mapped by inverse (from model coordinates into a representation's own), unit
  // before and after; a vector of length 0 becomes (1, 0, 0) at either step.
  static QORMathDirectionf ToRepFrame(const QORMathDirectionf& direction, const QORMathTransformation& inverse);
  // The viewpoint's sight, up and right directions in the coordinates of a representation placed
  // by transformation (through its inverse, each by ToRepFrame); as the viewpoint gives them when
  // transformation cannot be inverted. Every part of a handle asks this at every view change with
  // the same transformation and view, so the last answer is kept.
  static void ViewFrameInRep(const QOR3DViewpoint& viewpoint, const QORMathTransformation& transformation,
                             QORMathDirectionf& sight, QORMathDirectionf& up, QORMathDirectionf& right);

  // Rebuilding in place: the representations rebuild their primitives at every view change, so
  // each Place call puts the primitive at position index of rep, moving and recolouring the one
  // there when it is of the same kind and shape, else making it anew (what lay at index and after
  // is removed first); Keep then removes what lies past the count the build placed.
  static void PlaceLine(QOR3DCustomRep* rep, int index, const float* points, int pointCount,
                        const QORGraphicAttributeSet& attributes);
  static void PlaceFace(QOR3DCustomRep* rep, int index, const float* vertices, int vertexFloatCount,
                        const float normal[3], int triangleCount, const int* triangleIndices,
                        const QORGraphicAttributeSet& attributes);
  static void PlaceMarker(QOR3DCustomRep* rep, int index, const float point[3], QORSymbolType symbol,
                          const QORGraphicAttributeSet& attributes);
  static void KeepGPs(QOR3DCustomRep* rep, int count);

  // Every handle representation is a bag of two custom children: what is drawn (picked as a
  // whole) and what is picked (drawn only in pick view). With fixedSize the children ignore the
  // world scale and the bag draws above the model through a Z-mode filter. A child that cannot be
  // made is left null.
  static void AddHandleChildren(QOR3DFinalFilterBagRep* bag, QOR3DCustomRep*& visible, QOR3DCustomRep*& pick,
                                bool torqueHandlePickChild, bool fixedSize);
  // Empties and destroys both children, nulling the pointers first so that nothing reached
  // during the destruction sees a dying child.
  static void DestroyHandleChildren(QOR3DCustomRep*& visible, QOR3DCustomRep*& pick);
};

// QORPathElement: a path of objects from a root to the object it designates, with that object's
// model-space bounding box when known.
#pragma once

#include "QORBaseUnknown.h"
#include "QORMathPoint.h"
#include "QORObjectMacros.h"
#include "QORTypes.h"
#include "QORVar.h"

#include <vector>

// A path holds one reference on each of its objects, root first; the last one, the leaf, is the
// object the path designates (a selected part, a picked face). Whoever builds the path for a
// selection or a pick gives it the bounding box of what it designates, in model coordinates, so
// that the frame can reframe the view on it; a path without a box takes no part in reframing.
class QORPathElement : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORPathElement)

 public:
  QORPathElement() = default;
  // The path made of object alone (none when object is null).
  explicit QORPathElement(QORBaseUnknown* object);

  // Appends object (not null) below the current leaf.
  void AddChildElement(QORBaseUnknown* object);
  // Room for count objects in all, so that appending them makes no more room.
  void Reserve(int count);
  // No object and no box any more; the room stays, for a path made again in place.
  void Empty();

  int GetSize() const { return static_cast<int>(_objects.size()); }
  // The object at position 1 (the root) to GetSize() (the leaf), without a reference added;
  // null elsewhere.
  QORBaseUnknown* GetElement(int position) const;
  QORBaseUnknown* GetLeaf() const { return _objects.empty() ? nullptr : _objects.back().Get(); }

  // The same objects in the same order. An empty path designates nothing and is equal only to
  // itself; a null other is equal to nothing.
  bool IsEqual(const QORPathElement* other) const;

  // Stores the box spanned by the two corners (taken in any order, coordinate by coordinate).
  // E_FAIL, and the box unchanged, when a coordinate is not a finite number.
  HRESULT SetBoundingBox(const QORMathPoint& corner, const QORMathPoint& opposite);
  void ResetBoundingBox() { _hasBox = false; }
  bool HasBoundingBox() const { return _hasBox; }
  // S_OK with the lowest and highest corners; E_FAIL, outputs untouched, without a box.
  HRESULT GetBoundingBox(QORMathPoint& low, QORMathPoint& high) const;
  // Grows the box (low, high), which holds nothing while hasBox is false, by this element's box;
  // returns whether the box then holds something. Unions of several paths are built with it.
  bool ExtendBoundingBox(bool hasBox, QORMathPoint& low, QORMathPoint& high) const;

 protected:
  ~QORPathElement() override;

 private:
  std::vector<QORSmartPtr<QORBaseUnknown>> _objects;
  QORMathPoint _low, _high;
  bool _hasBox = false;
};

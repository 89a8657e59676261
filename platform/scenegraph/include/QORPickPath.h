// QORPickPath: what a pick found: the objects crossed from the top of the scene down to the picked element, and where.
#pragma once

#include "QORBaseUnknown.h"
#include "QORMathPoint.h"
#include "QORObjectMacros.h"
#include "QORShape.h"
#include "QORVar.h"
#include "QORWeakRef.h"

#include <array>
#include <vector>

class QORManipulator;
class QORPathElement;
class QORRep;

// The path holds a reference on each representation crossed, top first (GetRep), and the path
// element of every object crossed (representations, 3D widgets, graphic primitives, or the
// path a 2D element gave), root first, the picked element last. The manipulator found under
// the pointer is the one nearest the picked element along the path; it is followed weakly, so
// a path kept after the manipulator died answers null.
class QORPickPath : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORPickPath)

 public:
  QORPickPath();

  // A path kept by its maker (QORPickPathKeeper) lets go of what it holds as soon as its
  // maker's is the last reference, as the path would have when it died.
  unsigned long Release() override;

  void AddRep(QORRep* rep);
  // Room for count representations, so that adding them makes no more room.
  void ReserveReps(int count);
  int GetSize() const { return static_cast<int>(_reps.size()); }
  // The representation at 0 (the top) to GetSize() - 1 (the picked one), null elsewhere.
  QORRep* GetRep(int index) const;

  // Never null: an empty path until the picking fills it or gives another (made when first
  // asked for, so that a pick given its path makes one path, not two).
  QORPathElement* GetPathElement() const;
  void SetPathElement(QORPathElement* element);

  QORManipulator* GetManipulator() const;
  void SetManipulator(QORManipulator* manipulator);

  // The model point picked (for a 2D element, none: the origin), its depth along the sight from
  // the eye, and whether a 2D element over the view was picked.
  const QORMathPoint& GetPickedPoint() const { return _point; }
  double GetDepth() const { return _depth; }
  bool Is2D() const { return _is2D; }
  // The kind of the shape picked and, for a planar face, its dimension (2 elsewhere).
  QORShape::Kind GetShapeKind() const { return _kind; }
  int GetDimension() const { return _dimension; }
  void SetHit(const QORMathPoint& point, double depth, bool is2D, QORShape::Kind kind, int dimension);

 protected:
  ~QORPickPath() override;

 private:
  friend class QORPickPathKeeper;
  // Nothing found: no representation, no manipulator, no hit, and an empty path element (none
  // when someone else holds it, who keeps it as it is); the lists keep their room.
  void Empty();

  bool _kept = false;  // by a keeper, which holds one reference while it is set
  std::vector<QORSmartPtr<QORRep>> _reps;
  mutable QORSmartPtr<QORPathElement> _element;
  QORBaseUnknown_WR _manipulator;
  QORMathPoint _point;
  double _depth = 0.0;
  bool _is2D = false;
  QORShape::Kind _kind = QORShape::None;
  int _dimension = 2;
};

// Where a maker of picks (a viewer) keeps the paths it gave, to make its next picks in them
// rather than anew at every mouse move. A kept path is made over only once nobody else holds it
// or follows it; one that a client keeps keeps its own answer.
class QORPickPathKeeper {
 public:
  QORPickPathKeeper() = default;
  ~QORPickPathKeeper();
  QORPickPathKeeper(const QORPickPathKeeper&) = delete;
  QORPickPathKeeper& operator=(const QORPickPathKeeper&) = delete;

  // An empty path to fill, with one reference for the caller: a kept one that nobody else
  // holds, else a new one kept in place of another.
  QORPickPath* Take();

 private:
  void LetGo(QORSmartPtr<QORPickPath>& slot);

  // A pick can give two answers (QORPicker), and a pick made while a client holds the last one
  // (a component asking again during a mouse event) need not take that one's place.
  std::array<QORSmartPtr<QORPickPath>, 3> _kept;
  size_t _next = 0;  // the slot that a new path takes when every one is held
};

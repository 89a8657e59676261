// QOR3DRep: the base of the representations drawn in 3D space.
#pragma once

#include "QORObjectMacros.h"
#include "QORRep.h"
#include "QORShape.h"

#include <vector>

class QOR3DRep : public QORRep {
  QOR_DECLARE_CLASS(QOR3DRep)

 public:
  QOR3DRep();

  // Pick modes are bits of the representation's pick-mode set, each switched on (flag 1) or
  // off (flag 0) on its own; all off at first. The picking gives meaning to one: with
  // ShownOnlyPickMode on, the representation and what it holds are shown but never picked.
  static constexpr int ShownOnlyPickMode = 4;
  void SetRepPickMode(int mode, int flag) {
    if (mode < 0 || mode > 30) return;
    if (flag)
      _repPickModes |= 1u << mode;
    else
      _repPickModes &= ~(1u << mode);
  }
  bool GetRepPickMode(int mode) const { return mode >= 0 && mode <= 30 && (_repPickModes & (1u << mode)) != 0; }

  // Shapes the representation shows besides those of its primitives (a component's cone, disc
  // or label), in the representation's coordinates, in the order given; the viewer picks them.
  void AddShape(const QORShape& shape) { _shapes.push_back(shape); }
  void RemoveAllShapes() { _shapes.clear(); }
  int GetShapeCount() const { return static_cast<int>(_shapes.size()); }
  // 0 to GetShapeCount() - 1; an empty shape (kind None) elsewhere.
  const QORShape& GetShape(int index) const;

 protected:
  ~QOR3DRep() override;

 private:
  unsigned int _repPickModes = 0;
  std::vector<QORShape> _shapes;
};

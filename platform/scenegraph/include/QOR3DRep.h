// QOR3DRep: the base of the representations drawn in 3D space.
#pragma once

#include "QORObjectMacros.h"
#include "QORRep.h"

class QOR3DRep : public QORRep {
  QOR_DECLARE_CLASS(QOR3DRep)

 public:
  QOR3DRep();

  // Pick modes are bits of the representation's pick-mode set, each switched on (flag 1) or
  // off (flag 0) on its own; all off at first. What each mode means is the picking's business.
  void SetRepPickMode(int mode, int flag) {
    if (mode < 0 || mode > 30) return;
    if (flag)
      _repPickModes |= 1u << mode;
    else
      _repPickModes &= ~(1u << mode);
  }
  bool GetRepPickMode(int mode) const { return mode >= 0 && mode <= 30 && (_repPickModes & (1u << mode)) != 0; }

 protected:
  ~QOR3DRep() override;

 private:
  unsigned int _repPickModes = 0;
};

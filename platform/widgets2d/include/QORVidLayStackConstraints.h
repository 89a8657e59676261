// QORVidLayStackConstraints: how a stack layout places one child along its line.
#pragma once

#include "QORVidLayConstraints.h"

// As constructed, the child keeps its own size along the stack (stretch flag 0); with the flag
// set, it also takes a share of the room the other children leave.
class QORVidLayStackConstraints : public QORVidLayConstraints {
  QOR_DECLARE_CLASS(QORVidLayStackConstraints)

 public:
  QORVidLayStackConstraints() = default;

  int GetStretchFlag() const { return _stretch; }
  // Any non-zero value is 1.
  void SetStretchFlag(int stretch) { _stretch = stretch ? 1 : 0; }  // takes effect at the next layout pass

 protected:
  ~QORVidLayStackConstraints() override;

 private:
  int _stretch = 0;
};

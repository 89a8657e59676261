// QORVidLayConstraints: the base of the constraints by which a layout collection places one of its children.
#pragma once

#include "QORObjectMacros.h"

// Constraints are reference counted; a collection keeps those given for a child as long as the
// child stays in it. Each kind of layout has its own kind of constraints and refuses the others.
class QORVidLayConstraints : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORVidLayConstraints)

 public:
  QORVidLayConstraints() = default;

 protected:
  ~QORVidLayConstraints() override;
};

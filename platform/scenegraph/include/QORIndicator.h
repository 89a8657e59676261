// QORIndicator: a manipulator that stands for a region of the view, such as its empty background.
#pragma once

#include "QORManipulator.h"

class QORIndicator : public QORManipulator {
  QOR_DECLARE_CLASS(QORIndicator)

 public:
  explicit QORIndicator(QORCommand* father = nullptr, const QORString& name = QORString(""));

 protected:
  ~QORIndicator() override;
};

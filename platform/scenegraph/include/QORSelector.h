// QORSelector: a manipulator that selects what it is pressed on.
#pragma once

#include "QORManipulator.h"

class QORSelector : public QORManipulator {
  QOR_DECLARE_CLASS(QORSelector)

 public:
  explicit QORSelector(QORCommand* father = nullptr, const QORString& name = QORString(""));

 protected:
  ~QORSelector() override;
};

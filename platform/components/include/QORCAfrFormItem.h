// QORCAfrFormItem: the framework's form item, an element that hosts one object (its content).
#pragma once

#include "QORCAfrComponent.h"

// Made by class name ("QORCAfrFormItem"); SetFormItemContent makes the hosted object the
// element's object.
class QORCAfrFormItem : public QORCAfrComponent {
  QOR_DECLARE_CLASS(QORCAfrFormItem)

 public:
  QORCAfrFormItem();

 protected:
  ~QORCAfrFormItem() override;
};

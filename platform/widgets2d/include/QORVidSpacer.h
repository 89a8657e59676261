// QORVidSpacer: an empty widget of a template that takes up room in a layout.
#pragma once

#include "QORVidWidget.h"

// Seen by styles as "QORVidSpacer" (base "QORVidWidget"); its room is its requested minimum
// dimension.
class QORVidSpacer : public QORVidWidget {
  QOR_DECLARE_CLASS(QORVidSpacer)

 public:
  explicit QORVidSpacer(QORCommand* father = nullptr, const QORString& name = QORString(""));

 protected:
  ~QORVidSpacer() override;
};

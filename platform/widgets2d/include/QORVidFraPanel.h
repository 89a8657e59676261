// QORVidFraPanel: a floating panel window of the application frame.
#pragma once

#include "QORVidFraWindow.h"

// A window that floats over the frame's viewers, as tool panels do; it behaves as any window.
class QORVidFraPanel : public QORVidFraWindow {
  QOR_DECLARE_CLASS(QORVidFraPanel)

 public:
  QORVidFraPanel(QORCommand* father, const QORString& name, int style = 0, int style2 = 0);

 protected:
  ~QORVidFraPanel() override;
};

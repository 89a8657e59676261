// QORVisZModeFilter: a filter of a filter bag that says how its content is drawn against the depth buffer.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"

// Mode 0 draws the content over the model, whatever its depth (handles stay visible through the
// part they sit on); other modes are the drawing code's. Created with one reference, the caller's.
class QORVisZModeFilter : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORVisZModeFilter)

 public:
  static QORVisZModeFilter* Create(int mode);

  explicit QORVisZModeFilter(int mode = 0) : _mode(mode) {}
  int GetMode() const { return _mode; }

 protected:
  ~QORVisZModeFilter() override;

 private:
  int _mode;
};

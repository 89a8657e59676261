// QORVidCtlColorPicker: the base of the toolkit's colour pickers: one colour, and the event of the user's picks.
#pragma once

#include "QORVidCtl.h"
#include "QORVidRGBA.h"

// The colour (property RGBAColor, opaque black at first) follows both the program and the
// user; only a change made by the user (PickColor, which the host calls for the user) raises
// ColorChange from the picker, bubbling, with QORSYPEventArgs, after the new colour was
// announced. A colour set by program or through a binding raises nothing, so that a colour
// flowing back from whoever follows the picker is never taken for a pick.
class QORVidCtlColorPicker : public QORVidCtl {
  QOR_DECLARE_CLASS(QORVidCtlColorPicker)

 public:
  explicit QORVidCtlColorPicker(QORCommand* father = nullptr, const QORString& name = QORString(""));

  static QORSYPEvent* ColorChange();

  QORVidRGBA GetRGBAColor() const { return _colour; }
  void SetRGBAColor(const QORVidRGBA& colour);

  // The user picks colour. 1 when the colour changed and ColorChange was raised; 0 when the
  // picker is disabled or the colour is the one it has.
  int PickColor(const QORVidRGBA& colour);

 protected:
  ~QORVidCtlColorPicker() override;

 private:
  QORVidRGBA _colour{0, 0, 0, 255};
};

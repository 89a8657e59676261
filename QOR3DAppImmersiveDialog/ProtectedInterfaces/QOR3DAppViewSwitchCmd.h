// QOR3DAppViewSwitchCmd: the one-shot command that reframes the view or turns it to the next default view.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORCommand.h"
#include "QORMathDirection.h"
#include "QORMathPoint.h"

class QOR3DViewpoint;

// Created by name from command headers ("QOR3DAppViewSwitchCmd"). Its header arguments choose
// the action: "SwitchToView=NextTopView" (NextBottomView, NextLeftView, NextRightView) turns the
// main 3D viewpoint of the current window to the next default view with the view animation;
// "Reframe", no argument or an unknown view reframes on the highlighted objects (or the
// preselected ones, or all the viewer shows). The command does all its work in its constructor
// and asks for its delayed destruction there; the animation it starts outlives it.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppViewSwitchCmd : public QORCommand {
  QOR_DECLARE_CLASS(QOR3DAppViewSwitchCmd)

 public:
  // The navigation setting SlidingMode: 0 turns relative to the current view; other values move
  // through the table of default views (set B for 2, set A otherwise; -1 when unreadable).
  typedef int SlidingMode;

  QOR3DAppViewSwitchCmd();

 protected:
  ~QOR3DAppViewSwitchCmd() override;

 private:
  void Reframe();
  void TurnView(SlidingMode slidingMode);
  // Whether up and sight both lie on principal axes (within a squared distance of 1e-6).
  unsigned char IsDefaultView(const QORMathDirection& up, const QORMathDirection& sight) const;
  // The principal view nearest to the current one in the switch's sense, for views that are not
  // default views.
  void SetToNearestDefaultView(const QORMathDirection& up, const QORMathDirection& sight, QORMathDirection& upTarget,
                               QORMathDirection& sightTarget) const;
  // The main 3D viewpoint of the current window's viewer; null when one link is missing.
  QOR3DViewpoint* GetViewpoint3D() const;

  // 0 reframe, 1 next top, 2 next bottom, 3 next left, 4 next right view.
  int _switchMode = 0;
  // -x, +x, +y, -y, +z, -z.
  QORMathPoint _principalDirections[6];
};

// QOR3DAppViewAnimationServices: holds the one view animation and runs its 20 steps on application time-outs.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DAppViewSwitchCmdAnimationData.h"
#include "QORCallbackManager.h"
#include "QORMathVector.h"
#include "QORWeakRef.h"

class QORCommand;

// Static services; one animation exists at a time. A starter (the view-switch command, a click
// on a navigation-cube face, a saved camera) follows this order:
//   1. FinishCurrentViewSwitchCmdAnimation(), so that a running animation ends at its target;
//   2. creates the data from the viewpoint's current frame and the target frame;
//   3. adds one or two rotations (AddTransformation);
//   4. SetAnimateData(data), which takes the data over;
//   5. AnimateStep(nullptr, 0, nullptr): the first step runs at once, in the starter's call.
// The other steps follow every GetElapseTimeMilliSec() ms on time-outs of the main application.
// With the platform's viewpoint animation off, during a replay, or without a usable delay, the
// whole animation is one step: the final view, without the viewer's begin and end events.
//
// An animation shown step by step opens the viewpoint's animation bracket and dispatches
// QORVizViewer::VIEWER_BEGIN_VIEWPOINT_ANIMATION on its viewer's callback manager at its first
// step; however it ends (its last step, being finished early, or losing its viewpoint) it closes
// the bracket and dispatches VIEWER_END_VIEWPOINT_ANIMATION on that manager, if it still exists,
// so the viewer's subscribers always see the pair. An animation whose viewpoint was destroyed
// ends at its next step. User-interface thread only.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppViewAnimationServices {
 public:
  QOR3DAppViewAnimationServices() = delete;

  // Puts the viewpoint at once at the target sight and up around the start view centre (without
  // rotation centre or alignment), ends the animation and deletes it. Without an animation it
  // only forgets the pending time-out.
  static void FinishCurrentViewSwitchCmdAnimation();
  // Deletes the animation installed before, if any (without ending it: starters finish it
  // first), installs data and nulls the caller's pointer.
  static void SetAnimateData(QOR3DAppViewSwitchCmdAnimationData*& data);
  // One step of the installed animation; the application's time-out callback. command and data
  // are handed on to the next time-out; the integer is ignored. Reports a missing animation.
  static void AnimateStep(QORCommand* command, int, void* data);
  // The installed animation, or null.
  static QOR3DAppViewSwitchCmdAnimationData* GetAnimateData();

 private:
  // The signed unit principal axis of the vector's largest component (ties to x, then y; a zero
  // component counts as positive, so a zero vector becomes (1, 0, 0)).
  static void AlignVector(QORMathVector& v);
  // The callback manager of the animated viewpoint's visualisation viewer, or null.
  static QORCallbackManager* GetCallbackManagerViz();
  static bool IsInTRXReplay();
  // Asks the viewer to pick again and its mouse device to elect the manipulator under the
  // still pointer, since the view moved under it.
  static void RefreshManipulator();
  static void RemoveTimeOut();
  // Closes what the first step opened: the viewpoint's animation bracket and the viewer's
  // begin event.
  static void EndShownAnimation(QOR3DViewpoint* viewpoint);
  // Deletes the installed animation.
  static void Uninstall();

  static const int _nAnimationSteps;
  static unsigned char _animationEnabled;
  static QOR3DAppViewSwitchCmdAnimationData* _pAnimateData;
  static int _timeout;
  // Grows each time the installed animation changes: a step or a finish compares it after the
  // callbacks it fires, since a subscriber may end or replace the animation meanwhile.
  static unsigned _installation;
  // The manager that received the begin event, followed weakly: the viewer may die during the
  // animation, and its end event then has nobody to reach.
  static QORSysWeakRef<QORCallbackManager> _pCbManagerViz;
};

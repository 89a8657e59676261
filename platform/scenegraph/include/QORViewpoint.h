// QORViewpoint: the base of the viewpoints a viewer draws through: the callback manager on which
// a viewpoint announces its changes, its modification and animation brackets, and its viewer.
#pragma once

#include "QORCallbackManager.h"
#include "QORIndicator.h"
#include "QORObjectMacros.h"
#include "QORTypes.h"
#include "QORVar.h"

class QORViewer;

// Modification brackets. Whoever changes a viewpoint opens a bracket (BeginModification),
// changes it and closes the bracket (EndModification). Brackets nest; the change is announced
// once, synchronously, when the outermost bracket closes: VIEWPOINT_MODIFIED is dispatched (no
// notification, no data) on the viewpoint when that closing call, or any inner one of the same
// outermost bracket, passed a non-zero notify. EndModification(0) on its own announces nothing,
// so a bracket closed with 0 is a silent change. It is announced whether or not a value
// actually changed: the bracket's owner asked for it. Changes made outside any bracket are
// not announced. An EndModification without an open bracket is reported and ignored.
//
// Animation brackets. StartAnimation marks the viewpoint as animated until the matching
// StopAnimation; they nest, IsAnimating tells whether one is open, and the close of the
// outermost one dispatches VIEWPOINT_ACTION_ENDED on the viewpoint (no notification, no data).
// A StopAnimation with no animation open does nothing, so that a caller may end an animation
// that was never shown step by step. The animator, which may be null, is recorded for its
// identity only and never used.
//
// The viewer. A viewer attaches the viewpoints it draws through (QORViewer::AddViewpoint, its
// main viewpoint), holding a reference on each; GetViewer is that viewer, or null. When the
// viewer dies it first announces its destruction, then clears the link of every viewpoint it
// held before letting them go, so that a viewpoint that outlives its viewer never reaches it.
class QORViewpoint : public QORCallbackManager {
  QOR_DECLARE_CLASS(QORViewpoint)

 public:
  static QORCallbackEvent VIEWPOINT_MODIFIED();
  static QORCallbackEvent VIEWPOINT_ACTION_ENDED();
  // Dispatched (no notification, no data) when the outermost animation bracket opens, and when
  // it closes, just before VIEWPOINT_ACTION_ENDED.
  static QORCallbackEvent VIEWPOINT_ANIMATION_STARTED();
  static QORCallbackEvent VIEWPOINT_ANIMATION_STOPED();

  // The manager on which the viewpoint's events are dispatched: the viewpoint itself.
  QORCallbackManager* GetCallbackManager() { return this; }

  // Non-zero for a viewpoint in 3D space (a QOR3DViewpoint).
  virtual int Is3D() const { return 0; }

  QORViewer* GetViewer() const { return _viewer; }

  void BeginModification();
  void EndModification(int notify);
  // Number of brackets open.
  int GetModificationDepth() const { return _modificationDepth; }

  void StartAnimation(const void* animator = nullptr);
  void StopAnimation(const void* animator = nullptr);
  int IsAnimating() const { return _animationDepth > 0 ? 1 : 0; }
  // The animator given to the outermost StartAnimation, while an animation is open; null otherwise.
  const void* GetAnimator() const { return _animator; }

  // Width over height of the drawing through this viewpoint: 1 unless the view is stretched.
  // A value that is not a finite positive number is refused (E_FAIL, unchanged).
  float GetRatioWH() const { return _ratioWH; }
  HRESULT SetRatioWH(float ratio);
  // Whether the drawing is marked stretched (non-zero), as whoever stretched it set it; 0 at first.
  int IsStretched() const { return _stretched; }
  void SetStretched(int stretched) { _stretched = stretched ? 1 : 0; }
  // The GL viewport of the drawing through this viewpoint, in support units (x, y from the
  // lower-left corner); a width or height of 0 (the default) means the whole graphic area.
  void GetGLViewport(int& x, int& y, int& width, int& height) const {
    x = _glViewport[0];
    y = _glViewport[1];
    width = _glViewport[2];
    height = _glViewport[3];
  }
  void SetGLViewport(int x, int y, int width, int height) {
    _glViewport[0] = x;
    _glViewport[1] = y;
    _glViewport[2] = width;
    _glViewport[3] = height;
  }
  // The manipulator that stands for the empty background of this viewpoint's own pane, in a
  // viewer that shows several; null (the default) when the viewpoint has none, held otherwise.
  QORIndicator* GetIndicator() const { return _indicator.Get(); }
  void SetIndicator(QORIndicator* indicator) { _indicator = QORSmartPtr<QORIndicator>(indicator); }

 protected:
  QORViewpoint();
  ~QORViewpoint() override;

 private:
  friend class QORViewer;
  void SetViewer(QORViewer* viewer) { _viewer = viewer; }

  QORViewer* _viewer = nullptr;
  int _modificationDepth = 0;
  bool _modificationAnnounced = false;  // an end within the open bracket asked to announce
  int _animationDepth = 0;
  const void* _animator = nullptr;
  float _ratioWH = 1.0f;
  int _stretched = 0;
  int _glViewport[4] = {0, 0, 0, 0};
  QORSmartPtr<QORIndicator> _indicator;
};

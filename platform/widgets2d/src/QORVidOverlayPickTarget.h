// QORVidOverlayPickTarget: how a widget given a viewer of its own answers the viewer's picking for its tree.
#pragma once

#include "QORI2DPickTarget.h"
#include "QORWeakRef.h"

class QORVidWidget;

// Every widget given a viewer registers one with it. The viewer asks the latest registered first,
// but which 2D widget lies in front is the toolkit's rule (windows over the overlay, and so on:
// QORVidPickWidget), so each target answers only when the front-most widget of the whole
// overlay under the pixel lies in its own widget's tree; the order of registration then does not
// matter. The widget owns its target, and the viewer follows the widget weakly.
//
// The viewer asks every target at every mouse move, most of them far from the pointer: the
// target keeps the bounds of its widget's tree, relative to the widget, so that a pixel clear of
// them is turned away without walking the tree. The widget base forgets them (ForgetBounds)
// whenever a widget of the tree is resized, shown, hidden, placed, given a child or loses one, or
// changes father; moving the widget itself keeps them.
class QORVidOverlayPickTarget final : public QORI2DPickTarget {
 public:
  explicit QORVidOverlayPickTarget(QORVidWidget* widget) : _widget(widget) {}
  QORVidOverlayPickTarget(const QORVidOverlayPickTarget&) = delete;
  QORVidOverlayPickTarget& operator=(const QORVidOverlayPickTarget&) = delete;
  ~QORVidOverlayPickTarget() = default;

  bool ContainsPixel(float x, float y) const override;
  // The path from the widget given the viewer down to the widget found by the last
  // ContainsPixel that answered true.
  void FillPickPathElement(QORPathElement& path) const override;

  // False when no visible widget of the tree (the widget's own visibility aside) can lie under
  // the pixel (support units of the viewer); true when one may, or when the bounds cannot tell
  // (a tree turned or scaled in the viewer, or a child listed by a container it is not the
  // child of). Runs no layout pass and no callback.
  bool MayHold(float x, float y) const;
  // Something changed in the tree below the widget: the bounds are measured again when next asked.
  void ForgetBounds() { _boundsKnown = false; }

 private:
  void MeasureBounds() const;

  QORVidWidget* _widget;
  mutable QORSysWeakRef<QORVidWidget> _found;
  // The bounds, in the widget's own coordinates: the union of the rectangles of the widgets the
  // toolkit's picking reaches in the tree.
  mutable bool _boundsKnown = false;
  mutable bool _boundsUsable = false;
  mutable bool _boundsEmpty = true;
  mutable float _left = 0.0f, _top = 0.0f, _right = 0.0f, _bottom = 0.0f;
};

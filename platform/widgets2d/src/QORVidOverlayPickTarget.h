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
class QORVidOverlayPickTarget final : public QORI2DPickTarget {
 public:
  explicit QORVidOverlayPickTarget(QORVidWidget* widget) : _widget(widget) {}
  QORVidOverlayPickTarget(const QORVidOverlayPickTarget&) = delete;
  QORVidOverlayPickTarget& operator=(const QORVidOverlayPickTarget&) = delete;
  ~QORVidOverlayPickTarget() = default;

  bool ContainsPixel(float x, float y) const override;
  // The path from the widget given the viewer down to the widget found by the last
  // ContainsPixel that answered true.
  QORPathElement* CreatePickPathElement() const override;

 private:
  QORVidWidget* _widget;
  mutable QORSysWeakRef<QORVidWidget> _found;
};

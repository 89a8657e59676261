// QORVidFraDialogBox: a small floating dialog shown inside a viewer, holding one applicative widget.
#pragma once

#include "QORVidFraBoxProperties.h"
#include "QORVidFraLayoutData.h"
#include "QORVidFraWindow.h"
#include "QORVidLaySideAttachConstraints.h"

class QORVizViewer;

// A dialog is a frame window drawn over its viewer (GetViewer). Its float constraint places it:
// the dialog's placement (GetTransformationMatrix) becomes the corner the constraint gives its
// applicative widget's dimension, so that the widget's position in the viewer follows; each
// layout pass places it again from the size its content took. The dialog itself takes the size
// of its content. The extraction flags (whether the user may pull the dialog out of the viewer)
// start at 1.
class QORVidFraDialogBox : public QORVidFraWindow {
  QOR_DECLARE_CLASS(QORVidFraDialogBox)

 public:
  QORVidFraDialogBox(QORCommand* father, const QORVidFraBoxProperties& properties);

  const QORVidFraBoxProperties& GetProperties() const { return _properties; }

  // Held; null removes it. Places the dialog at once.
  void SetFloatConstraint(QORVidLaySideAttachConstraints* constraint);
  QORVidLaySideAttachConstraints* GetFloatConstraint() const { return _float.Get(); }
  int GetFloatConstraintCount() const { return _floatCount; }

  // The dialog's own discretion level, first that of its properties; kept as given.
  int GetDiscretionLevel() const { return _discretion; }
  void SetDiscretionLevel(int level) { _discretion = level; }
  // Shows (non-zero) or hides the dialog, as SetVisibleFlag does.
  void SetVisibility(int visible) { SetVisibleFlag(visible); }

  int GetExtractableFlag() const { return _extractable; }
  void SetExtractableFlag(int flag) { _extractable = flag ? 1 : 0; }
  int GetExtractedFlag() const { return _extracted; }
  void SetExtractedFlag(int flag) { _extracted = flag ? 1 : 0; }
  int GetExtractButtonFlag() const { return _extractButton; }
  void SetExtractButtonFlag(int flag) { _extractButton = flag ? 1 : 0; }

 protected:
  ~QORVidFraDialogBox() override;
  void ArrangeChildren() override;

 private:
  void PlaceByFloatConstraint();

  QORVidFraBoxProperties _properties;
  QORSmartPtr<QORVidLaySideAttachConstraints> _float;
  int _floatCount = 0;
  int _extractable = 1, _extracted = 1, _extractButton = 1;
  int _discretion = _properties.GetDiscretionLevel();
};

// Creates a dialog in vizViewer's viewer holding widget as its applicative widget, placed by the
// layout data's side-attach constraints; the dialog's father is widget's father, so that what
// the widget sends up its tree still reaches it. Hidden, with one reference owned by itself
// (see QORVidFraWindow). Null without widget or viewer. flags: reserved, 0.
QORVidFraDialogBox* QORVidCreateDialog(QORVidWidget* widget, const QORVidFraBoxProperties& properties,
                                       const QORVidFraLayoutData& layoutData, QORVizViewer* vizViewer, int flags);

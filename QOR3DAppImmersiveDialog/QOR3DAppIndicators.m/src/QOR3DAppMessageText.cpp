// The message text: a text representation in a bag of the overlay viewpoint, placed from a pixel position.
#include "QOR3DAppMessageText.h"

#include "QOR2DAnnotationTextRep.h"
#include "QOR2DBagRep.h"
#include "QOR2DViewpoint.h"
#include "QORMathPoint.h"
#include "QORVar.h"
#include "QORViewer.h"
#include "QORVizViewer.h"

// Shows one text at a time over a viewer, at a pixel position converted to the overlay's model
// coordinates. DisplayText removes the former text, builds the new one, puts it in a bag and adds
// the bag to the overlay; RemoveText takes these apart again. Between calls _bag and _text are
// either both set or both null.
QOR3DAppMessageText::QOR3DAppMessageText(QORViewer* viewer) : _viewer(viewer) {}

QOR3DAppMessageText::~QOR3DAppMessageText() {
  _bag = nullptr;
  _text = nullptr;
}

void QOR3DAppMessageText::DisplayText(const QORUnicodeString& text, float x, float y) {
  RemoveText();
  QORSmartPtr<QORViewer> viewer = QORSmartPtr<QORViewer>::Adopt(_viewer.Get());
  QORVizViewer* vizViewer = viewer ? viewer->GetVizViewer() : nullptr;
  if (!vizViewer) return;
  QOR2DViewpoint* overlay = vizViewer->GetOverlayViewpoint();
  if (!overlay) return;
  const float mm = viewer->GetSupport().GetMMInSupportUnit();
  const float ratio = viewer->GetSupport().GetRatioWH();
  float width = 0.0f, height = 0.0f;
  vizViewer->GetGraphicSize(width, height);
  QORMathPoint first(0, 0, 0), second(0, 0, 0);
  overlay->ComputeModelFromPixel(x, y, first, second, width, height, mm, ratio);
  // The overlay is two-dimensional, so x and y of the first point are enough to place the text.
  const float position[2] = {static_cast<float>(first.GetX()), static_cast<float>(first.GetY())};

  _text = QOR2DAnnotationTextRep::CreateRep(position, text, 6, 20.0f, 0, nullptr);
  if (!_text) return;
  _bag = QOR2DBagRep::CreateRep();
  // Without a bag the text belongs to nothing, so it is ended here and both members are null
  // again.
  if (!_bag) {
    _text->Destroy();
    _text = nullptr;
    return;
  }
  _bag->AddChild(_text);
  overlay->AddRep(_bag);
  vizViewer->Draw();
}

void QOR3DAppMessageText::RemoveText() {
  if (!_bag || !_text) return;
  QORSmartPtr<QORViewer> viewer = QORSmartPtr<QORViewer>::Adopt(_viewer.Get());
  QORVizViewer* vizViewer = viewer ? viewer->GetVizViewer() : nullptr;
  // A viewer that went took its overlay with it; the text and its bag are still ours to end.
  if (viewer && !vizViewer) return;
  if (QOR2DViewpoint* overlay = vizViewer ? vizViewer->GetOverlayViewpoint() : nullptr) overlay->RemoveRep(_bag);
  // Detached first, so that the bag no longer refers to the text when the two are destroyed.
  _bag->RemoveChild(_text);
  _text->Destroy();
  _bag->Destroy();
  _text = nullptr;
  _bag = nullptr;
  if (vizViewer) vizViewer->Draw();
}

// QOR3DAppIndicatorManager: the registry of the connected indicator flags: their viewpoint sync or dialog, overlap avoidance, hovering and leader lines.
#pragma once

#include "QORBaseUnknown.h"
#include "QORList.h"
#include "QORMathBox2D.h"
#include "QORMathVector2Df.h"

class QOR3DAppIndicatorFlag;
class QORVidWidget;

// One per process, made on first use and never destroyed; the flags call it. The list does not
// own the flags: a flag removes itself when it is released or destroyed. Boxes are in the
// viewer's pixels, a widget's position being the translation of its relative-to-absolute matrix.
class QOR3DAppIndicatorManager : public QORBaseUnknown {
 public:
  static QOR3DAppIndicatorManager* GetInstance();

  // Adds the flag (once) and shows it in the current 3D viewer: an anchored flag follows its
  // point (and, with avoidOverlap 1, is moved to the least-overlapping place), a flag on the
  // screen gets or moves its dialog. Nothing without a current 3D viewer.
  void ConnectIndicator(QOR3DAppIndicatorFlag* flag, const unsigned char& avoidOverlap);
  void DisconnectIndicator(QOR3DAppIndicatorFlag* flag);
  // The widget's box inset by 6 pixels on each side; empty for null.
  void ComputeIndicatorBox(QORMathBox2D& box, QORVidWidget* widget);
  bool IsUnderMouse(QOR3DAppIndicatorFlag* flag);
  void AvoidOverlap(int index);
  void UpdateMouseOver(QOR3DAppIndicatorFlag* sender);
  // A positive offset moves the flag towards smaller coordinates.
  void MoveIndicator(QOR3DAppIndicatorFlag* flag, const QORMathVector2Df& offset);
  void UpdateAttachmentOnFrame(QOR3DAppIndicatorFlag* flag);

  const QORListPtrQORBaseUnknown& GetIndicators() const { return _indicators; }

 protected:
  ~QOR3DAppIndicatorManager() override;

 private:
  QOR3DAppIndicatorManager();
  QOR3DAppIndicatorFlag* At(int index) const;

  QORListPtrQORBaseUnknown _indicators;
};

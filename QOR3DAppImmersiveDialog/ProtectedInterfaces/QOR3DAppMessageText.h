// QOR3DAppMessageText: one line of text written in a viewer's overlay at a pixel position, and removed again.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORString.h"
#include "QORWeakRef.h"

class QOR2DAnnotationTextRep;
class QOR2DBagRep;
class QORViewer;

// At most one text is shown per object. The viewer is not owned and may go first: it is
// followed weakly, and RemoveText then lets go of the text without it. The client removes its
// text (RemoveText) before the object goes.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppMessageText {
 public:
  explicit QOR3DAppMessageText(QORViewer* viewer);
  virtual ~QOR3DAppMessageText();
  QOR3DAppMessageText(const QOR3DAppMessageText&) = delete;
  QOR3DAppMessageText& operator=(const QOR3DAppMessageText&) = delete;

  // (x, y): a pixel of the viewer. Replaces the text shown before.
  void DisplayText(const QORUnicodeString& text, float x, float y);
  void RemoveText();

  QOR2DBagRep* GetBag() const { return _bag; }
  QOR2DAnnotationTextRep* GetTextRep() const { return _text; }

 private:
  QORSysWeakRef<QORViewer> _viewer;
  QOR2DBagRep* _bag = nullptr;
  QOR2DAnnotationTextRep* _text = nullptr;
};

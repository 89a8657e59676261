// QOR3DAppPointRep: a handle point: a marker symbol at a 3D point and an invisible pick square of constant screen size around it.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DFinalFilterBagRep.h"
#include "QOR3DMarkerGP.h"
#include "QORGraphicAttributeSet.h"
#include "QORMathPointf.h"
#include "QORMathTransformation.h"

class QOR3DCustomRep;

// A filter bag drawn over the model (Z-mode filter 0) with two children that it owns: the
// visible child (the marker, never picked) and the pick child (a 6 mm square facing the viewer,
// used for picking only). Nothing is built until BuildRep, which rebuilds both in full from the
// current view; the owner calls it after each change and each change of view. No pick square
// is built when the pick flag is off or when KUV_RESTRICTED_MANIPULATOR_PICKING was set when
// the representation was created.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppPointRep : public QOR3DFinalFilterBagRep {
  QOR_DECLARE_CLASS(QOR3DAppPointRep)

 public:
  // A new representation with one reference, the scene graph's (Destroy gives it back); the pick
  // child is a QOR3DAppTorqueHandleCustomRep when torqueHandlePickChild is set.
  static QOR3DAppPointRep* CreateRep(const QORMathPointf& point, QORSymbolType symbol,
                                     const QORGraphicAttributeSet& attributes, bool torqueHandlePickChild);

  void BuildRep();
  const QORMathPointf& GetCoord() const { return _coord; }
  // Owners that follow the view move and recolour the point they have rather than make a new
  // one at every change; BuildRep then shows the change.
  void SetCoord(const QORMathPointf& point) { _coord = point; }
  void SetAttributes(const QORGraphicAttributeSet& attributes) { _attributes = attributes; }
  QORSymbolType GetSymbol() const { return _symbol; }
  void SetPickFlag(const bool& pick) { _pickFlag = pick; }
  bool GetPickFlag() const { return _pickFlag; }
  // From the representation's own coordinates to those of the viewpoint; only the view
  // directions are brought through it.
  void SetTransformation(const QORMathTransformation& transformation) { _transformation = transformation; }
  const QORMathTransformation& GetTransformation() const { return _transformation; }
  const QORGraphicAttributeSet& GetAttributes() const { return _attributes; }

  QOR3DCustomRep* GetVisibleChild() const { return _visible; }
  QOR3DCustomRep* GetPickChild() const { return _pick; }

 protected:
  ~QOR3DAppPointRep() override;
  void Destroy() override;

 private:
  QOR3DAppPointRep(const QORMathPointf& point, QORSymbolType symbol, const QORGraphicAttributeSet& attributes);
  void RemoveGP(QOR3DCustomRep* rep);

  QORMathPointf _coord;
  QORSymbolType _symbol;
  bool _restrictedPicking;
  bool _pickFlag = true;
  QOR3DCustomRep* _visible = nullptr;
  QOR3DCustomRep* _pick = nullptr;
  QORGraphicAttributeSet _attributes;
  QORMathTransformation _transformation;
};

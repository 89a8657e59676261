// QORFrmEditor: the editor of a document: its selection sets, its command selector and the
// model transformation of what it edits.
#pragma once

#include "QORBaseUnknown.h"
#include "QORMathTransformation.h"
#include "QORObjectMacros.h"
#include "QORVar.h"

class QORCommandSelector;
class QORISO;
class QORSO;

// The editor makes its three sets and its command selector and holds them for its life: the
// selected set (CSO, the objects the next command works on), the highlighted set (HSO, the
// objects shown highlighted) and the preselected set (PSO, the objects under the pointer).
//
// One editor is current at a time (MakeCurrent); the current editor stops being current when it
// dies. User-interface thread only.
class QORFrmEditor : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORFrmEditor)

 public:
  QORFrmEditor();

  // The current editor, without a reference added; null when none.
  static QORFrmEditor* GetCurrentEditor();
  void MakeCurrent();

  QORSO* GetCSO() const { return _cso.Get(); }
  QORSO* GetHSO() const { return _hso.Get(); }
  QORSO* GetPSO() const { return _pso.Get(); }
  QORCommandSelector* GetCommandSelector() const { return _selector.Get(); }
  // The interactive set of objects (QORISO), made with the editor; an editor may run without one
  // (SetISO(null)), and whoever uses it tests it.
  QORISO* GetISO() const { return _iso.Get(); }
  void SetISO(QORISO* iso);

  // From the coordinates of the edited product to the model space of the viewers; the identity
  // unless the product is placed in a larger one.
  const QORMathTransformation& GetModelMatrix() const { return _modelMatrix; }
  void SetModelMatrix(const QORMathTransformation& matrix) { _modelMatrix = matrix; }

 protected:
  ~QORFrmEditor() override;

 private:
  QORSmartPtr<QORSO> _cso, _hso, _pso;
  QORSmartPtr<QORCommandSelector> _selector;
  QORSmartPtr<QORISO> _iso;
  QORMathTransformation _modelMatrix;
};

// QORISO: the editor's interactive set of objects, the objects drawn over the model for the current interaction (handles, previews).
#pragma once

#include "QORCallbackManager.h"
#include "QORObjectMacros.h"
#include "QORTypes.h"
#include "QORVar.h"

#include <vector>

class QORRep;

// The set holds one reference on each of its objects, in the order they were added. The
// visualisation draws each through its 3D representation, asked of the object through
// QORI3DGeoVisu (GetRepOfElement does what it does). Changes dispatch ISO_CHANGED on the set (no
// notification, no data).
//
// Walking: InitElementList puts the walk before the first object; each GetNextElement gives the
// next one (without a reference added), null at the end. Removing objects during a walk is safe:
// the walk goes on with the object that followed the removed one.
class QORISO : public QORCallbackManager {
  QOR_DECLARE_CLASS(QORISO)

 public:
  static QORCallbackEvent ISO_CHANGED();

  QORISO();

  // S_OK; S_FALSE when the object is in the set already; E_FAIL for null.
  HRESULT AddElement(QORBaseUnknown* object);
  // S_OK; S_FALSE when it is not in the set.
  HRESULT RemoveElement(QORBaseUnknown* object);
  int GetSize() const { return static_cast<int>(_elements.size()); }
  // The object at position 1 to GetSize(), without a reference added; null elsewhere.
  QORBaseUnknown* GetElement(int position) const;
  int IsElement(const QORBaseUnknown* object) const;

  void InitElementList() { _walk = 0; }
  QORBaseUnknown* GetNextElement();

  // The representation the visualisation draws for the object at position 1 to GetSize():
  // what its QORI3DGeoVisu gives (GetRep); null when it serves none or gives none.
  QORRep* GetRepOfElement(int position) const;

 protected:
  ~QORISO() override;

 private:
  std::vector<QORSmartPtr<QORBaseUnknown>> _elements;
  size_t _walk = 0;
};

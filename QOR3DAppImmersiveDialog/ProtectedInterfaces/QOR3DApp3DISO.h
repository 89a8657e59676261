// QOR3DApp3DISO: an object of the editor's interactive set that shows a client's representation in the viewer, wrapped in a bag of its own.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"

class QOR3DBagRep;
class QOR3DRep;
class QORRepWeakRef;

// Placed in the current editor's QORISO, the element is drawn and picked through the bag that
// its visualisation extension hands to the viewer (QORI3DGeoVisu); the bag carries an
// identificator made on the element, so that a pick leads back to it. The element owns its bag
// and destroys it with everything still in it when it dies; it holds both the bag and the
// wrapped representation through weak references, tested before every use, since the scene
// graph may destroy either at any time.
class ExportedByQOR3DAppImmersiveDialog QOR3DApp3DISO : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QOR3DApp3DISO)

 public:
  // With a representation, a bag is made and the representation becomes its child.
  explicit QOR3DApp3DISO(QOR3DRep* rep = nullptr);
  // A copy takes its own weak references on the same bag and representation; whichever of the
  // two dies first destroys the bag, the other then finds it gone.
  QOR3DApp3DISO(const QOR3DApp3DISO& other);
  QOR3DApp3DISO& operator=(const QOR3DApp3DISO& other);

  // Wraps rep instead of the representation attached before, which leaves the bag (still
  // alive, its creator's) and is returned; null when there was none or it is gone. With null,
  // the bag is destroyed (the representation attached before is taken out of it first, so that
  // the pointer returned is alive).
  QOR3DRep* SetRep(QOR3DRep* rep);
  // The bag, given a new identificator on this element; null when there is no bag or it is gone.
  QOR3DRep* GetRep();
  // The representation as stored, gone or not.
  QOR3DRep* GetActualRep() const { return _rep; }
  // The representation, null once it was destroyed or when there is none.
  QOR3DRep* GetAttachedRep() const;
  // The bag when it is alive, without changing its identificator; for inspection.
  QOR3DBagRep* GetBag() const;

 protected:
  ~QOR3DApp3DISO() override;

 private:
  void BuildRepBag();
  void ReleaseRefs();

  QOR3DRep* _rep = nullptr;
  QOR3DBagRep* _bag = nullptr;
  QORRepWeakRef* _bagRef = nullptr;
  QORRepWeakRef* _repRef = nullptr;
};

// QOR3DCustomRep: a 3D representation made of the graphic primitives its owner gives it.
#pragma once

#include "QOR3DRep.h"
#include "QORGraphicAttributeSet.h"
#include "QORTypes.h"

#include <vector>

class QORGraphicPrimitive;

// The representation owns the primitives it holds, each with the attribute set it was added
// with, in the order they were added; RemoveGP hands one back to the caller, who destroys it.
// Those still held die with the representation.
class QOR3DCustomRep : public QOR3DRep {
  QOR_DECLARE_CLASS(QOR3DCustomRep)

 public:
  // A new, empty representation with one reference, the caller's.
  static QOR3DCustomRep* CreateRep();

  QOR3DCustomRep();

  // S_OK; E_FAIL for null or a primitive held already.
  HRESULT AddGP(QORGraphicPrimitive* primitive, const QORGraphicAttributeSet& attributes);
  // S_OK; E_FAIL when the primitive is not held here.
  HRESULT RemoveGP(QORGraphicPrimitive* primitive);
  int GetGPSize() const { return static_cast<int>(_primitives.size()); }
  // The primitive at 0 to GetGPSize() - 1, null elsewhere; its attributes (both words 0 elsewhere).
  QORGraphicPrimitive* GetGP(int index) const;
  QORGraphicAttributeSet GetGPAttributes(int index) const;
  // E_FAIL for an index outside 0 to GetGPSize() - 1.
  HRESULT SetGPAttributes(int index, const QORGraphicAttributeSet& attributes);

 protected:
  ~QOR3DCustomRep() override;

 private:
  struct Held {
    QORGraphicPrimitive* primitive;
    QORGraphicAttributeSet attributes;
  };
  std::vector<Held> _primitives;
};

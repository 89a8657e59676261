// The representation base: identity, colour, drawing modes, manipulator link, weak references and destruction.
#include "QORRep.h"

#include "QOR3DBagRep.h"
#include "QORManipulator.h"
#include "QORRepWeakRef.h"

#include <new>

// Holds what representations share: a colour with its change count, modes, a bounding sphere, an
// identifier and a link to a manipulator. Destroy detaches the representation from its parents and
// gives up the creator's reference, while other holders may still keep the object in memory.
QOR_IMPLEMENT_CLASS(QORRep, QORBaseUnknown, "QORSceneGraph")

QORRep::QORRep() = default;

QORRep::~QORRep() = default;

void QORRep::SetColorRGBA(unsigned int red, unsigned int green, unsigned int blue, unsigned int alpha) {
  // The casts keep the low 8 bits, so 256 is stored as 0.
  _rgba[0] = static_cast<uint8_t>(red);
  _rgba[1] = static_cast<uint8_t>(green);
  _rgba[2] = static_cast<uint8_t>(blue);
  _rgba[3] = static_cast<uint8_t>(alpha);
  _hasColor = true;
  // Counts calls, not differences: setting the same colour again raises it too.
  ++_colorChangeCount;
}

void QORRep::GetColorRGBA(unsigned int& red, unsigned int& green, unsigned int& blue, unsigned int& alpha) const {
  red = _rgba[0];
  green = _rgba[1];
  blue = _rgba[2];
  alpha = _rgba[3];
}

void QORRep::SetShowMode(int mode, int forChildren) {
  _showMode = mode;
  _showModeForChildren = forChildren;
}

void QORRep::SetViewMode(int mode, int, int) { _viewMode = mode; }

void QORRep::SetBoundingElement(const QOR3DBoundingSphere& sphere) {
  _boundingElement = sphere;
  _hasBoundingElement = true;
}

QORManipulator* QORRep::GetManipulator() const { return QORSysDynamicCast<QORManipulator>(_manipulator.Peek()); }

void QORRep::SetManipulator(QORManipulator* manipulator) { _manipulator.Set(manipulator); }

QORRepWeakRef* QORRep::GetRepWeakRef() { return new (std::nothrow) QORRepWeakRef(this); }

void QORRep::SetNewId(const QORModelIdentificator& id) { _id = id; }

void QORRep::Destroy() {
  if (_destroyed) return;
  // Set before any parent is touched, so a Destroy reached again from RemoveChild returns at once
  // and the creator's reference is dropped only once.
  _destroyed = true;
  AddRef();  // alive until the end of this call, whoever lets it go meanwhile
  while (!_parents.empty()) _parents.back()->RemoveChild(this);
  Release();  // the creator's reference
  Release();
}

// The 3D layout: its children's constraints, with its meta-class builder.
#include "QORV3DLay3D.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"

#include <algorithm>

QOR_IMPLEMENT_CLASS(QORV3DLay3D, QORV3DLayContainer, "QORWidgets3D")

template class QORBoxingOf<QORV3DLay3DConstraints>;

QORV3DLay3D::QORV3DLay3D(QORCommand* father, const QORString& name) : QORV3DLayContainer(father, name) {}

QORV3DLay3D::~QORV3DLay3D() = default;

bool QORV3DLay3D::IsChild(const QORV3DWidget* child) const {
  for (int i = 0; i < GetChildWidgetCount(); ++i)
    if (GetChildWidget(i) == child) return true;
  return false;
}

// A child has at most one entry, and only children have one: the constraints are set only on a
// child, and a child removed takes its entry with it (ChildRemoved). A child found among the
// entries needs no search among the children, which a robot's every move would make for each
// handle.
HRESULT QORV3DLay3D::SetChildConstraints(QORV3DWidget* child, const QORV3DLay3DConstraints& constraints) {
  if (!child) return E_INVALIDARG;
  for (ChildPlacement& e : _entries)
    if (e.child == child) {
      e.constraints = constraints;
      return S_OK;
    }
  if (!IsChild(child)) return E_INVALIDARG;
  _entries.push_back({child, constraints});
  return S_OK;
}

HRESULT QORV3DLay3D::GetChildConstraints(QORV3DWidget* child, QORV3DLay3DConstraints& constraints) const {
  if (!child) return E_INVALIDARG;
  size_t hint = 0;
  if (const ChildPlacement* found = FindChildPlacement(child, hint)) {
    constraints = found->constraints;
    return S_OK;
  }
  if (!IsChild(child)) return E_INVALIDARG;
  constraints = QORV3DLay3DConstraints();
  return S_OK;
}

const QORV3DLay3D::ChildPlacement* QORV3DLay3D::FindChildPlacement(const QORV3DWidget* child, size_t& hint) const {
  const size_t count = _entries.size();
  if (!child || count == 0) return nullptr;
  const size_t start = hint < count ? hint : 0;
  for (size_t k = 0; k < count; ++k) {
    const size_t i = start + k < count ? start + k : start + k - count;
    if (_entries[i].child == child) {
      hint = i + 1;
      return &_entries[i];
    }
  }
  return nullptr;
}

void QORV3DLay3D::ChildRemoved(QORV3DWidget* child) {
  std::erase_if(_entries, [child](const ChildPlacement& e) { return e.child == child; });
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DLay3D)
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QORV3DLay3D), "QORV3DWidget",
                                            QORSYPRoutedEventEntriesOf<QORV3DWidget>::Get())

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORV3DLay3DSYPMetaClassBuilder", &fctCreateQORV3DLay3DSYPMetaClassBuilder);
  return true;
}();
}  // namespace

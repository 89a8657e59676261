// The layout collection: positioned children, their constraints, and its meta-class builder.
#include "QORVidLayCollection.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORVidLaySideAttachConstraints.h"

#include <algorithm>

// Lays out children at free positions, each at the corner given by its side attachment or else at
// its current translation. Constraints are kept in a map by child, apart from the child list, and
// are dropped when the child is removed. Measuring and arranging both get the corner from
// CornerOf, so the computed size matches where children are placed.
QOR_IMPLEMENT_CLASS(QORVidLayCollection, QORVidContainer, "QORWidgets2D")

QORVidLayCollection::QORVidLayCollection(QORCommand* father, const QORString& name) : QORVidContainer(father, name) {}

QORVidLayCollection::~QORVidLayCollection() = default;

HRESULT QORVidLayCollection::InsertAt(QORVidWidget* widget, int index) { return InsertChild(widget, index); }

bool QORVidLayCollection::IsChild(QORVidWidget* widget) const {
  for (int i = 0; widget && i < GetChildWidgetCount(); ++i)
    if (GetChildWidget(i) == widget) return true;
  return false;
}

// Takes any kind of constraints. SetConstraints asks here before storing, so a refusal would leave
// the child's earlier constraints in place.
bool QORVidLayCollection::AcceptsConstraints(QORVidLayConstraints*) const { return true; }

HRESULT QORVidLayCollection::SetConstraints(QORVidWidget* child, QORVidLayConstraints* constraints) {
  // Only a present child may have an entry; otherwise the map would hold entries that no removal
  // clears.
  if (!IsChild(child)) return E_INVALIDARG;
  // Null is a valid request: it removes the child's constraints and lets its own translation place
  // it again.
  if (!constraints) {
    _constraints.erase(child);
    InvalidateLayout();
    return S_OK;
  }
  if (!AcceptsConstraints(constraints)) return E_INVALIDARG;
  _constraints[child] = constraints;
  InvalidateLayout();
  return S_OK;
}

HRESULT QORVidLayCollection::AddWithConstraints(QORVidWidget* child, QORVidLayConstraints* constraints) {
  if (!constraints) return E_INVALIDARG;
  HRESULT hr = AddChild(child);
  // Anything but S_OK stops here, even another success code, and the constraints are then not set.
  if (hr != S_OK) return hr;
  hr = SetConstraints(child, constraints);
  // Undoes the addition, so a failure does not leave the child in the collection without its
  // constraints.
  if (FAILED(hr)) RemoveChild(child);
  return hr;
}

QORVidLayConstraints* QORVidLayCollection::GetConstraints(QORVidWidget* child) const {
  auto it = _constraints.find(child);
  return it == _constraints.end() ? nullptr : it->second.Get();
}

// Without this, a child removed and added again would silently get its old constraints back.
void QORVidLayCollection::ChildRemoved(QORVidWidget* child) { _constraints.erase(child); }

namespace {
// Where a child's top-left corner goes: its side attachment, else where it was placed.
void CornerOf(QORVidWidget* child, QORVidLayConstraints* constraints, float& x, float& y) {
  // Other kinds of constraints, and none at all, fail this cast and fall through to the
  // translation.
  if (auto* side = QORSysDynamicCast<QORVidLaySideAttachConstraints>(constraints)) {
    const QORMathVector2Df size = child->GetDesiredDimension();
    side->ComputeCorner(size.GetX(), size.GetY(), x, y);
    return;
  }
  const QORMathVectorf at = child->GetTransformationMatrix().GetTranslation();
  x = at.GetX();
  y = at.GetY();
}
}  // namespace

QORMathVector2Df QORVidLayCollection::ComputeContentSize() {
  float w = 0.0f, h = 0.0f;
  for (int i = 0; i < GetChildWidgetCount(); ++i) {
    QORVidWidget* child = GetChildWidget(i);
    // Hidden children take no room in the measure, though ArrangeChildren still places them.
    if (!child->GetVisibleFlag()) continue;
    float x = 0.0f, y = 0.0f;
    CornerOf(child, GetConstraints(child), x, y);
    const QORMathVector2Df size = child->GetDesiredDimension();
    // The size is the farthest extent from the origin: a child at x 10, 50 wide with a right
    // margin of 5, needs a width of 65. Starting from zero, a child wholly at negative positions
    // adds nothing.
    w = std::max(w, x + size.GetX() + child->GetRightMargin());
    h = std::max(h, y + size.GetY() + child->GetBottomMargin());
  }
  return QORMathVector2Df(w, h);
}

void QORVidLayCollection::ArrangeChildren() {
  for (int i = 0; i < GetChildWidgetCount(); ++i) {
    QORVidWidget* child = GetChildWidget(i);
    float x = 0.0f, y = 0.0f;
    CornerOf(child, GetConstraints(child), x, y);
    const QORMathVector2Df size = child->GetMinimumDimension();
    PlaceChild(child, x, y, size.GetX(), size.GetY());
  }
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidLayCollection)
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidLayCollection), "QORVidContainer")

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidLayCollectionSYPMetaClassBuilder", &fctCreateQORVidLayCollectionSYPMetaClassBuilder);
  return true;
}();
}  // namespace

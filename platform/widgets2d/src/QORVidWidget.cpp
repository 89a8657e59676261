// The widget base: flags, resource file, routed events and the destruction request, with its meta-class builder.
#include "QORVidWidget.h"

#include "QORVidOverlayPickTarget.h"
#include "QORVidPointerEditor.h"

#include "QORCheck.h"
#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidWidgetEventPath.h"
#include "QORVidContainer.h"
#include "QORVidGetViewerDensity.h"
#include "QORVidImage.h"
#include "QORVidKeptList.h"
#include "QORViewer.h"

#include <algorithm>
#include <cmath>
#include <vector>

QOR_IMPLEMENT_CLASS(QORVidWidget, QORCommand, "QORWidgets2D")

const QORCallbackEvent QORVidWidget::QORVID_WIDGET_DESTRUCTION_REQUESTED = "QORVidWidget_DestructionRequested";

QORVidWidget::QORVidWidget(QORCommand* father, const QORString& name) : QORCommand(father, name) {}

namespace {
// The widgets given a viewer of their own, oldest first. A widget leaves the list as it dies,
// so the list never names a dead one.
std::vector<QORVidWidget*>& ShownWidgets() {
  static std::vector<QORVidWidget*> widgets;
  return widgets;
}

float Room(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }
QORMathVector2Df Room(const QORMathVector2Df& v) { return QORMathVector2Df(Room(v.GetX()), Room(v.GetY())); }

// Whether the map only moves, by a finite translation (its axes exactly the canonical ones).
bool IsShift(const QOR4x4Matrix& matrix, QORMathVectorf& translation) {
  QORMathVectorf first, second, third;
  matrix.GetComponents(first, second, third, translation);
  return first == QORMathVectorf(1, 0, 0) && second == QORMathVectorf(0, 1, 0) && third == QORMathVectorf(0, 0, 1) &&
         std::isfinite(translation.GetX()) && std::isfinite(translation.GetY()) && std::isfinite(translation.GetZ());
}
}  // namespace

QORVidWidget::~QORVidWidget() {
  std::vector<QORVidWidget*>& shown = ShownWidgets();
  shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
}

QORSYPEventFactory* QORVidWidget::GetEventFactory() {
  static QORSYPEventFactory factory;
  return &factory;
}

QORVidWidget* QORVidWidget::GetFatherWidget() const {
  // The object model's own kind query, not a dynamic cast: the viewer's pick asks it of every
  // tree shown over the viewer at every mouse move.
  QORCommand* father = GetFather();
  return QORSysKindCast<QORVidWidget>(father);
}

void QORVidWidget::SetVisibleFlag(int visible) {
  visible = visible ? 1 : 0;
  if (visible == _visible) return;
  _visible = visible;
  InvalidatePickBounds();
  InvalidateLayout();
  // A top widget coming into view is shown at the size of its content.
  if (_visible && !GetFatherWidget()) {
    QORSmartPtr<QORVidWidget> self(this);
    UpdateLayout();
  }
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "VisibleFlag");
}

void QORVidWidget::SetEnableFlag(int enable) {
  enable = enable ? 1 : 0;
  QOR_SYP_CHANGE_PROPERTY(this, _enable, enable, "EnableFlag");
}

QORString QORVidWidget::GetResourceFilename(int level) const { return level <= 0 ? _resourceFilename : QORString(""); }

int QORVidWidget::AddHandler(QORSYPEvent* event, QORSYPEventHandler* handler, int flags) {
  if (!event || !handler) return 0;
  if (!_handlers) _handlers = std::make_unique<QORSYPEventHandlersSupport>();
  return _handlers->AddHandler(event, handler, flags);
}

int QORVidWidget::RemoveHandler(QORSYPEvent* event, QORSYPEventHandler* handler) {
  return _handlers ? _handlers->RemoveHandler(event, handler) : 0;
}

int QORVidWidget::GetHandlerCount(QORSYPEvent* event) const { return _handlers ? _handlers->GetHandlerCount(event) : 0; }

int QORVidWidget::Dispatch(QORSYPEventArgs* args) {
  QORVidWidgetEventPath path;
  return path.Dispatch(this, args);
}

int QORVidWidget::DispatchNewEvent(QORSYPEvent* event) {
  QORSYPEventArgs* pArgs = new (std::nothrow) QORSYPEventArgs(event);
  const int done = Dispatch(pArgs);
  if (!done) Check_TRUE_Failed__("Dispatch(pArgs)", "", __FILE__, __LINE__);
  if (pArgs) pArgs->Release();
  return done;
}

void QORVidWidget::RequestDelayedDestruction() {
  // A subscriber may release what it held of the widget: the widget stays until the request is
  // handed over.
  QORSmartPtr<QORVidWidget> self(this);
  if (!_destructionAnnounced) {
    _destructionAnnounced = true;
    DispatchCallbacks(QORVID_WIDGET_DESTRUCTION_REQUESTED);
  }
  QORCommand::RequestDelayedDestruction();
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidWidget)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QORVidWidget, VisibleFlag)
  QOR_SYP_PROPERTY_BOOL(QORVidWidget, EnableFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING_WITH(QORVidWidget, Name, GetNameText, SetNameText)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QORVidWidget), nullptr,
                                            QORSYPRoutedEventEntriesOf<QORVidWidget>::Get())

namespace {
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidWidgetSYPMetaClassBuilder", &fctCreateQORVidWidgetSYPMetaClassBuilder);
  return true;
}();
}  // namespace

void QORVidWidget::SetDimension(const QORMathVector2Df& dimension) {
  const QORMathVector2Df room = Room(dimension);
  if (_clientSized && room == _dimension) return;
  if (!(room == _dimension)) InvalidatePickBounds();
  _dimension = room;
  _clientSized = true;
  InvalidateLayout();
}

void QORVidWidget::SetMinimumDimension(const QORMathVector2Df& minimum) {
  _requestedMinimum = Room(minimum);
  UpdateComputedMinimumDimension();
  InvalidateLayout();
}

void QORVidWidget::UpdateComputedMinimumDimension() {
  _computedMinimum = QORMathVector2Df(std::max(_requestedMinimum.GetX(), _contentSize.GetX()),
                                      std::max(_requestedMinimum.GetY(), _contentSize.GetY()));
}

void QORVidWidget::SetMargins(float left, float top, float right, float bottom) {
  _margins[0] = Room(left);
  _margins[1] = Room(top);
  _margins[2] = Room(right);
  _margins[3] = Room(bottom);
  InvalidateLayout();
}

QORMathVector2Df QORVidWidget::GetDesiredDimension() const { return _clientSized ? _dimension : _computedMinimum; }

QORMathVector2Df QORVidWidget::GetDesiredDimensionWithMargins() const {
  const QORMathVector2Df d = GetDesiredDimension();
  return QORMathVector2Df(d.GetX() + _margins[0] + _margins[2], d.GetY() + _margins[1] + _margins[3]);
}

void QORVidWidget::SetPosition(float x, float y) {
  QORMathVectorf first, second, third, translation;
  _placement.GetComponents(first, second, third, translation);
  SetTransformationMatrix(QOR4x4Matrix(first, second, third, QORMathVectorf(x, y, translation.GetZ())));
}

void QORVidWidget::SetTransformationMatrix(const QOR4x4Matrix& matrix) {
  if (matrix == _placement) return;
  _placement = matrix;
  QORMathVectorf translation;
  _placementIsShift = IsShift(matrix, translation);
  // The widget's own bounds are kept relative to it: only the trees above it see it move.
  if (QORVidWidget* father = GetFatherWidget()) father->InvalidatePickBounds();
}

QOR4x4Matrix QORVidWidget::GetRelativeToAbsoluteMatrix(const QORVidWidget* relativeTo) const {
  QOR4x4Matrix result;
  for (const QORVidWidget* w = this; w && w != relativeTo; w = w->GetFatherWidget()) result = result * w->_placement;
  return result;
}

void QORVidWidget::GetPositionInViewer(float& x, float& y) const {
  const QORMathVectorf t = GetRelativeToAbsoluteMatrix(nullptr).GetTranslation();
  x = t.GetX();
  y = t.GetY();
}

QORViewer* QORVidWidget::GetViewer() const {
  for (const QORVidWidget* w = this; w; w = w->GetFatherWidget())
    if (QORViewer* viewer = w->GetOwnViewer()) return viewer;
  return nullptr;
}

QORViewer* QORVidWidget::GetOwnViewer() const { return QORSysDynamicCast<QORViewer>(_viewer.Peek()); }

void QORVidWidget::SetViewer(QORViewer* viewer) {
  QORViewer* old = GetOwnViewer();
  if (old && old != viewer) old->Remove2DPickTarget(this);
  _viewer.Set(viewer);
  if (viewer && viewer != old) {
    if (!_pickTarget) _pickTarget = std::make_unique<QORVidOverlayPickTarget>(this);
    viewer->Add2DPickTarget(this, _pickTarget.get());
  }
  if (viewer != old)
    _pointerEditor = viewer ? QORSmartPtr<QORVidPointerEditor>::Adopt(QORVidPointerEditor::Acquire(viewer)) : nullptr;
  std::vector<QORVidWidget*>& shown = ShownWidgets();
  const auto it = std::find(shown.begin(), shown.end(), this);
  if (viewer && it == shown.end()) shown.push_back(this);
  if (!viewer && it != shown.end()) shown.erase(it);
  // Sizes follow the viewer's density.
  InvalidateLayout();
}

const std::vector<QORVidWidget*>& QORVidWidget::GetWidgetsWithOwnViewer() { return ShownWidgets(); }

float QORVidWidget::GetDensity() const {
  QORViewer* viewer = GetViewer();
  return viewer ? QORVidGetViewerDensity(viewer->GetVizViewer()) : 1.0f;
}

// Layout.

QORVidWidget* QORVidWidget::GetTopWidget() {
  QORVidWidget* top = this;
  while (QORVidWidget* father = top->GetFatherWidget()) top = father;
  return top;
}

void QORVidWidget::InvalidateLayout() {
  // Up to the top always: a pass skips hidden subtrees, which stay marked below clean fathers.
  for (QORVidWidget* w = this; w; w = w->GetFatherWidget()) w->_layoutDirty = true;
}

void QORVidWidget::UpdateLayout(bool force) {
  QORVidWidget* top = GetTopWidget();
  if (top->_inLayout || (!force && !top->_layoutDirty)) return;
  // A widget's own sizing code may let go of the tree while it runs.
  QORSmartPtr<QORVidWidget> keep(top);
  top->_inLayout = true;
  {
    // Many widgets of a tree show the same images: the pass reads each file once.
    QORVidImage::Pass images;
    top->MeasureTree();
  }
  if (!top->_clientSized && !(top->_dimension == top->_computedMinimum)) {
    top->_dimension = top->_computedMinimum;
    top->InvalidatePickBounds();
  }
  top->ArrangeTree();
  top->_inLayout = false;
}

namespace {
typedef QORVidKeptList<QORSysWeakRef<QORVidWidget>> ChildList;
// The visible children, followed weakly: sizing code runs while the pass walks them.
void VisibleChildren(QORVidWidget* widget, ChildList& children) {
  // The object model's own kind query, not a dynamic cast, for each widget of the pass.
  static const QORMetaObject* const containerKind = QORVidContainer::MetaObject();
  if (widget->GetMetaObject()->IsAKindOf(containerKind)) {
    QORVidContainer* container = static_cast<QORVidContainer*>(widget);
    children->reserve(static_cast<size_t>(container->GetChildWidgetCount()));
    for (int i = 0; i < container->GetChildWidgetCount(); ++i) {
      QORVidWidget* child = container->GetChildWidget(i);
      if (child && child->GetVisibleFlag()) children->emplace_back(child);
    }
  }
}
}  // namespace

void QORVidWidget::MeasureTree() {
  {
    ChildList children;
    VisibleChildren(this, children);
    for (QORSysWeakRef<QORVidWidget>& child : *children)
      if (QORVidWidget* c = child.Peek()) c->MeasureTree();
  }
  _contentSize = Room(ComputeContentSize());
  UpdateComputedMinimumDimension();
}

void QORVidWidget::ArrangeTree() {
  ArrangeChildren();
  _layoutDirty = false;
  ChildList children;
  VisibleChildren(this, children);
  for (QORSysWeakRef<QORVidWidget>& child : *children)
    if (QORVidWidget* c = child.Peek()) c->ArrangeTree();
}

void QORVidWidget::PlaceChild(QORVidWidget* child, float x, float y, float width, float height) {
  if (!child) return;
  child->SetPosition(x, y);
  SizeChild(child, QORMathVector2Df(width, height));
}

void QORVidWidget::SizeChild(QORVidWidget* child, const QORMathVector2Df& dimension) {
  if (!child || child->_clientSized) return;
  const QORMathVector2Df room = Room(dimension);
  if (room == child->_dimension) return;
  child->_dimension = room;
  child->InvalidatePickBounds();
}

void QORVidWidget::InvalidatePickBounds() {
  for (QORVidWidget* w = this; w; w = w->GetFatherWidget())
    if (w->_pickTarget) w->_pickTarget->ForgetBounds();
}

void QORVidWidget::FatherChanged(QORCommand* previous) {
  if (QORVidWidget* before = QORSysDynamicCast<QORVidWidget>(previous)) before->InvalidatePickBounds();
  if (QORVidWidget* father = GetFatherWidget()) father->InvalidatePickBounds();
}

QORMathVector2Df QORVidWidget::ComputeContentSize() { return QORMathVector2Df(0.0f, 0.0f); }

void QORVidWidget::ArrangeChildren() {}

// Picking.

bool QORVidWidget::IsPickable() const { return true; }

bool QORVidWidget::ContainsPixel(float x, float y) const {
  for (const QORVidWidget* w = this; w; w = w->GetFatherWidget())
    if (!w->_visible) return false;
  return InRectangle(x, y);
}

bool QORVidWidget::InRectangle(float x, float y) const {
  float left = 0.0f, top = 0.0f;
  GetPositionInViewer(left, top);
  return x >= left && y >= top && x < left + _dimension.GetX() && y < top + _dimension.GetY();
}

QORVidWidget* QORVidWidget::PickWidget(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return nullptr;
  for (const QORVidWidget* w = GetFatherWidget(); w; w = w->GetFatherWidget())
    if (!w->_visible) return nullptr;
  // A tree given a viewer is asked at every mouse move wherever the pointer is: its bounds turn
  // most pixels away without a walk.
  if (_pickTarget && !_pickTarget->MayHold(x, y)) return nullptr;
  return PickVisible(x, y);
}

namespace {
// first then then, in single precision: near enough to turn pixels away, not to decide a hit.
QOR4x4Matrix ThenInSingle(const QOR4x4Matrix& first, const QOR4x4Matrix& then) {
  QORMathVectorf a[4], b[4];
  first.GetComponents(a[0], a[1], a[2], a[3]);
  then.GetComponents(b[0], b[1], b[2], b[3]);
  QORMathVectorf c[4];
  for (int i = 0; i < 4; ++i) c[i] = a[i].GetX() * b[0] + a[i].GetY() * b[1] + a[i].GetZ() * b[2];
  return QOR4x4Matrix(c[0], c[1], c[2], c[3] + b[3]);
}
}  // namespace

namespace {
// Where the walk of a pick has placed a widget in the viewer: by a translation alone while every
// placement down to it only moved (most trees), else by the full product of placements.
struct QORVidPlaceInViewer {
  bool shift;
  QORMathVectorf at;
  const QOR4x4Matrix* matrix;  // when not a shift: the product, kept by the walk's level that made it
};

QORVidPlaceInViewer PlaceOf(const QOR4x4Matrix& matrix) {
  QORMathVectorf at;
  const bool shift = IsShift(matrix, at);
  return QORVidPlaceInViewer{shift, at, &matrix};
}
}  // namespace

QORVidWidget* QORVidWidget::PickVisible(float x, float y) {
  // Each widget's place in the viewer is its own then its father's, carried down the walk rather
  // than multiplied up to the top again for every widget. That product rounds differently, so it
  // only turns away pixels clearly outside; the rectangle's own test decides. A place that only
  // moved then a placement that only moves is the sum of their translations, which is what the
  // single-precision product gives for them.
  auto pick = [x, y](auto& self, QORVidWidget* widget, const QORVidPlaceInViewer& toViewer) -> QORVidWidget* {
    if (!widget->_visible) return nullptr;
    // The object model's own kind query, not a dynamic cast, for each widget of the walk.
    static const QORMetaObject* const containerKind = QORVidContainer::MetaObject();
    if (widget->GetMetaObject()->IsAKindOf(containerKind)) {
      QORVidContainer* container = static_cast<QORVidContainer*>(widget);
      for (int i = container->GetChildWidgetCount() - 1; i >= 0; --i)
        if (QORVidWidget* child = container->GetChildWidget(i)) {
          QORVidPlaceInViewer childToViewer;
          QOR4x4Matrix product;
          if (child->GetFather() != container) {
            product = child->GetRelativeToAbsoluteMatrix(nullptr);
            childToViewer = PlaceOf(product);
          } else if (toViewer.shift && child->_placementIsShift) {
            childToViewer = QORVidPlaceInViewer{true, child->_placement.GetTranslation() + toViewer.at, nullptr};
          } else {
            product = ThenInSingle(child->_placement,
                                   toViewer.shift ? QOR4x4Matrix(QORMathVectorf(1, 0, 0), QORMathVectorf(0, 1, 0),
                                                                 QORMathVectorf(0, 0, 1), toViewer.at)
                                                  : *toViewer.matrix);
            childToViewer = QORVidPlaceInViewer{false, product.GetTranslation(), &product};
          }
          if (QORVidWidget* found = self(self, child, childToViewer)) return found;
        }
    }
    if (widget->_neverPicked || !widget->IsPickable()) return nullptr;
    const QORMathVectorf& at = toViewer.at;
    const float slack = 1.0f + 1e-3f * (std::fabs(at.GetX()) + std::fabs(at.GetY()));
    if (x < at.GetX() - slack || y < at.GetY() - slack || x > at.GetX() + widget->_dimension.GetX() + slack ||
        y > at.GetY() + widget->_dimension.GetY() + slack)
      return nullptr;
    return widget->InRectangle(x, y) ? widget : nullptr;
  };
  const QOR4x4Matrix toViewer = GetRelativeToAbsoluteMatrix(nullptr);
  return pick(pick, this, PlaceOf(toViewer));
}

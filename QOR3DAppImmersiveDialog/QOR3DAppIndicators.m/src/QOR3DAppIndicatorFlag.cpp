// The indicator flag: placement, announced properties, the user's interaction, the contextual menu, the icon container, its lifecycle and its meta-class builder.
#include "QOR3DAppIndicatorFlag.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppIndicatorManager.h"
#include "QORV3DMathBoxing.h"
#include "QORCleaner.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlMenuItem.h"
#include "QORVidFraDialogBox.h"
#include "QORVidGPSquare.h"
#include "QORVidLay2DSyncToViewpointConstraints.h"
#include "QORVidWidgetSyncWithViewpoint.h"

#include <new>

// Keeps a flag placed in the viewer in one of two ways and passes the user's gestures on to its
// father. A placed flag holds either sync constraints, which tie it to a 3D anchor, or a position
// on screen, shown through a dialog; setting one gives up the other, and a following
// ConnectToFrame hands the flag to the manager, which picks its path by what the flag holds.
// Property setters store a value and announce it to the template. Mouse handlers end in the
// manager or in a notification, and teardown disconnects the flag before releasing its
// constraints.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppIndicatorFlag, QORVidCtl)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppIndicatorFlag)

QOR3DAppIndicatorFlag::QOR3DAppIndicatorFlag(QORCommand* father, const QORString& name) : QORVidCtl(father, name) {
  Init();
}

QOR3DAppIndicatorFlag::QOR3DAppIndicatorFlag() : QORVidCtl() { Init(); }

// The toolkit finds a control's look only through its style and template names, so the flag
// names its own; the macro-input flag and the group replace them with theirs.
void QOR3DAppIndicatorFlag::Init() {
  SetCustomStyle("QOR3DAppIndicatorFlag.QORSYPStyle", "QOR3DAppIndicatorFlag", "");
  // The three notifications are made once and sent again for each event. An allocation that fails
  // leaves a null, which the senders test for.
  _activation = new (std::nothrow) QOR3DAppIndicatorActivation(this);
  _doubleClick = new (std::nothrow) QOR3DAppIndicatorDoubleClick(this);
  _mouseOverNotification = new (std::nothrow) QOR3DAppIndicatorMouseOver(this);
}

// Also runs after RequestDelayedDestruction has done the same work; each step nulls what it
// released, so the second pass finds nothing. Disconnecting comes before ReleaseConstraints
// because the manager reads the constraints from the flag to remove the sync.
QOR3DAppIndicatorFlag::~QOR3DAppIndicatorFlag() {
  ReleaseNotifications();
  if (QOR3DAppIndicatorManager* manager = QOR3DAppIndicatorManager::GetInstance()) manager->DisconnectIndicator(this);
  ReleaseConstraints();
  delete _positionOnScreen;
  _positionOnScreen = nullptr;
}

void QOR3DAppIndicatorFlag::ReleaseNotifications() {
  // Deletion waits for the end of the transaction, since a receiver may destroy the flag while one
  // of these is still being sent.
  if (_activation) QORCleaner::DeleteOnTransactionEnd(_activation);
  if (_doubleClick) QORCleaner::DeleteOnTransactionEnd(_doubleClick);
  if (_mouseOverNotification) QORCleaner::DeleteOnTransactionEnd(_mouseOverNotification);
  _activation = nullptr;
  _doubleClick = nullptr;
  _mouseOverNotification = nullptr;
}

void QOR3DAppIndicatorFlag::ReleaseConstraints() {
  if (_connectionConstraints) _connectionConstraints->Release();
  _connectionConstraints = nullptr;
}

// The sync placed the flag relative to the viewer; what holds it next places it afresh.
void QOR3DAppIndicatorFlag::EndViewpointSync() {
  // The matrix is reset only when a sync was really removed. The constraints stay with the flag
  // here, and the caller releases them afterwards.
  if (_connectionConstraints && QORVidRemoveWidgetSyncWithViewpoint(this, _connectionConstraints, nullptr) == S_OK)
    SetTransformationMatrix(QOR4x4Matrix());
}

// The dialog took the flag from its father; the flag goes back to it, so that what it sends
// still reaches its client.
void QOR3DAppIndicatorFlag::EndDialog() {
  // Get returns a counted reference, which Adopt takes over. The member is reset before the dialog
  // is touched, so a nested call finds no dialog and returns.
  QORSmartPtr<QORVidFraDialogBox> dialog = QORSmartPtr<QORVidFraDialogBox>::Adopt(_dialogBox.Get());
  _dialogBox.Reset();
  if (!dialog) return;
  // Holds the flag while the dialog lets go of it, as the dialog's reference could be the last
  // one.
  QORSmartPtr<QOR3DAppIndicatorFlag> self(this);
  // Read before the dialog is taken down. The flag gets this father only if it has none by then,
  // so a father set in the meantime is kept.
  QORCommand* client = dialog->GetFather();
  dialog->SetApplicativeWidget(nullptr);
  dialog->RequestDelayedDestruction();
  if (client && !GetFather()) SetFather(client);
}

// Setters store the new value before calling this, because a binding told of the change reads the
// property back.
void QOR3DAppIndicatorFlag::Announce(const char* property) { QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, property); }

// Placement.

void QOR3DAppIndicatorFlag::SetAnchorAndConnectionPoint(const QORMathPointf& anchor,
                                                        const QORMathPoint2Df& connection) {
  // Drops the on-screen placement first, so that the manager cannot find both kinds on one flag.
  // The new points take effect in the viewer through a later ConnectToFrame, or ConnectIndicator
  // as MoveIndicator does.
  EndDialog();
  delete _positionOnScreen;
  _positionOnScreen = nullptr;
  // Existing constraints are reused, so a sync already set up keeps pointing at the same object.
  if (!_connectionConstraints) _connectionConstraints = new (std::nothrow) QORVidLay2DSyncToViewpointConstraints();
  if (_connectionConstraints) {
    _connectionConstraints->SetAnchorPoint(anchor);
    _connectionConstraints->SetConnectionPoint(connection);
    // PointsChanged is added to the flags already set, which leaves the other state bits as they
    // were.
    _connectionConstraints->SetStateFlags(_connectionConstraints->GetStateFlags() |
                                          QORVidLay2DSyncToViewpointConstraints::PointsChanged);
  }
  SetVisibilityLine(1);
}

unsigned char QOR3DAppIndicatorFlag::GetAnchorAndConnectionPoint(QORMathPointf& anchor,
                                                                 QORMathPoint2Df& connection) const {
  // A return of 0 leaves both outputs untouched and tells the manager that the flag is not
  // anchored.
  if (!_connectionConstraints) return 0;
  anchor = _connectionConstraints->GetAnchorPoint();
  connection = _connectionConstraints->GetConnectionPoint();
  return 1;
}

void QOR3DAppIndicatorFlag::GetConnectionConstraints(QORVidLay2DSyncToViewpointConstraints*& out) const {
  // Lends the pointer without adding a reference; it is null for a flag placed on screen and stale
  // once ReleaseConstraints has run.
  out = _connectionConstraints;
}

void QOR3DAppIndicatorFlag::SetPositionOnScreen(const QORMathPoint2Df& position) {
  // The sync has to end while the constraints still exist, hence before ReleaseConstraints. A
  // dialog already open is kept, so that a move only has to give it a new attachment.
  EndViewpointSync();
  ReleaseConstraints();
  if (!_positionOnScreen) _positionOnScreen = new (std::nothrow) QORMathPoint2Df(0.0f, 0.0f);
  if (_positionOnScreen) *_positionOnScreen = position;
  SetVisibilityLine(0);
}

unsigned char QOR3DAppIndicatorFlag::GetPositionOnScreen(QORMathPoint2Df& out) const {
  if (!_positionOnScreen) return 0;
  out = *_positionOnScreen;
  return 1;
}

void QOR3DAppIndicatorFlag::ConnectToFrame() {
  // The manager looks at this value only for an anchored flag, which it may then shift away from
  // the other flags.
  const unsigned char avoidOverlap = 1;
  if (QOR3DAppIndicatorManager* manager = QOR3DAppIndicatorManager::GetInstance())
    manager->ConnectIndicator(this, avoidOverlap);
}

void QOR3DAppIndicatorFlag::SetDialogBox(QORVidFraDialogBox* dialog) {
  _dialogBox.Set(dialog);
  if (dialog) dialog->SetVisibleFlag(GetVisibleFlag());
}

// Peek adds no reference, unlike the Get that EndDialog has to adopt.
QORVidFraDialogBox* QOR3DAppIndicatorFlag::GetDialogBox() const { return _dialogBox.Peek(); }

// Properties.

void QOR3DAppIndicatorFlag::SetAttachmentOn3D(const QORMathPoint2Df& point) {
  _attachmentOn3D = point;
  Announce("AttachmentOn3D");
}

void QOR3DAppIndicatorFlag::SetAttachmentOnFrame(const QORMathPoint2Df& point) {
  _attachmentOnFrame = point;
  Announce("AttachmentOnFrame");
}

void QOR3DAppIndicatorFlag::SetVisibilityLine(const int& visibility) {
  _visibilityLine = visibility;
  Announce("VisibilityLine");
}

void QOR3DAppIndicatorFlag::SetAlphaValue(const int& alpha) {
  _alphaValue = alpha;
  Announce("AlphaValue");
  // MouseOver is announced here because SetMouseOver stores its value silently and relies on this
  // call to publish it.
  Announce("MouseOver");
}

void QOR3DAppIndicatorFlag::SetDesaturatedIcon(const int& desaturated) {
  _desaturatedIcon = desaturated;
  Announce("DesaturatedIcon");
}

void QOR3DAppIndicatorFlag::SetIcon(const QORUnicodeString& icon) {
  _icon = icon;
  Announce("Icon");
}

void QOR3DAppIndicatorFlag::SetPanRect(const QORISYPPresenter_var& panRect) {
  _panRect = QORBaseUnknown_var(static_cast<QORBaseUnknown*>(panRect.Get()));
  Announce("BackgroundButton");
}

QORISYPPresenter_var QOR3DAppIndicatorFlag::GetPanRect() const {
  QORISYPPresenter_var presenter;
  // The button is stored as a plain QORBaseUnknown, so the interface is recovered by a cast; with
  // nothing stored the presenter comes back null.
  presenter = QORSysDynamicCast<QORISYPPresenter>(_panRect.Get());
  return presenter;
}

void QOR3DAppIndicatorFlag::TemplateDataUpdated() {
  QORVidCtl::TemplateDataUpdated();
  // If the template has no PanRect, the one set earlier stays.
  if (QORBaseUnknown* button = TryRetrieveSypNamedObject("PanRect")) {
    QORISYPPresenter_var presenter = QORQueryInterface<QORISYPPresenter>(button);
    if (presenter) SetPanRect(presenter);
  }
  // The cached square belonged to the previous template; clearing it makes GetIconContainer look
  // it up again.
  _iconContainer = nullptr;
}

// Interaction.

void QOR3DAppIndicatorFlag::OnDragCB(QORBaseUnknown* sender, QORSYPEventArgs*) {
  // Set before the sender is checked, so the release ending this drag is not taken for a click
  // even when the sender is no button.
  _duringDragAndDrop = 1;
  QORVidCtlButton* button = QORSysDynamicCast<QORVidCtlButton>(sender);
  if (!button) return;
  // The button's translation is how far it was dragged. It is negated because MoveIndicator
  // subtracts the offset from a screen position: a drag of (10, 4) gives (-10, -4), and a flag at
  // (100, 50) goes to (110, 54). A connection point gets the offset added, so (20, 30) becomes
  // (10, 26).
  const QORMathVectorf translation = button->GetTransformationMatrix().GetTranslation();
  if (QOR3DAppIndicatorManager* manager = QOR3DAppIndicatorManager::GetInstance())
    manager->MoveIndicator(this, QORMathVector2Df(-translation.GetX(), -translation.GetY()));
}

void QOR3DAppIndicatorFlag::OnReleaseCB(QORBaseUnknown*, QORSYPEventArgs*) {
  // The release that ends a drag only clears the state and sends no activation.
  if (_duringDragAndDrop) {
    _duringDragAndDrop = 0;
    return;
  }
  // A receiver of the activation may let the flag go, and the member below is still written after
  // it returns.
  QORSmartPtr<QOR3DAppIndicatorFlag> self(this);
  OnRelease();
  _duringDragAndDrop = 0;
}

void QOR3DAppIndicatorFlag::OnDoubleClickCB(QORBaseUnknown*, QORSYPEventArgs*) { OnDoubleClick(); }

void QOR3DAppIndicatorFlag::OnEntryCB(QORBaseUnknown*, QORSYPEventArgs*) {
  // Entry and leave make the same call: the manager works out from the mouse position which flag
  // is hovered and updates the others too.
  if (QOR3DAppIndicatorManager* manager = QOR3DAppIndicatorManager::GetInstance()) manager->UpdateMouseOver(this);
}

void QOR3DAppIndicatorFlag::OnLeaveCB(QORBaseUnknown*, QORSYPEventArgs*) {
  if (QOR3DAppIndicatorManager* manager = QOR3DAppIndicatorManager::GetInstance()) manager->UpdateMouseOver(this);
}

// Also called by a group when the flag's row is released, without passing through the drag test.
void QOR3DAppIndicatorFlag::OnRelease() {
  if (_activation) SendNotification(GetFather(), _activation);
}

void QOR3DAppIndicatorFlag::OnDoubleClick() {
  if (_doubleClick) SendNotification(GetFather(), _doubleClick);
}

void QOR3DAppIndicatorFlag::SetMouseOver(const unsigned char& over) {
  // Stored first, because IsTransparencyRequested reads it: hovered gives 255, otherwise 100. The
  // notification goes out last, for entering and leaving alike, once alpha and state agree.
  _mouseOver = over;
  const int alpha = IsTransparencyRequested() ? 100 : 255;
  SetAlphaValue(alpha);
  if (_mouseOverNotification) SendNotification(GetFather(), _mouseOverNotification);
}

unsigned char QOR3DAppIndicatorFlag::IsTransparencyRequested() { return _mouseOver ? 0 : 1; }

// Contextual menu.

void QOR3DAppIndicatorFlag::AddItemToContextualMenu(QORVidCtlMenuItem* item) {
  // The menu belongs to the template's button, so until there is one the item is not added.
  if (!_panRect) return;
  if (QORVidCtlButton* button = QORSysDynamicCast<QORVidCtlButton>(_panRect->GetImpl()))
    button->AddItemToContextualMenu(item);
}

void QOR3DAppIndicatorFlag::RemoveItemsFromContextualMenu(QORListValQORString& names) {
  RemoveContextualMenuItems(names, false);
}

void QOR3DAppIndicatorFlag::EmptyContextualMenu() { RemoveContextualMenuItems(QORListValQORString(), true); }

void QOR3DAppIndicatorFlag::RemoveContextualMenuItems(const QORListValQORString& names, bool all) {
  // An empty list of names removes nothing unless all is set; this tells an empty request from
  // EmptyContextualMenu.
  if (names.IsEmpty() && !all) return;
  if (!_panRect) return;
  QORVidCtlButton* button = QORSysDynamicCast<QORVidCtlButton>(_panRect->GetImpl());
  if (!button) return;
  QORListValQORBaseUnknown_var* items = button->GetMenuContextualItems();
  if (!items) return;
  // Positions start at 1 and are walked from the last down, so that a removal shifts only
  // positions already visited: taking out item 2 of 3 moves item 3 to a place the loop has left.
  for (int i = items->Size(); i >= 1; --i) {
    // The reference keeps the item alive between leaving the menu and its own destruction request.
    QORSmartPtr<QORVidCtlMenuItem> item(QORSysDynamicCast<QORVidCtlMenuItem>((*items)[i].Get()));
    if (!item) continue;
    if (all || names.Locate(item->GetName()) != 0) {
      button->RemoveItemFromContextualMenu(item);
      item->RequestDelayedDestruction();
    }
  }
}

// Icon container.

QORVidGPSquare* QOR3DAppIndicatorFlag::GetIconContainer() {
  // A failed lookup is not remembered, so the next call tries again, for instance after the
  // template has loaded.
  if (!_iconContainer) _iconContainer = QORSysDynamicCast<QORVidGPSquare>(TryRetrieveSypNamedObject("CircleGP"));
  return _iconContainer;
}

void QOR3DAppIndicatorFlag::SetIconContainerLook(QOR3DAppIconContainerLook look) {
  QORVidGPSquare* container = GetIconContainer();
  if (!container) return;
  const char* texture = nullptr;
  if (look == QOR3DAppIconContainerCircle) texture = "I_QOR3DAppIndicatorCircle.png";
  else if (look == QOR3DAppIconContainerRectangle) texture = "I_QOR3DAppIndicatorRectangle.png";
  // Another look value leaves the texture alone, and a texture already in place is not loaded
  // again.
  if (texture && container->GetTexture() != QORUnicodeString(texture)) container->SetTexture(texture);
}

void QOR3DAppIndicatorFlag::SetIconBackgroundColor(const QORVidColor& colour) {
  QORVidGPSquare* container = GetIconContainer();
  if (!container) return;
  container->ResetColorize();
  container->SetColorizeBlackPixelTo(colour);
}

void QOR3DAppIndicatorFlag::ResetIconBackgroundColor() {
  if (!GetIconContainer()) return;
  // Resetting paints black pixels opaque white; it does not leave the square without a colour.
  SetIconBackgroundColor(QORVidColor(QORVidRGBA(255, 255, 255, 255)));
}

// Widget overrides.

QORString QOR3DAppIndicatorFlag::GetResourceFilename(int level) const {
  // Each class answers level 0 with its own name and passes the rest on one lower: level 2 here is
  // level 1 for QORVidCtl.
  if (level <= 0) return QORString("QOR3DAppIndicatorFlag");
  return QORVidCtl::GetResourceFilename(level - 1);
}

void QOR3DAppIndicatorFlag::UpdateComputedMinimumDimension() {
  QORVidCtl::UpdateComputedMinimumDimension();
  // The flag is kept at its minimum size. The end of the leader line is computed from that size,
  // so it is refreshed after the change.
  SetDimension(GetMinimumDimension());
  if (QOR3DAppIndicatorManager* manager = QOR3DAppIndicatorManager::GetInstance())
    manager->UpdateAttachmentOnFrame(this);
}

void QOR3DAppIndicatorFlag::RequestDelayedDestruction() {
  // Keeps the flag alive through the steps below, which drop references held by others.
  QORSmartPtr<QOR3DAppIndicatorFlag> self(this);
  // Goes first, so that no later step can send a notification from a flag being taken down.
  ReleaseNotifications();
  if (QOR3DAppIndicatorManager* manager = QOR3DAppIndicatorManager::GetInstance()) manager->DisconnectIndicator(this);
  EmptyContextualMenu();
  ReleaseConstraints();
  delete _positionOnScreen;
  _positionOnScreen = nullptr;
  EndDialog();
  QORVidWidget::RequestDelayedDestruction();
}

// Introspection. PanRect accepts presenters only; the interface's meta-class is looked up once.
namespace {
HRESULT SetPanRectAdapter(QORBaseUnknown* object, QORBaseUnknown* value) {
  QOR3DAppIndicatorFlag* flag = QORSYPCastTarget<QOR3DAppIndicatorFlag>(object, __FILE__, __LINE__);
  if (!flag) return E_FAIL;
  // A null value clears the button and counts as success.
  if (!value) {
    flag->SetPanRect(QORISYPPresenter_var());
    return S_OK;
  }
  static const QORMetaObject* const presenterMeta = QORISYPPresenter::MetaObject();
  bool isPresenter = presenterMeta && value->IsAKindOf(presenterMeta->GetClassName());
  if (!isPresenter) {
    // A tie serving the interface answers the interface with itself.
    void* out = nullptr;
    if (SUCCEEDED(value->QueryInterface(QORISYPPresenter::GetIID(), &out)) && out) {
      QORBaseUnknown* served = static_cast<QORBaseUnknown*>(static_cast<QORISYPPresenter*>(out));
      // Only an object that is itself the presenter passes, as the cast further down relies on it;
      // an interface served by a separate object is refused. The reference from QueryInterface is
      // returned either way.
      isPresenter = served == value;
      served->Release();
    }
  }
  if (!isPresenter) return E_FAIL;
  QORISYPPresenter_var presenter;
  presenter = static_cast<QORISYPPresenter*>(value);
  flag->SetPanRect(presenter);
  return S_OK;
}

QORBaseUnknown* GetPanRectAdapter(QORBaseUnknown* object) {
  QOR3DAppIndicatorFlag* flag = QORSYPCastTarget<QOR3DAppIndicatorFlag>(object, __FILE__, __LINE__);
  if (!flag) return nullptr;
  QORISYPPresenter_var presenter = flag->GetPanRect();
  QORBaseUnknown* value = presenter.Get();
  // The local presenter gives up its reference on return, so the caller receives one of its own.
  if (value) value->AddRef();
  return value;
}
}  // namespace

// Templates bind to these names, so renaming a property or handler here breaks the styles that use
// it. PanRect is the one row with a setter, which lets a template hand its button over.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppIndicatorFlag)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_RO(QOR3DAppIndicatorFlag, AttachmentOn3D, QORMathPoint2Df)
  QOR_SYP_PROPERTY_RO(QOR3DAppIndicatorFlag, AttachmentOnFrame, QORMathPoint2Df)
  QOR_SYP_ROW("PanRect", "QORISYPPresenter", "", 1, &GetPanRectAdapter, &SetPanRectAdapter)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT_RO(QOR3DAppIndicatorFlag, VisibilityLine)
  QOR_SYP_PROPERTY_INT_RO(QOR3DAppIndicatorFlag, AlphaValue)
  QOR_SYP_PROPERTY_INT_RO(QOR3DAppIndicatorFlag, DesaturatedIcon)
  QOR_SYP_PROPERTY_INT_RO(QOR3DAppIndicatorFlag, MouseOver)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING_RO(QOR3DAppIndicatorFlag, Icon)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppIndicatorFlag, OnDragCB, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppIndicatorFlag, OnReleaseCB, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppIndicatorFlag, OnDoubleClickCB, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppIndicatorFlag, OnLeaveCB, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppIndicatorFlag, OnEntryCB, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppIndicatorFlag), "QORVidCtl")

// The laws widget: U and V with their link and step, the sliders' drags, synchronisation, the snap header, settings, knowledge parameters, notifications and its meta-class builder.
#include "QOR3DAppLawsWidget.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppVNavSettings.h"
#include "QORCleaner.h"
#include "QORCommandHeader.h"
#include "QORDispatchCallbacks.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORZulGlobalFunctions.h"

#include <cmath>
#include <new>

// Holds two values, U and V, that can be linked so that moving one shifts the other. Changes
// through the value setters go to MoveSlider, which announces the property, updates the matching
// knowledge parameter and notifies listeners. Listeners see a begin notification, one or more laws
// notifications and an end: drags supply the outer two from HandleSliderEvents, single changes
// from MoveSlider. The react flag silences both link and notifications while a value is set from
// outside. RequestDelayedDestruction gives up the notifications and the header subscription, after
// which nothing more is dispatched.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppLawsWidget, QORVidCtl)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppLawsWidget)

namespace {
const char* const kSnapHeader = "ManipulatorSnapSwitchHead";
// The snapping step, as the frame defines it: the decimal, not 50/3.
const double kSnapStep = 16.666667;

// Rounds to the nearest multiple of the step: 40 / 16.666667 is about 2.4, which rounds to 2 and
// gives 33.333334.
double Snap(double value) { return std::round(value / kSnapStep) * kSnapStep; }
}  // namespace

QOR3DAppLawsWidget::QOR3DAppLawsWidget(const QORCommand* father, const QORString& name)
    : QORVidCtl(const_cast<QORCommand*>(father), name) {
  Construct(100.0, 1, true);
}

QOR3DAppLawsWidget::QOR3DAppLawsWidget() : QORVidCtl() { Construct(50.0, 0, false); }

// Shared by both constructors. A widget made with a father and name starts at 100 with the laws
// linked and follows the snap header; the default one starts at 50, unlinked, and does not follow
// it.
void QOR3DAppLawsWidget::Construct(double value, int link, bool followHeader) {
  _lawsWidgetMainTitle = QORUnicodeString("");
  _pControlLinkLaws = nullptr;
  _pSliderLawU = nullptr;
  _pSliderLawV = nullptr;
  _dragging = false;
  _reactOnLinkState = true;
  _saveSettings = false;
  _uValue = value;
  _vValue = value;
  _step = 1.0;
  _linkState = link;
  _uEditedLast = 0;
  _vEditedLast = 0;
  _snapHeaderCookie = 0;
  // One object of each kind is kept and reused for every dispatch. If one cannot be allocated, its
  // dispatch method does nothing.
  _pLawsNotification = new (std::nothrow) QOR3DAppLawsNotification();
  _pLawBeginNotification = new (std::nothrow) QOR3DAppLawBeginNotification();
  _pLawEndNotification = new (std::nothrow) QOR3DAppLawEndNotification();
  SetTemplateName(QORUnicodeString("Default"));
  SetCustomStyle(QORUnicodeString("QOR3DAppLawsWidget.QORSYPStyle"), QORUnicodeString("Default"),
                 QORUnicodeString(""));
  // The cookie stays 0 when the header is not found, and the step then does not follow the snap
  // switch.
  if (followHeader)
    if (QORCommandHeader* header = QORCommandHeader::GetHeaderFromList(kSnapHeader, 1))
      _snapHeaderCookie = AddCallback(header, QORCommandHeader::CheckedEvt(), &QOR3DAppLawsWidget::OnSnapHeaderChecked);
}

QOR3DAppLawsWidget::~QOR3DAppLawsWidget() {
  _pControlLinkLaws = nullptr;
  _pSliderLawU = nullptr;
  _pSliderLawV = nullptr;
  // Still owned when the widget was never asked for its delayed destruction.
  for (QORNotification* n : {static_cast<QORNotification*>(_pLawsNotification),
                             static_cast<QORNotification*>(_pLawBeginNotification),
                             static_cast<QORNotification*>(_pLawEndNotification)})
    if (n) n->Release();
  _pLawsNotification = nullptr;
  _pLawBeginNotification = nullptr;
  _pLawEndNotification = nullptr;
  _spULawParm.Reset();
  _spVLawParm.Reset();
}

HRESULT QOR3DAppLawsWidget::CreateVidWidget(const QORCommand* father, const QORString& name,
                                            QOR3DAppLawsWidget*& widget) {
  widget = new (std::nothrow) QOR3DAppLawsWidget(father, name);
  return S_OK;
}

// Level 0 names this class's own resource file; higher levels go to the base class with one level
// taken off, so level 1 here is level 0 there.
QORString QOR3DAppLawsWidget::GetResourceFilename(int level) const {
  if (level > 0) return QORVidCtl::GetResourceFilename(level - 1);
  return QORString("QOR3DAppLawsWidget");
}

// Setting the current value again does nothing: no notification goes out, and the record of which
// law was edited last stays as it was.
void QOR3DAppLawsWidget::SetSliderLawUValue(const double& u) {
  // By value: u may refer to a value that the announcements change.
  if (u != _uValue) MoveSlider(0, u);
}

void QOR3DAppLawsWidget::SetSliderLawVValue(const double& v) {
  if (v != _vValue) MoveSlider(1, v);
}

// Law 0 is U and law 1 is V. When linked, the other law moves by the same difference instead of
// taking the same value: with U at 20 and V at 50, setting U to 30 moves V to 60.
void QOR3DAppLawsWidget::MoveSlider(int law, double value) {
  double* const values[2] = {&_uValue, &_vValue};
  int* const editedLast[2] = {&_uEditedLast, &_vEditedLast};
  static const char* const kProperties[2] = {"SliderLawUValue", "SliderLawVValue"};
  auto parm = [this](int l) { return l == 0 ? GetULawZulParm() : GetVLawZulParm(); };
  const int other = 1 - law;
  // Read before the assignment, since the linked law needs the difference.
  const double old = *values[law];
  *values[law] = value;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, kProperties[law]);
  // The field is read again because a handler of the announcement may have changed it in the
  // meantime.
  if (QORIZulParm_var p = parm(law)) p->Valuate(*values[law]);
  // Both the link and the react flag are needed; the controller turns the flag off while it
  // applies a U or V event.
  if (_linkState != 0 && _reactOnLinkState) {
    *values[other] = *values[other] + (value - old);
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, kProperties[other]);
    if (QORIZulParm_var p = parm(other)) p->Valuate(*values[other]);
  }
  *editedLast[law] = 1;
  *editedLast[other] = 0;
  // During a drag the begin and end come from HandleSliderEvents, so just the laws notification
  // goes out for each move.
  if (_reactOnLinkState) {
    if (!_dragging) DispatchLawBeginNotif();
    DispatchLawsNotif();
    if (!_dragging) DispatchLawEndNotif();
  }
}

// Written as a negated comparison so that NaN is refused along with zero and negative steps.
void QOR3DAppLawsWidget::SetStep(const double& step) {
  if (step == _step || !(step > 0.0)) return;
  _step = step;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Step");
  if (_reactOnLinkState) DispatchLawsNotif();
}

// Changing the link neither aligns the two values nor sends a laws notification itself; the link
// click handler does the sending.
void QOR3DAppLawsWidget::SetControlLinkLawsState(int state) {
  QOR_SYP_CHANGE_PROPERTY(this, _linkState, state, "ControlLinkLawsState");
}

void QOR3DAppLawsWidget::SetLawsWidgetMainTitle(const QORUnicodeString& title) {
  _lawsWidgetMainTitle = title;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "LawsWidgetMainTitle");
}

// Made on first use with the current U. The literals environment is initialised before the factory
// is asked for. Without a factory the result is null and the next call tries again, so callers
// test it.
QORIZulParm_var QOR3DAppLawsWidget::GetULawZulParm() {
  if (!_spULawParm) {
    QORZulGlobalFunctions::InitializeLiteralsEnvironment();
    if (QORZulVolatileFactory* factory = QORZulGlobalFunctions::GetVolatileFactory())
      _spULawParm = QORIZulParm_var::Adopt(factory->CreateReal(QORString("ZulULawValue"), _uValue));
  }
  return _spULawParm;
}

QORIZulParm_var QOR3DAppLawsWidget::GetVLawZulParm() {
  if (!_spVLawParm) {
    QORZulGlobalFunctions::InitializeLiteralsEnvironment();
    if (QORZulVolatileFactory* factory = QORZulGlobalFunctions::GetVolatileFactory())
      _spVLawParm = QORIZulParm_var::Adopt(factory->CreateReal(QORString("ZulVLawValue"), _vValue));
  }
  return _spVLawParm;
}

// Null is ignored, so the present parameter stays in place.
void QOR3DAppLawsWidget::SetULawZulParm(const QORIZulParm_var& parm) {
  if (!parm) return;
  _spULawParm = parm;
  int value = 0;
  if (SUCCEEDED(parm->GetIntegerValue(value))) _uValue = value;
}

void QOR3DAppLawsWidget::SetVLawZulParm(const QORIZulParm_var& parm) {
  if (!parm) return;
  _spVLawParm = parm;
  int value = 0;
  if (SUCCEEDED(parm->GetIntegerValue(value))) _vValue = value;
}

// The pointers found here are borrowed from the template and are null when a part is missing or of
// another type; the event handlers test them before acting.
void QOR3DAppLawsWidget::TemplateDataUpdated() {
  _pSliderLawU = QORSysDynamicCast<QORVidCtlSlider2>(RetrieveSypNamedObject(QORUnicodeString("SliderLawU")));
  _pSliderLawV = QORSysDynamicCast<QORVidCtlSlider2>(RetrieveSypNamedObject(QORUnicodeString("SliderLawV")));
  _pControlLinkLaws = RetrieveSypNamedObject(QORUnicodeString("ControlLinkLaws"));
  SetControlLinkLawsState(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::LawLinkFlag));
  SetSliderLawUValue(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::LawSliderUValue));
  SetSliderLawVValue(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::LawSliderVValue));
}

// The self reference keeps the widget alive until the end of this method, whatever its steps
// release. A second call finds the notifications and the cookie already cleared and goes straight
// to the base request.
void QOR3DAppLawsWidget::RequestDelayedDestruction() {
  QORSmartPtr<QOR3DAppLawsWidget> self(this);
  _pControlLinkLaws = nullptr;
  _pSliderLawU = nullptr;
  _pSliderLawV = nullptr;
  for (QORNotification** n : {reinterpret_cast<QORNotification**>(&_pLawsNotification),
                              reinterpret_cast<QORNotification**>(&_pLawBeginNotification),
                              reinterpret_cast<QORNotification**>(&_pLawEndNotification)})
    if (*n) {
      // Released at the end of the transaction, not now, because a dispatch may still be using the
      // object. Clearing the pointer stops later dispatches and keeps the destructor from
      // releasing it a second time.
      QORCleaner::DeleteOnTransactionEnd(*n);
      *n = nullptr;
    }
  if (_snapHeaderCookie != 0) {
    // The header is looked up again instead of being kept, as it may have gone since the
    // subscription; the cookie is cleared either way.
    if (QORCommandHeader* header = QORCommandHeader::GetHeaderFromList(kSnapHeader, 1))
      RemoveCallback(header, _snapHeaderCookie);
    _snapHeaderCookie = 0;
  }
  QORVidCtl::RequestDelayedDestruction();
}

// Settings hold whole numbers and the cast drops the fraction, so 33.333334 is stored as 33.
void QOR3DAppLawsWidget::StoreSetting(int id, double value) {
  QOR3DAppVNavSettings::WriteInt(static_cast<QOR3DAppVNavSettings::Id>(id), static_cast<int>(value));
  QOR3DAppVNavSettings::Save();
}

void QOR3DAppLawsWidget::HandleSliderEvents(QORBaseUnknown*, QORSYPEventArgs* args) {
  if (!args || !_pSliderLawU || !_pSliderLawV) return;
  // Listeners may release the widget during a dispatch, and fields are still used afterwards.
  QORSmartPtr<QOR3DAppLawsWidget> self(this);
  if (args->GetEvent() == QORVidCtlSlider2::DragStarted()) {
    // Set before the dispatch so that a value changed by a listener already counts as part of the
    // drag.
    _dragging = true;
    DispatchLawBeginNotif();
  } else if (args->GetEvent() == QORVidCtlSlider2::DragEnded()) {
    _dragging = false;
    DispatchLawEndNotif();
    // Saved once when the drag ends, with both values, because a linked drag moves both.
    if (_saveSettings) {
      QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::LawSliderUValue, static_cast<int>(_uValue));
      QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::LawSliderVValue, static_cast<int>(_vValue));
      QOR3DAppVNavSettings::Save();
    }
  }
}

// Copies the law edited last onto the other: with U at 70 edited last and V at 40, V becomes 70.
// If neither has been edited, nothing is copied, but the three notifications still go out.
void QOR3DAppLawsWidget::HandleSyncLawsClickEvent(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  if (!sender || !args || !_pControlLinkLaws) return;
  QORSmartPtr<QOR3DAppLawsWidget> self(this);
  if (_uEditedLast) {
    // The field is set directly because MoveSlider would apply the link: moving V from 40 to 70
    // would also push U from 70 to 100.
    _vValue = _uValue;
    if (_saveSettings) StoreSetting(QOR3DAppVNavSettings::LawSliderVValue, _uValue);
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "SliderLawVValue");
    if (QORIZulParm_var p = GetVLawZulParm()) p->Valuate(_vValue);
  } else if (_vEditedLast) {
    _uValue = _vValue;
    if (_saveSettings) StoreSetting(QOR3DAppVNavSettings::LawSliderUValue, _vValue);
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "SliderLawUValue");
    if (QORIZulParm_var p = GetULawZulParm()) p->Valuate(_uValue);
  }
  // A synchronisation is a single change, so it sends the full begin, laws and end sequence
  // itself.
  DispatchLawBeginNotif();
  DispatchLawsNotif();
  DispatchLawEndNotif();
}

// Does not alter the link; it sends the current values together with the link state as it stands.
void QOR3DAppLawsWidget::HandleLinkLawsClickEvent(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  if (sender && args && _pControlLinkLaws) DispatchLawsNotif();
}

void QOR3DAppLawsWidget::OnSnapHeaderChecked(QORCallbackEvent event, QORCallbackManager* publisher,
                                             QORNotification* notification, void* data, QORCallback cookie) {
  ManipulatorCallback(event, publisher, notification, data, cookie);
}

// Reads the state from the header itself, so the callback's arguments are not used and it can be
// called with any. State 3 brings in the snapping step and rounds the values through their
// setters; any other state restores a step of 1 and leaves U and V alone.
void QOR3DAppLawsWidget::ManipulatorCallback(const char*, void*, QORNotification*, void*, int) {
  QORCommandHeader* header = QORCommandHeader::GetHeaderFromList(kSnapHeader, 1);
  if (!header) return;
  // The setters below notify listeners, which may let the widget go between two of them.
  QORSmartPtr<QOR3DAppLawsWidget> self(this);
  if (header->GetCmdState() == 3) {
    SetStep(kSnapStep);
    SetSliderLawUValue(Snap(_uValue));
    SetSliderLawVValue(Snap(_vValue));
  } else {
    SetStep(1.0);
  }
}

void QOR3DAppLawsWidget::DispatchLawBeginNotif() {
  if (_pLawBeginNotification) DispatchCallbacks(this, _pLawBeginNotification);
}

void QOR3DAppLawsWidget::DispatchLawEndNotif() {
  if (_pLawEndNotification) DispatchCallbacks(this, _pLawEndNotification);
}

// Refills the shared notification before each dispatch, so a listener that needs the values later
// has to copy them.
void QOR3DAppLawsWidget::DispatchLawsNotif() {
  if (!_pLawsNotification) return;
  _pLawsNotification->SetULawValue(_uValue);
  _pLawsNotification->SetVLawValue(_vValue);
  _pLawsNotification->SetStepValue(_step);
  _pLawsNotification->SetUVLinkValue(_linkState);
  DispatchCallbacks(this, _pLawsNotification);
}

namespace {
// Detach passes the getter's reference on to the property's reader, so no AddRef is needed. A null
// parameter gives null.
QORBaseUnknown* GetUParm(QORBaseUnknown* object) {
  QOR3DAppLawsWidget* w = QORSYPCastTarget<QOR3DAppLawsWidget>(object, __FILE__, __LINE__);
  return w ? w->GetULawZulParm().Detach() : nullptr;
}
QORBaseUnknown* GetVParm(QORBaseUnknown* object) {
  QOR3DAppLawsWidget* w = QORSYPCastTarget<QOR3DAppLawsWidget>(object, __FILE__, __LINE__);
  return w ? w->GetVLawZulParm().Detach() : nullptr;
}
// An object of another type is refused with E_FAIL. A null value is accepted and returns S_OK, but
// the setter ignores it, so the parameter cannot be cleared this way.
HRESULT SetParm(QORBaseUnknown* object, QORBaseUnknown* value, void (QOR3DAppLawsWidget::*setter)(const QORIZulParm_var&)) {
  QOR3DAppLawsWidget* w = QORSYPCastTarget<QOR3DAppLawsWidget>(object, __FILE__, __LINE__);
  if (!w) return E_FAIL;
  QORIZulParm* parm = QORSysDynamicCast<QORIZulParm>(value);
  if (value && !parm) return E_FAIL;
  (w->*setter)(QORIZulParm_var(parm));
  return S_OK;
}
HRESULT SetUParm(QORBaseUnknown* object, QORBaseUnknown* value) {
  return SetParm(object, value, &QOR3DAppLawsWidget::SetULawZulParm);
}
HRESULT SetVParm(QORBaseUnknown* object, QORBaseUnknown* value) {
  return SetParm(object, value, &QOR3DAppLawsWidget::SetVLawZulParm);
}
}  // namespace

// The two parameter rows name their own accessors, since those convert between QORBaseUnknown and
// QORIZulParm and check the type.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppLawsWidget)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QOR3DAppLawsWidget, ControlLinkLawsState)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QOR3DAppLawsWidget, LawsWidgetMainTitle)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QOR3DAppLawsWidget, SliderLawUValue, double)
  QOR_SYP_PROPERTY(QOR3DAppLawsWidget, SliderLawVValue, double)
  QOR_SYP_PROPERTY(QOR3DAppLawsWidget, Step, double)
  QOR_SYP_ROW("ULawZulParm", "QORIZulParm", "", 1, &GetUParm, &SetUParm)
  QOR_SYP_ROW("VLawZulParm", "QORIZulParm", "", 1, &GetVParm, &SetVParm)
QOR_SYP_PROPERTIES_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppLawsWidget, HandleLinkLawsClickEvent, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppLawsWidget, HandleSyncLawsClickEvent, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppLawsWidget, HandleSliderEvents, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppLawsWidget), "QORVidCtl")

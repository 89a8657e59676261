// The navigation-bar widget's view state: icon choosers, the states the command pushes, the
// zoom-to-scale field, and the knowledge parameters of the step and mouse-warp fields.
#include "QOR3DAppCameraListSubWidget.h"
#include "QOR3DAppScaleValidator.h"
#include "QOR3DAppVNavBarWidget.h"
#include "QOR3DAppVNavBarWidgetUtils.h"
#include "QOR3DAppVNavSettings.h"
#include "QOR3DViewpoint.h"
#include "QORBoxingOf.h"
#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORIParmAsStored.h"
#include "QORISYPIntrospectable.h"
#include "QORIZulMagnitude.h"
#include "QORIZulManipulator.h"
#include "QORIZulUnit.h"
#include "QORMathConstants.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSysSettingRepository.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlLineEditor.h"
#include "QORViewer.h"
#include "QORVizViewer.h"
#include "QORZulGlobalFunctions.h"
#include "QORZulValue.h"
#include "QORZulVolatileFactory.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {
// Joins a fixed prefix, the scheme and the state into an icon name: light with "StretchEqual"
// gives "I_VYMLUXVNavBarLightSchemeStretchEqual". The state text is part of that name, so changing
// it in a caller changes which icon is asked for.
QORUnicodeString SchemeIcon(bool light, const char* state) {
  return QORUnicodeString(std::string("I_VYMLUXVNavBar") + (light ? "LightScheme" : "DarkScheme") + state);
}

// "%g" of a ratio truncated to two decimals; false when its hundredfold leaves the int range.
bool TwoDecimalText(double x, QORUnicodeString& text) {
  // The value is cut, not rounded: 0.126 becomes 12.6, then 12 hundredths, and prints as "0.12".
  const double hundred = std::floor(x * 100.0);
  // Written as a negated "inside the range" so that NaN, which fails both comparisons, is refused
  // together with the infinities. The test must come before the cast to int, which is undefined
  // for a double outside the int range. On refusal the caller's text is left as it was.
  if (!(hundred >= static_cast<double>(std::numeric_limits<int>::min()) &&
        hundred <= static_cast<double>(std::numeric_limits<int>::max())))
    return false;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<int>(hundred) / 100.0);
  text = QORUnicodeString(buffer);
  return true;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Icon choosers

void QOR3DAppVNavBarWidget::UpdateMirrorIcon(bool light, QOR3DAppMirrorType type) {
  // A type outside 0 to 2 keeps the icon already shown. SetMirrorType filters such values
  // beforehand, but TemplateDataUpdated passes the stored member straight in.
  switch (static_cast<int>(type)) {
    case 0: SetMirrorIcon(SchemeIcon(light, "MirrorTypeOriginal")); break;
    case 1: SetMirrorIcon(SchemeIcon(light, "MirrorTypeMirror")); break;
    case 2: SetMirrorIcon(SchemeIcon(light, "MirrorTypeBoth")); break;
    default: break;
  }
}

void QOR3DAppVNavBarWidget::UpdatePerspectiveIcon(bool light, bool parallel) {
  SetPerspectiveIcon(SchemeIcon(light, parallel ? "ParallelPerspective" : "CentralPerspective"));
}

void QOR3DAppVNavBarWidget::UpdateStretchViewIcon(bool light, bool different) {
  SetStretchViewIcon(SchemeIcon(light, different ? "StretchDifferent" : "StretchEqual"));
}

void QOR3DAppVNavBarWidget::UpdateZDepthBufferIcon(bool light, bool on) {
  SetZDepthBufferIcon(SchemeIcon(light, on ? "ZDepthBufferOn" : "ZDepthBufferOff"));
}

// The icon's digit falls by one for each power of ten: 5 gives 4, 250 gives 2, and 10000, the top
// of the range set on the parameter, passes every branch and keeps 0. NaN also keeps 0, since it
// satisfies none of the comparisons.
void QOR3DAppVNavBarWidget::UpdateMouseWarpIcon(bool light, double w) {
  int n = 0;
  if (w < 10.0)
    n = 4;
  else if (w >= 10.0 && w < 100.0)
    n = 3;
  else if (w >= 100.0 && w < 1000.0)
    n = 2;
  else if (w >= 1000.0 && w < 10000.0)
    n = 1;
  std::string name = "I_QOR3DAPPMouseWarp" + std::to_string(n);
  // Only the light scheme adds a suffix here; the dark icon has the bare name, unlike the names
  // built by SchemeIcon, which spell out both schemes.
  if (light) name += "_Light";
  SetMouseWarpIcon(QORUnicodeString(name));
}

void QOR3DAppVNavBarWidget::UpdateShadeIcon(const QORString& modeName) {
  static const char* const kModes[][2] = {
      {"ShadeDefault", "I_KUV_Shading_NavBar"},           {"ShadeMaterial", "I_KUV_UserDefinedShade_NavBar"},
      {"MaterialGlossy", "I_KUV_Glossy_NavBar"},          {"MaterialChroma", "I_KUV_Chroma_NavBar"},
      {"MaterialSatinated", "I_KUV_Satinated_NavBar"},    {"MaterialPlaster", "I_KUV_Plaster_NavBar"},
      {"MaterialInterior", "I_KUV_Interior_NavBar"},      {"MaterialExterior", "I_KUV_Exterior_NavBar"},
      {"MaterialClay", "I_KUV_MaterialClay_NavBar"},      {"HighlightAnalysis", "I_KUV_DispalyModesHighlight_NavBar"},
  };
  // The mode name has to match a table entry in full. A name that is not in the table leaves the
  // current shade icon in place.
  for (const auto& mode : kModes)
    if (modeName.Compare(QORString(mode[0])) == 0) {
      SetShadeIcon(mode[1]);
      return;
    }
}

// ---------------------------------------------------------------------------------------------
// View state pushed by the command

void QOR3DAppVNavBarWidget::SetMirrorType(QOR3DAppMirrorType type) {
  // As unsigned, a negative value becomes a very large one, so this single comparison refuses both
  // ends and _mirrorType is not overwritten with an unknown type.
  if (static_cast<unsigned>(type) > 2) return;
  _mirrorType = type;
  UpdateMirrorIcon(_backgroundIsLight, type);
}

// Mode 0 is the parallel projection and mode 1 the central one; any other value changes neither
// the stored mode nor the icon.
void QOR3DAppVNavBarWidget::SetPerspectiveMode(int mode) {
  if (static_cast<unsigned>(mode) > 1) return;
  _projectionMode = mode;
  UpdatePerspectiveIcon(_backgroundIsLight, mode == 0);
}

// The icon follows every call, while the action state moves only when it disagrees with the view.
// States 1 and 3 go to 2 when the view is stretched, and 2 and 4 go to 1 when it is not, so
// repeating a call changes nothing: 3 becomes 2, and a second stretched call leaves 2.
void QOR3DAppVNavBarWidget::SetStretchedView(bool stretched) {
  UpdateStretchViewIcon(_backgroundIsLight, stretched);
  if (stretched && (_StretchViewActionState == 1 || _StretchViewActionState == 3))
    _StretchViewActionState = 2;
  else if (!stretched && (_StretchViewActionState == 2 || _StretchViewActionState == 4))
    _StretchViewActionState = 1;
}

void QOR3DAppVNavBarWidget::SetZDepthBufferStatus(bool on) {
  _zDepthBufferStatus = on;
  UpdateZDepthBufferIcon(_backgroundIsLight, on);
}

void QOR3DAppVNavBarWidget::ToggleZDepthBufferStatus() {
  _zDepthBufferStatus = !_zDepthBufferStatus;
  UpdateZDepthBufferIcon(_backgroundIsLight, _zDepthBufferStatus);
}

// With the flag unset the index counts from row 7 of the same list: index 2 selects row 2 with the
// flag and row 9 without it. UpdateSelectedCamera uses the same offset, so the two must change
// together.
void QOR3DAppVNavBarWidget::SetCurrentCamera(int index, bool flag) {
  if (QOR3DAppCameraListSubWidget* list = CameraListWidget()) list->SelectRow(flag ? index : index + 7, true);
}

// Hands the row to the list as a pending selection, where SetCurrentCamera selects it directly.
void QOR3DAppVNavBarWidget::UpdateSelectedCamera(const int& index, bool flag) {
  if (QOR3DAppCameraListSubWidget* list = CameraListWidget()) list->SetPendingSelection(flag ? index : index + 7);
}

// ---------------------------------------------------------------------------------------------
// Zoom-to-scale

double QOR3DAppVNavBarWidget::ComputeZoomToScaleRatio() {
  // The ratio is 1 / (|matrix scaling * focus distance| * scale factor * millimetres per support
  // unit). With a scaling of 1, a distance of 200, a factor of 0.5 and 1 mm per unit, that is 1 /
  // 100 = 0.01. Whenever it cannot be computed the result is 1.0, so callers cannot tell that case
  // from a true one-to-one view.
  QORViewer* viewer = _viewer.Peek();
  QOR3DViewpoint* viewpoint = _viewpoint.Peek();
  if (!viewer || !viewer->GetVizViewer() || !viewpoint) return 1.0;
  const QORSupport& support = viewer->GetSupport();
  const float mm = support.GetMMInSupportUnit();
  const float ratioWH = support.GetRatioWH();
  float w = 0.0f, h = 0.0f;
  viewer->GetGraphicSize(w, h);
  const float f = viewpoint->GetScaleFactor(w, h, mm, ratioWH);
  const double s = viewpoint->GetMatrixScaling();
  const double d = viewpoint->GetFocusDistance();
  const double p = s * d;
  if (p == 0.0) return 1.0;
  const double denominator = std::fabs(p) * f * mm;
  // A viewpoint whose scale factor is zero shows nothing to measure.
  if (denominator == 0.0 || !std::isfinite(denominator)) return 1.0;
  return 1.0 / denominator;
}

HRESULT QOR3DAppVNavBarWidget::ParseZoomToScaleText(const QORUnicodeString& text, double& ratio,
                                                    unsigned char& colonForm) const {
  // One reading for the field's validator and the bar, so that the field accepts only what the
  // bar sends.
  return QOR3DAppScaleValidator::ParseRatio(text, ratio, colonForm);
}

void QOR3DAppVNavBarWidget::UpdateZoomToScaleText() {
  const double r = ComputeZoomToScaleRatio();
  // Skips the refresh when the ratio moved by no more than a millionth of the last one, so that
  // rounding noise does not rewrite the field. The comparison is negated so that a quotient that
  // is NaN also counts as unchanged.
  if (r == _lastDisplayedRatio || !(std::fabs(1.0 - r / _lastDisplayedRatio) > 1e-6)) return;
  // The ratio as "%g" gives it, six significant digits, read back as printed: that text may take
  // the exponent form, which an entry may not, so it is not read as an entry.
  char buffer[64];
  // Rounding to six digits first protects the cut in TwoDecimalText: 0.0999999999 prints as "0.1"
  // and shows as 0.1, whereas cutting it directly would show 0.09.
  std::snprintf(buffer, sizeof buffer, "%g", r);
  const double shown = std::strtod(buffer, nullptr);
  QORUnicodeString text;
  if (std::isfinite(shown) && shown > 0.0 && TwoDecimalText(shown, text)) SetZoomToScaleLineEditorText(text);
  // Puts back the template's colour in place of the one UpdateZoomToScaleOnUserInput sets. The
  // colour and the remembered ratio are updated even when no text could be formed and the old text
  // stays.
  SetZoomToScaleLineEditorColor(_savedLineEditorColor);
  _lastDisplayedRatio = r;
}

// Shows an entry in the field, marked by its own background colour. The colour is set before the
// text is parsed, so it also applies to an entry that turns out not to be readable.
void QOR3DAppVNavBarWidget::UpdateZoomToScaleOnUserInput(double, QORUnicodeString text) {
  SetZoomToScaleLineEditorColor(QORVidColor(QORVidRGB(50, 140, 60), 125, 1.0f, 0, 0));
  double ratio = 0.0;
  unsigned char colon = 0;
  if (FAILED(ParseZoomToScaleText(text, ratio, colon))) return;
  // A ratio equal to the validated one leaves the field's text alone. Otherwise an entry in colon
  // form is shown as typed, and a plain number is cut to two decimals.
  if (ratio != _validatedRatio) {
    if (colon) {
      SetZoomToScaleLineEditorText(text);
    } else {
      QORUnicodeString formatted;
      if (TwoDecimalText(ratio, formatted)) SetZoomToScaleLineEditorText(formatted);
    }
  }
  // Remembers the view's own ratio, not the typed one. The next UpdateZoomToScaleText then sees no
  // change and keeps the entry and its colour until the view really moves.
  _lastDisplayedRatio = ComputeZoomToScaleRatio();
}

// Text and ratio are stored as a pair; UpdateZoomToScaleOnUserInput compares later entries with
// this ratio.
void QOR3DAppVNavBarWidget::SetValidatedZoomToScale(const QORUnicodeString& text, const double& ratio) {
  _validatedText = text;
  _validatedRatio = ratio;
}

// Listens to viewpoint modifications only for the length of a change; EndViewpointChangeCB ends
// the subscription. A non-zero cookie is the mark that one is active.
void QOR3DAppVNavBarWidget::BeginViewpointChangeCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                                   QORCallback) {
  // A single cookie: a second begin keeps the subscription it finds.
  QOR3DViewpoint* viewpoint = _viewpoint.Peek();
  if (!viewpoint || _viewpointModifiedCookie) return;
  _viewpointModifiedCookie =
      AddCallback(viewpoint, QORViewpoint::VIEWPOINT_MODIFIED(), &QOR3DAppVNavBarWidget::ViewpointModifiedCB);
}

void QOR3DAppVNavBarWidget::ViewpointModifiedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                                QORCallback) {
  // _editing is up while the editing-finished event is raised, so a view change made by a handler
  // does not overwrite the entry in the field.
  QOR3DViewpoint* viewpoint = _viewpoint.Peek();
  if (_editing || !viewpoint || !_viewpointModifiedCookie) return;
  const double d = viewpoint->GetFocusDistance();
  // An unchanged focus distance, as in a pure rotation, needs no new text, and bit 0 of the lock
  // flag holds the text still. The distance is recorded only past this test, so one that changed
  // under the lock still counts as new at the first modification after unlocking.
  if (d == _lastFocusDistance || (_ZoomToScaleLockedFlag & 1)) return;
  _lastFocusDistance = d;
  UpdateZoomToScaleText();
}

void QOR3DAppVNavBarWidget::EndViewpointChangeCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                                 QORCallback) {
  // The cookie is cleared along with the subscription; left set, it would make the next
  // BeginViewpointChangeCB return without subscribing.
  if (_viewpointModifiedCookie) {
    RemoveCallback(_viewpointModifiedCookie);
    _viewpointModifiedCookie = 0;
  }
  // Refreshes without looking at the focus distance. The ratio also depends on the matrix scaling
  // and the scale factor, whose changes ViewpointModifiedCB does not watch for.
  UpdateZoomToScaleText();
}

void QOR3DAppVNavBarWidget::ZoomToScaleLineEditorEditingFinished(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  if (!sender || !args || NameOf(sender) != "ZoomToScaleLineEditor") return;
  // Must enclose the whole raise, since ViewpointModifiedCB tests this flag to stay out of the
  // field meanwhile.
  _editing = true;
  Raise(ZoomToScaleLineEditorEditingFinishedEvt());
  _editing = false;
}

void QOR3DAppVNavBarWidget::ZoomToScaleLockButtonClicked(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  if (!sender || !args || NameOf(sender) != "ZoomToScaleLockButton") return;
  // Bit 0 is the lock and is flipped; bit 1 is set for a dark background and rebuilt on each
  // click. On a dark background 2 becomes 2 | 1 = 3, and the next click gives 2 | 0 = 2.
  SetZoomToScaleLockedFlag((_backgroundIsLight ? 0 : 2) | ((_ZoomToScaleLockedFlag + 1) % 2));
  Raise(ZoomToScaleLockButtonClickedEvt());
}

// ---------------------------------------------------------------------------------------------
// Template data, knowledge parameters and settings

void QOR3DAppVNavBarWidget::SetRangeAndStep(const QORIZulParm_var& parm, double lower, int lowerFlag, double upper,
                                            int upperFlag, double step) {
  // A parameter that is null or gives no manipulator is passed over without a report.
  if (!parm) return;
  if (QORIZulManipulator* manipulator = parm->GetManipulator(true)) {
    manipulator->SetRange(lower, lowerFlag, upper, upperFlag);
    manipulator->SetStep(step);
  }
}

// The widget pointer is assigned before the other tests, so it becomes null when the template has
// no such child, and is kept even when there is no parameter to bind. OnParmChange recognises the
// sender by comparing it with these pointers.
void QOR3DAppVNavBarWidget::BindParm(const QORIZulParm_var& parm, const char* widgetName, QORVidCtl*& widget) {
  widget = Child<QORVidCtl>(widgetName);
  if (!widget || !parm) return;
  QORISYPIntrospectable_var introspectable(widget);
  if (!introspectable) return;
  introspectable->SetProperty("Parm", parm.Get());
}

// Runs for each template, so it looks up the children again and creates the parameters anew. The
// parameters must exist before the stored settings are applied to them. On the first run the
// settings subscription comes last, so the values written back by OnParmChange on the way do not
// call SettingsChangedCB.
void QOR3DAppVNavBarWidget::TemplateDataUpdated() {
  ShowCameraListInItsPanel();
  UpdateMirrorIcon(_backgroundIsLight, _mirrorType);
  SetStretchViewIcon(_backgroundIsLight ? "I_VYMLUXVNavBarLightSchemeStretchEqual"
                                        : "I_VYMLUXVNavBarDarkSchemeStretchEqual");

  // Being static, the environment is read once, at the first template update; setting the variable
  // later has no effect in the same process.
  static const bool controlPointSnap = QORIsEnvSet("KUV_SNAP_CONTROL_POINT");
  if (!controlPointSnap)
    if (QORVidCtlButton* button = Child<QORVidCtlButton>("ControlPointSnap")) button->SetVisibleFlag(0);

  if (QORVidCtlLineEditor* editor = QOR3DAppZoomToScaleEditor(this)) {
      QORSmartPtr<QOR3DAppScaleValidator> validator(new (std::nothrow) QOR3DAppScaleValidator());
      if (validator) {
        validator->Release();  // the smart pointer holds the creation's reference from here
        editor->SetValidator(validator.Get());
      }
      // The field's normal colour, which UpdateZoomToScaleText restores after an entry. It has to
      // be read while the field still shows the template's own colour.
      _savedLineEditorColor = editor->GetBackgroundColor();
    }

  if (QORZulVolatileFactory* factory = QORZulGlobalFunctions::GetVolatileFactory()) {
    // A length reads back in its display unit: it is made from its value in that unit.
    double translation = 0.05;
    // Without a magnitude or a display unit the plain 0.05 is used as the stored value.
    if (QORIZulMagnitude* length = QORIZulMagnitude::Get("LENGTH"))
      if (QORIZulUnit* unit = length->GetDisplayUnit()) translation = unit->ConvertToStorage(0.05);
    _translationParm = factory->CreateLength("TranslationParm", translation);
    // Gives back the creation's reference, as for the validator above; the member keeps its own.
    if (_translationParm) _translationParm->Release();
    // Angles are stored in radians: 45 degrees is created as about 0.785.
    _rotationParm = factory->CreateAngle("RotationIncrementParm", 45.0 * QORDegreeToRadian);
    if (_rotationParm) _rotationParm->Release();
    if (_translationParm) {
      SetRangeAndStep(_translationParm, 0.001, 1, 10.0, 0, 1.0);
      BindParm(_translationParm, "LinearParmWidget", _linearParmWidget);
    }
    if (_rotationParm) {
      SetRangeAndStep(_rotationParm, 0.0, 1, 360.0, 1, 1.0);
      BindParm(_rotationParm, "AngularParmWidget", _angularParmWidget);
    }
    _mouseWarpParm = factory->CreateReal(
        "MouseWarpParm", QOR3DAppSettingInRange(QOR3DAppVNavSettings::MouseWarp,
                                                QOR3DAppVNavSettings::ReadDouble(QOR3DAppVNavSettings::MouseWarp)));
    if (_mouseWarpParm) _mouseWarpParm->Release();
  }
  // Stands outside the factory's block, so a parameter kept from an earlier template is bound to
  // the new template's widget even when no factory is available.
  if (_mouseWarpParm) {
    SetRangeAndStep(_mouseWarpParm, 1.0, 1, 10000.0, 1, 2.0);
    BindParm(_mouseWarpParm, "MouseWarpParmWidget", _mouseWarpParmWidget);
  }

  SyncWireframeStatesFromHeaders();
  SyncShadeStatesFromHeaders();
  SyncVisibilityIconsFromHeaders();

  const double t = QOR3DAppSettingInRange(QOR3DAppVNavSettings::StepTranslationValue,
                                          QOR3DAppVNavSettings::ReadDouble(QOR3DAppVNavSettings::StepTranslationValue));
  // An unbound widget reads as -1, which differs from a non-negative step, so the parameter still
  // receives the stored value.
  if (t != GetParmWidgetValue(_linearParmWidget)) {
    SetParmValue(_translationParm, t);
    OnParmChange(_linearParmWidget, nullptr);
  }
  const double r = QOR3DAppSettingInRange(QOR3DAppVNavSettings::StepRotationValue,
                                          QOR3DAppVNavSettings::ReadDouble(QOR3DAppVNavSettings::StepRotationValue));
  // The widget's value is in radians and the setting in degrees, hence the conversion before
  // comparing.
  if (r != GetParmWidgetValue(_angularParmWidget) * QORRadianToDegree) {
    SetParmValue(_rotationParm, r);
    OnParmChange(_angularParmWidget, nullptr);
  }

  // Lowered while the four snap values, which come from the settings themselves, go through their
  // setters; it must be raised again after the last one.
  _snapSettingsWrite = false;
  SetInstances(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::SnapInstances));
  // Only a stored 1 switches the option on; any other value, -1 included, counts as off. The same
  // holds for the two options below.
  SetRelevantPointsEnabled(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::SnapRelevantPoints) == 1 ? 1 : 0);
  SetIntersectionEnabled(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::SnapIntersection) == 1 ? 1 : 0);
  SetViewIntersectionEnabled(QOR3DAppVNavSettings::ReadInt(QOR3DAppVNavSettings::SnapViewIntersection) == 1 ? 1 : 0);
  _snapSettingsWrite = true;

  UpdateMouseWarpIcon(_backgroundIsLight, GetMouseWarp());

  // One subscription: a later template update keeps the one it finds.
  if (!_settingsCookie)
    if (QORSysSettingRepository* repository = QOR3DAppVNavSettings::GetRepository())
      _settingsCookie = AddCallback(repository, QORSysSettingRepository::QORSysSettingRepository_Updated,
                                    &QOR3DAppVNavBarWidget::SettingsChangedCB);
}

// Takes lengths in their display unit and angles in degrees, and converts them to stored values.
// Reading back through RetrieveValueFromParm gives an angle in radians, so callers that compare
// angles have to convert.
HRESULT QOR3DAppVNavBarWidget::SetParmValue(const QORIZulParm_var& parm, double value) {
  if (!parm) return E_FAIL;
  QORSmartPtr<QORIParmAsStored> stored;
  {
    QORIParmAsStored* raw = nullptr;
    if (FAILED(parm->QueryInterface(QORIParmAsStored::GetIID(), reinterpret_cast<void**>(&raw))) || !raw)
      return E_FAIL;
    // The smart pointer takes its reference before the one from QueryInterface is released; the
    // other order could let the object go in between.
    stored = raw;
    raw->Release();
  }
  QORIZulMagnitude* magnitude = stored->GetMagnitude();
  QORIZulUnit* unit = magnitude ? magnitude->GetDisplayUnit() : nullptr;
  // An angle is given in degrees (the settings' unit), whatever unit the magnitude shows.
  if (parm->GetTypeName() == "ANGLE") return stored->SetStoredValue(value * QORDegreeToRadian);
  return stored->SetStoredValue(unit ? unit->ConvertToStorage(value) : value);
}

namespace {
// The parameter's value: an angle in radians, a length in its display unit, a real as it is.
HRESULT RetrieveValueFromParm(const QORIZulParm_var& parm, double& value) {
  // A null parameter fails before the output is touched; past this point a failure leaves it at 0.
  if (!parm) return E_FAIL;
  value = 0.0;
  const QORString& type = parm->GetTypeName();
  QORIZulMagnitude* magnitude = parm->GetMagnitude();
  QORIZulUnit* unit = magnitude ? magnitude->GetDisplayUnit() : nullptr;
  QORSmartPtr<QORZulValue> instance(parm->GetValueInstance());
  if (instance) instance->Release();
  // The value instance takes precedence, and the parameter's own stored value serves when there is
  // none.
  const double stored = instance ? instance->GetMagnitudeValue() : parm->GetStoredValue();
  if (type == "ANGLE") {
    value = stored;
  } else if (type == "LENGTH") {
    value = unit ? unit->ConvertFromStorage(stored) : stored;
  } else if (type == "DIMENSIONLESS" || type == "Real") {
    value = instance ? instance->GetRealValue() : stored;
  } else {
    std::string message = "QOR3DAppRobotDefineWidget::RetrieveValueFromParm: Parm type " + type.str() + " not supported!";
    QORSysLogAbend(message.c_str(), __FILE__, __LINE__);
    return E_FAIL;
  }
  return S_OK;
}
}  // namespace

// Reads the parameter bound to the widget's "Parm" property, an angle thus in radians. Every
// failure gives -1.0, which callers compare like a value: it differs from any non-negative one and
// so leads to an update.
double QOR3DAppVNavBarWidget::GetParmWidgetValue(QORVidCtl* parmWidget) {
  if (!parmWidget) return -1.0;
  QORISYPIntrospectable_var introspectable(parmWidget);
  if (!introspectable) return -1.0;
  QORBaseUnknown* boxed = nullptr;
  if (FAILED(introspectable->GetProperty("Parm", boxed)) || !boxed) return -1.0;
  QORIZulParm_var parm(QORSysDynamicCast<QORIZulParm>(boxed));
  // Released only after the parameter variable has been built from it, and before any return, so
  // the reference from GetProperty is given back also when the cast fails.
  boxed->Release();
  double value = 0.0;
  if (FAILED(RetrieveValueFromParm(parm, value))) return -1.0;
  return value;
}

// Reads the parameter itself, not the widget, so it works when the template has no mouse-warp
// field. Without a parameter it gives 0.0, for which UpdateMouseWarpIcon picks icon 4.
double QOR3DAppVNavBarWidget::GetMouseWarp() const {
  if (!_mouseWarpParm) return 0.0;
  QORSmartPtr<QORZulValue> instance(_mouseWarpParm->GetValueInstance());
  if (instance) instance->Release();
  return instance ? instance->GetRealValue() : _mouseWarpParm->GetStoredValue();
}

double QOR3DAppVNavBarWidget::GetTranslationIncrement() const {
  if (!_translationParm) return 0.0;
  double value = 0.0;
  return SUCCEEDED(RetrieveValueFromParm(_translationParm, value)) ? value : 0.0;
}

// This is the stored value, in radians, while SetRotationIncrement takes degrees.
double QOR3DAppVNavBarWidget::GetRotationIncrement() const {
  if (!_rotationParm) return 0.0;
  return _rotationParm->GetStoredValue();
}

// The value is brought into range first, so an entry beyond a bound compares equal once the bound
// is set and is not saved again. The notification goes out last, when the parameter, the icon and
// the saved setting already agree.
void QOR3DAppVNavBarWidget::SetMouseWarp(const double& v) {
  const double clamped = QOR3DAppSettingInRange(QOR3DAppVNavSettings::MouseWarp, v);
  if (GetParmWidgetValue(_mouseWarpParmWidget) == clamped) return;
  SetParmValue(_mouseWarpParm, clamped);
  UpdateMouseWarpIcon(_backgroundIsLight, clamped);
  QOR3DAppVNavSettings::WriteDouble(QOR3DAppVNavSettings::MouseWarp, clamped);
  QOR3DAppVNavSettings::Save();
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "MouseWarp");
}

// Sets the parameter, then leaves the saving and the notification to OnParmChange, which reads the
// value back from the widget. The parameter must therefore be set first.
void QOR3DAppVNavBarWidget::SetTranslationIncrement(double v) {
  if (GetParmWidgetValue(_linearParmWidget) == v) return;
  SetParmValue(_translationParm, v);
  OnParmChange(_linearParmWidget, nullptr);
}

// Takes degrees, as the settings hold them, and compares in degrees with the widget's value in
// radians.
void QOR3DAppVNavBarWidget::SetRotationIncrement(double v) {
  if (GetParmWidgetValue(_angularParmWidget) * QORRadianToDegree == v) return;
  SetParmValue(_rotationParm, v);
  OnParmChange(_angularParmWidget, nullptr);
}

// The common end of a change made in a field or by a setter: it saves the new value, then
// notifies. The arguments are not used, which is why the setters pass null for them.
void QOR3DAppVNavBarWidget::OnParmChange(QORBaseUnknown* sender, QORSYPEventArgs*) {
  QORVidCtl* widget = QORSysDynamicCast<QORVidCtl>(sender);
  if (!widget) return;
  const double value = GetParmWidgetValue(widget);
  // The parameter widgets are known by the role they were bound to; another widget by its name.
  const QORString name = widget == _mouseWarpParmWidget ? QORString("MouseWarp")
                         : widget == _linearParmWidget  ? QORString("Linear")
                         : widget == _angularParmWidget ? QORString("Angular")
                                                        : widget->GetName();
  if (name == "MouseWarp") {
    UpdateMouseWarpIcon(_backgroundIsLight, GetMouseWarp());
    QOR3DAppVNavSettings::WriteDouble(QOR3DAppVNavSettings::MouseWarp, value);
    QOR3DAppVNavSettings::Save();
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "MouseWarp");
  } else if (name == "Linear") {
    QOR3DAppVNavSettings::WriteDouble(QOR3DAppVNavSettings::StepTranslationValue, value);
    QOR3DAppVNavSettings::Save();
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "TranslationIncrement");
  } else if (name == "Angular") {
    // The setting is kept in degrees: a widget value of about 0.785 is written as 45. The
    // translation above is written in its display unit without conversion.
    QOR3DAppVNavSettings::WriteDouble(QOR3DAppVNavSettings::StepRotationValue, value * QORRadianToDegree);
    QOR3DAppVNavSettings::Save();
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "RotationIncrement");
  }
}

// Brings changed settings into the parameters. Saving from OnParmChange or SetMouseWarp may lead
// back here, and the comparisons with the current values are what end that round.
void QOR3DAppVNavBarWidget::SettingsChangedCB(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                              QORCallback) {
  const double m = QOR3DAppSettingInRange(QOR3DAppVNavSettings::MouseWarp,
                                          QOR3DAppVNavSettings::ReadDouble(QOR3DAppVNavSettings::MouseWarp));
  const double t = QOR3DAppSettingInRange(QOR3DAppVNavSettings::StepTranslationValue,
                                          QOR3DAppVNavSettings::ReadDouble(QOR3DAppVNavSettings::StepTranslationValue));
  // A match with either reading is enough to take the step as already applied.
  if (t != GetTranslationIncrement() && t != GetParmWidgetValue(_linearParmWidget)) {
    SetParmValue(_translationParm, t);
    OnParmChange(_linearParmWidget, nullptr);
  }
  const double r = QOR3DAppSettingInRange(QOR3DAppVNavSettings::StepRotationValue,
                                          QOR3DAppVNavSettings::ReadDouble(QOR3DAppVNavSettings::StepRotationValue));
  if (r != GetRotationIncrement() && r != GetParmWidgetValue(_angularParmWidget) * QORRadianToDegree) {
    SetParmValue(_rotationParm, r);
    OnParmChange(_angularParmWidget, nullptr);
  }
  if (m != GetMouseWarp()) SetMouseWarp(m);
}

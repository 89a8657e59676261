// Small helpers shared by the navigation-bar widget's sources: header states, named template children and settings values.
#pragma once

#include "QOR3DAppVNavBarWidget.h"
#include "QOR3DAppVNavSettings.h"
#include "QORCommandHeader.h"
#include "QORVidCtlLineEditor.h"

#include <algorithm>
#include <cmath>

// A header is checked when it exists and its state is 3; a missing one is unchecked.
inline bool QOR3DAppIsHeaderChecked(const char* name) {
  QORCommandHeader* header = QORCommandHeader::GetHeaderFromList(name, 1);
  return header && header->GetCmdState() == 3;
}

template <class T>
T* QOR3DAppVNavBarWidget::Child(const char* name) const {
  return QORSysDynamicCast<T>(TryRetrieveSypNamedObject(name));
}

// The line editor of the zoom-to-scale field: the field's "InternalLineEditor", or the field
// itself when the template makes the field a line editor; null when neither exists.
inline QORVidCtlLineEditor* QOR3DAppZoomToScaleEditor(const QOR3DAppVNavBarWidget* widget) {
  QORVidCtl* field = QORSysDynamicCast<QORVidCtl>(widget->TryRetrieveSypNamedObject("ZoomToScaleLineEditor"));
  if (!field) return nullptr;
  if (QORVidCtlLineEditor* inner = QORSysDynamicCast<QORVidCtlLineEditor>(field->TryRetrieveSypNamedObject("InternalLineEditor")))
    return inner;
  return QORSysDynamicCast<QORVidCtlLineEditor>(field);
}

// A value of the navigation settings held to its id's range, as the facade's writes are: a
// user's file is not bound by the range, and a failed read gives -1. What is not a number takes
// the lower bound (for the mouse warp, 1: the neutral warp, as shipped).
inline double QOR3DAppSettingInRange(QOR3DAppVNavSettings::Id id, double value) {
  const double lower = QOR3DAppVNavSettings::GetMinValue(id);
  const double upper = QOR3DAppVNavSettings::GetMaxValue(id);
  if (std::isnan(value)) return lower;
  return std::clamp(value, lower, upper);
}

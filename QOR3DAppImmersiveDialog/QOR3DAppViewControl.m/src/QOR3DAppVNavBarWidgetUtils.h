// Small helpers shared by the navigation-bar widget's sources: header states and named template children.
#pragma once

#include "QOR3DAppVNavBarWidget.h"
#include "QORCommandHeader.h"
#include "QORVidCtlLineEditor.h"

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

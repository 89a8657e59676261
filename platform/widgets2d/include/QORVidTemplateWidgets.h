// QORVidTemplateWidgets: how a control of either widget toolkit takes in the widgets its template made.
#pragma once

#include "QORSYPTemplateData.h"
#include "QORVar.h"

#include <vector>

// The widget tree follows the element tree: each Widget that the template made goes into the
// nearest Container element above it, or, with none, into the control; those the control took
// are added to taken (when given), so that the control can let them go with the template.
template <class Widget, class Container>
void QORVidPlaceTemplateWidgets(QORSYPTemplateData* data, Container* control,
                                std::vector<QORSmartPtr<Widget>>* taken = nullptr) {
  for (int i = 0; i < data->GetElementCount(); ++i) {
    Widget* widget = QORSysDynamicCast<Widget>(data->GetElement(i));
    if (!widget) continue;
    Container* container = nullptr;
    for (int p = data->GetParentIndex(i); p >= 0 && !container; p = data->GetParentIndex(p))
      container = QORSysDynamicCast<Container>(data->GetElement(p));
    if (container) {
      container->AddChild(widget);
    } else if (control->AddChild(widget) == S_OK && taken) {
      taken->emplace_back(widget);
    }
  }
}

// QOR3DAppCAfrLawsComponent: the component element that exposes the laws widget to the application component framework through its "LawWidget" property.
#pragma once

#include "QOREventSubscriber.h"
#include "QORList.h"
#include "QORObjectMacros.h"
#include "QORVidWidget.h"
#include "QORWeakRef.h"

// Created by name from the UI template; the laws controller hands it the widget when the laws
// component registers. The widget is the controller's, which ends it with itself, while the
// framework may keep the element longer: the widget is followed weakly and reads as null once
// it is gone.
class QOR3DAppCAfrLawsComponent : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QOR3DAppCAfrLawsComponent)

 public:
  QOR3DAppCAfrLawsComponent();

  virtual void SetName(const QORString& name);
  virtual void SetLawWidget(QORVidWidget* widget);
  const QORString& GetName() const { return _name; }
  QORVidWidget* GetLawWidget() const { return _pLawWidget.Peek(); }

  // QORICAfrElementBehaviors
  HRESULT GetDisplayedProperties(QORListValQORString& names);

 protected:
  ~QOR3DAppCAfrLawsComponent() override;

 private:
  QORString _name;
  QORSysWeakRef<QORVidWidget> _pLawWidget;
};

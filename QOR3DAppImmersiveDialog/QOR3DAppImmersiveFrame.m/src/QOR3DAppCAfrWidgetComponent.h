// QOR3DAppCAfrWidgetComponent: hosts any 2D widget inside a form item of the pallet, displayed through a plain control made on first request.
#pragma once

#include "QORCallbackManager.h"
#include "QORList.h"
#include "QORObjectMacros.h"
#include "QORVidCtl.h"

// The pallet services make one per sub-element widget (by class name through the introspection
// framework) and set its "HandledWidget"; the framework then reads "DisplayedWidget", the
// property that the element behaviours name. The displayed control is made once; when it asks
// for its own destruction the component lets it go for good ("retired").
class QOR3DAppCAfrWidgetComponent : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QOR3DAppCAfrWidgetComponent)

 public:
  QOR3DAppCAfrWidgetComponent();

  void SetHandledWidget(QORVidWidget* widget);
  QORVidWidget* GetHandledWidget() const { return _pHandledWidget; }
  // Borrowed (the property's reader adds the caller's reference); null once retired or when
  // the control cannot be made.
  QORVidCtl* GetDisplayedWidget();

  // QORICAfrElementBehaviors
  HRESULT GetDisplayedProperties(QORListValQORString& names);

  void OnDisplayedWidgetDestructionRequested(QORCallbackEvent event, QORCallbackManager* publisher,
                                             QORNotification* notification, void* data, QORCallback cookie);

 protected:
  ~QOR3DAppCAfrWidgetComponent() override;

 private:
  QORVidWidget* _pHandledWidget;
  QORVidCtl* _pDisplayedWidget;
  int _destructionCookie;
  bool _retired;
};

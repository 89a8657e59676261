// QORSYPObjectConnector: connects a view to its model object: events of the view's parts call handler methods of the model.
#pragma once

#include "QORObjectMacros.h"
#include "QORSYPEvent.h"
#include "QORSYPEventHandler.h"
#include "QORString.h"
#include "QORVar.h"
#include "QORWeakRef.h"

#include <string>
#include <vector>

// A view (a widget, a list) creates one connector, gives it its model object, the object whose
// named handler methods answer the view's events (often the view itself), and registers which
// routed event of which part calls which handler:
//   _connector = new QORSYPObjectConnector(1, 0);
//   _connector->SetModelObject(this);
//   _connector->RegisterEventListening("WidgetAction", item, "OnWidgetAction", nullptr);
// The connector makes the handler through the model's introspection (CreateEventHandler, a
// weak-reference handler) and adds it to the part's handlers (AddHandler); it keeps one reference
// on each handler it added and refers to the parts weakly. Registering the same event of the same
// part for the same handler again replaces the earlier listening.
class QORSYPObjectConnector : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORSYPObjectConnector)

 public:
  // weakModelObject: non-zero (the usual 1) refers to the model object weakly, so that a view
  // that owns its connector and is its own model makes no cycle; 0 holds a reference to it.
  // handlerFlags: the flags the handlers are added with (QORSYPHandlerFlags: 0, or
  // QORSYPHandledEventsToo to see events already handled).
  explicit QORSYPObjectConnector(int weakModelObject = 1, int handlerFlags = 0);

  // Makes model (its implementation) the model object. S_FALSE when it is already; otherwise the
  // listenings that call the model are moved to the new one (their handlers made again from it;
  // a listening whose handler the new model lacks is dropped), or dropped with a null model. S_OK.
  HRESULT SetModelObject(QORBaseUnknown* model);
  // The model object, borrowed; null when none is set or a weakly held one is gone.
  QORBaseUnknown* GetModelObject() const;

  // When source raises its routed event eventName, handlerName of handlerObject is called (of the
  // model object when handlerObject is null, following later model changes). S_OK;
  // E_INVALIDARG for a null source or an empty name; E_FAIL, nothing registered, when the source
  // has no such event or no handler entry points, or the handler's object is missing or has no
  // such handler method.
  HRESULT RegisterEventListening(const QORUnicodeString& eventName, QORBaseUnknown* source,
                                 const QORUnicodeString& handlerName, QORBaseUnknown* handlerObject = nullptr);
  // Ends every listening of eventName on source: S_OK when there was one, else S_FALSE.
  HRESULT UnregisterEventListening(const QORUnicodeString& eventName, QORBaseUnknown* source);

  // Ends every listening and forgets the model object; a view calls it when it goes away (the
  // destructor does the same).
  void DetachViewFromItsModelObject();

  int GetListeningCount() const { return static_cast<int>(_listenings.size()); }

 protected:
  ~QORSYPObjectConnector() override;

 private:
  struct Listening {
    std::string eventName;
    std::string handlerName;
    QORSYPEvent* event = nullptr;
    QORBaseUnknown_WR source;
    QORBaseUnknown_WR handlerObject;  // empty: the model object's handler
    bool followsModel = true;
    QORSYPEventHandler* handler = nullptr;  // one reference, the connector's
  };
  // Adds a handler for listening made from object; false when the object or the method is
  // missing or the source refuses it.
  bool Attach(Listening& listening, QORBaseUnknown* object);
  void Detach(Listening& listening);

  bool _weakModel;
  int _handlerFlags;
  QORBaseUnknown_WR _weakModelObject;
  QORBaseUnknown_var _strongModelObject;
  std::vector<Listening> _listenings;
};

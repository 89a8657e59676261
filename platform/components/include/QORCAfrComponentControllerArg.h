// QORCAfrComponentControllerArg: the argument of one controller event: its id, the component concerned, a value and a list of items.
#pragma once

#include "QORList.h"
#include "QORObjectMacros.h"
#include "QORString.h"
#include "QORVar.h"

// Made with new (one reference, the sender's), handed to a controller's event entry, then
// released by the sender. The component, the value and the items are held with a reference
// each; a controller answering a request replaces the value or the items.
class QORCAfrComponentControllerArg : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORCAfrComponentControllerArg)

 public:
  QORCAfrComponentControllerArg();

  const QORString& GetEventID() const { return _eventId; }
  void SetEventID(const QORString& id) { _eventId = id; }

  // Borrowed; null when none.
  QORBaseUnknown* GetComponent() const { return _component.Get(); }
  void SetComponent(QORBaseUnknown* component) { _component = component; }

  // Borrowed; null when none (usually a boxed value).
  QORBaseUnknown* GetValue() const { return _value.Get(); }
  void SetValue(QORBaseUnknown* value) { _value = value; }

  const QORListValQORBaseUnknown_var& GetItems() const { return _items; }
  void SetItems(const QORListValQORBaseUnknown_var& items) { _items = items; }

 protected:
  ~QORCAfrComponentControllerArg() override;

 private:
  QORString _eventId{""};
  QORBaseUnknown_var _component;
  QORBaseUnknown_var _value;
  QORListValQORBaseUnknown_var _items;
};

// QORSYPEventArgs: the base of the arguments of routed events.
#pragma once

#include "QORObjectMacros.h"
#include "QORSYPEvent.h"
#include "QORWeakRef.h"

// Made on the heap on the event it carries (one reference, the maker's), dispatched, then
// released by the maker. The route sets the source as the event travels: the original source
// is where it was raised, the source is the object whose handlers run now. Both are held
// weakly: arguments kept after the dispatch never keep an object alive nor point to a dead one.
class QORSYPEventArgs : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORSYPEventArgs)

 public:
  explicit QORSYPEventArgs(QORSYPEvent* event = nullptr);

  QORSYPEvent* GetEvent() const { return _event; }

  QORBaseUnknown* GetSource() const { return _source.Peek(); }
  void SetSource(QORBaseUnknown* source);
  QORBaseUnknown* GetOriginalSource() const { return _originalSource.Peek(); }
  void SetOriginalSource(QORBaseUnknown* source);

  // A handled event goes on along its route, but only handlers added with
  // QORSYPHandledEventsToo still see it.
  bool GetHandled() const { return _handled; }
  void SetHandled(bool handled) { _handled = handled; }

 protected:
  ~QORSYPEventArgs() override;
  // The arguments made over for a new raise of event, as new ones: no source, not handled. For a
  // maker that keeps its arguments for the next raise, when nobody else holds them.
  void Renew(QORSYPEvent* event);

 private:
  QORSYPEvent* _event;
  QORBaseUnknown_WR _source;
  QORBaseUnknown_WR _originalSource;
  bool _handled = false;
};

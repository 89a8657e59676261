// QORISYPCollection: an ordered collection of objects, as templates fill the items of a control.
#pragma once

#include "QORBaseUnknown.h"
#include "QORFillDictionary.h"
#include "QORObjectMacros.h"
#include "QORVar.h"

// Positions are 0-based. Every item is held with one reference. Operations that change the
// collection answer S_OK when done and S_FALSE (1) when there was nothing to do or the
// request was refused (null item, position outside the range, item not there).
class QORISYPCollection : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORISYPCollection)

 public:
  // 1. The item at index, with a reference for the caller; null outside the range.
  virtual QORBaseUnknown_var GetItem(int index) = 0;
  // 2. How many items there are.
  virtual int GetCount() = 0;
  // 3. Appends the item at the end.
  virtual HRESULT Add(const QORBaseUnknown_var& item) = 0;
  // 4. Removes the first occurrence of the item.
  virtual HRESULT Remove(const QORBaseUnknown_var& item) = 0;
  // 5. Removes every item.
  virtual HRESULT Clear() = 0;
  // 6. Inserts the item before index (GetCount() appends).
  virtual HRESULT Insert(int index, const QORBaseUnknown_var& item) = 0;
  // 7. Removes the item at index.
  virtual HRESULT RemoveAt(int index) = 0;
  // 8. Moves the item at from to the position to.
  virtual HRESULT Move(int from, int to) = 0;
  // 9. 1 when the item is in the collection, else 0.
  virtual int Contains(const QORBaseUnknown_var& item) = 0;
};
QOR_DECLARE_INTERFACE_IID(QORISYPCollection)
QOR_DECLARE_VAR(QORISYPCollection)

// Tie of the interface: forwards each operation to the same-named member of Impl.
template <class Impl>
class TIEQORISYPCollection : public QORTie<QORISYPCollection, Impl> {
 public:
  using QORTie<QORISYPCollection, Impl>::QORTie;
  QORBaseUnknown_var GetItem(int index) override { return this->_impl->GetItem(index); }
  int GetCount() override { return this->_impl->GetCount(); }
  HRESULT Add(const QORBaseUnknown_var& item) override { return this->_impl->Add(item); }
  HRESULT Remove(const QORBaseUnknown_var& item) override { return this->_impl->Remove(item); }
  HRESULT Clear() override { return this->_impl->Clear(); }
  HRESULT Insert(int index, const QORBaseUnknown_var& item) override { return this->_impl->Insert(index, item); }
  HRESULT RemoveAt(int index) override { return this->_impl->RemoveAt(index); }
  HRESULT Move(int from, int to) override { return this->_impl->Move(from, to); }
  int Contains(const QORBaseUnknown_var& item) override { return this->_impl->Contains(item); }
};

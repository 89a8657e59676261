// QORSYPCollection: the platform's plain collection of objects, serving QORISYPCollection itself.
#pragma once

#include "QORISYPCollection.h"

#include <vector>

// Created with new (one reference, the creator's). Items are held with one reference each and
// may appear more than once; Remove takes the first occurrence away.
class QORSYPCollection : public QORISYPCollection {
  QOR_DECLARE_CLASS(QORSYPCollection)

 public:
  QORSYPCollection();

  QORBaseUnknown_var GetItem(int index) override;
  int GetCount() override;
  HRESULT Add(const QORBaseUnknown_var& item) override;
  HRESULT Remove(const QORBaseUnknown_var& item) override;
  HRESULT Clear() override;
  HRESULT Insert(int index, const QORBaseUnknown_var& item) override;
  HRESULT RemoveAt(int index) override;
  HRESULT Move(int from, int to) override;
  int Contains(const QORBaseUnknown_var& item) override;

 protected:
  ~QORSYPCollection() override;

 private:
  std::vector<QORBaseUnknown_var> _items;
};

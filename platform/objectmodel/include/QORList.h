// The platform's lists: 1-based positions, values (QORListVal) or borrowed pointers (QORListPtr).
#pragma once

#include "QORCheck.h"
#include "QORString.h"
#include "QORVar.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

template <class T>
class QORListVal {
 public:
  QORListVal() = default;
  QORListVal(std::initializer_list<T> items) : _v(items) {}

  int Size() const { return static_cast<int>(_v.size()); }
  bool IsEmpty() const { return _v.empty(); }

  // Position 1 is the first element. A position outside 1..Size() is reported and throws:
  // reading past the end would hand the caller garbage.
  T& operator[](int position) { return _v[Index(position)]; }
  const T& operator[](int position) const { return _v[Index(position)]; }

  void Append(const T& value) { _v.push_back(value); }
  void Append(const QORListVal& other) { _v.insert(_v.end(), other._v.begin(), other._v.end()); }
  // Inserts before position; Size()+1 appends.
  void InsertAt(int position, const T& value) {
    if (position == Size() + 1) { _v.push_back(value); return; }
    _v.insert(_v.begin() + Index(position), value);
  }
  void RemovePosition(int position) { _v.erase(_v.begin() + Index(position)); }
  // Removes every element equal to value; returns how many.
  int RemoveValue(const T& value) {
    auto it = std::remove(_v.begin(), _v.end(), value);
    int n = static_cast<int>(_v.end() - it);
    _v.erase(it, _v.end());
    return n;
  }
  void RemoveAll() { _v.clear(); }
  // Position of the first element equal to value at or after from, or 0.
  int Locate(const T& value, int from = 1) const {
    for (int i = std::max(from, 1); i <= Size(); ++i)
      if (_v[i - 1] == value) return i;
    return 0;
  }
  void Swap(int a, int b) { std::swap(_v[Index(a)], _v[Index(b)]); }

  auto begin() { return _v.begin(); }
  auto end() { return _v.end(); }
  auto begin() const { return _v.begin(); }
  auto end() const { return _v.end(); }
  bool operator==(const QORListVal& o) const { return _v == o._v; }

 private:
  size_t Index(int position) const {
    if (position < 1 || position > Size()) {
      Check_TRUE_Failed__("position >= 1 && position <= Size()", "list position out of range", __FILE__, __LINE__);
      throw std::out_of_range("list position out of range");
    }
    return static_cast<size_t>(position - 1);
  }
  std::vector<T> _v;
};

// Pointers the list does not own.
template <class T>
class QORListPtr : public QORListVal<T*> {
 public:
  using QORListVal<T*>::QORListVal;
};

typedef QORListVal<QORString> QORListValQORString;
typedef QORListVal<QORUnicodeString> QORListValQORUnicodeString;
typedef QORListVal<QORBaseUnknown_var> QORListValQORBaseUnknown_var;
typedef QORListPtr<QORBaseUnknown> QORListPtrQORBaseUnknown;

// QORInlineVector: a sequence that keeps its first few elements in place and goes to the heap only beyond them.
#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

// For what the hot paths of input gather on the stack for the length of one call (the stops of
// an event's route, the editors of a dispatch): a call that gathers no more than N elements does
// not allocate. The elements are contiguous either way. T is default-constructible: the places
// not in use hold a default T (a null smart pointer holds nothing), and an element taken out
// (pop_back, clear, Truncate) is given a default T again at once, so that what it held goes then.
template <class T, std::size_t N>
class QORInlineVector {
 public:
  QORInlineVector() = default;
  QORInlineVector(const QORInlineVector&) = delete;
  QORInlineVector& operator=(const QORInlineVector&) = delete;

  std::size_t size() const { return _spilled ? _heap.size() : _count; }
  bool empty() const { return size() == 0; }
  T* data() { return _spilled ? _heap.data() : _inline.data(); }
  const T* data() const { return _spilled ? _heap.data() : _inline.data(); }
  T* begin() { return data(); }
  T* end() { return data() + size(); }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size(); }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T& back() { return data()[size() - 1]; }

  void push_back(T value) {
    if (!_spilled && _count < N) {
      _inline[_count++] = std::move(value);
      return;
    }
    if (!_spilled) {
      _heap.reserve(2 * N);
      for (std::size_t i = 0; i < _count; ++i) _heap.push_back(std::exchange(_inline[i], T()));
      _count = 0;
      _spilled = true;
    }
    _heap.push_back(std::move(value));
  }
  void pop_back() {
    if (_spilled)
      _heap.pop_back();
    else
      _inline[--_count] = T();
  }
  // Keeps the first count elements.
  void Truncate(std::size_t count) {
    while (size() > count) pop_back();
  }
  void clear() { Truncate(0); }

 private:
  std::array<T, N> _inline{};
  std::size_t _count = 0;
  bool _spilled = false;
  std::vector<T> _heap;
};

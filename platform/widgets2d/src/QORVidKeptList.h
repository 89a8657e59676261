// QORVidKeptList: a list whose room is kept from use to use, for the toolkit's passes that run at every mouse move; and the thread's kept object of a use.
#pragma once

#include <vector>

// The object of type T that one use (named by Tag) keeps on the calling thread from call to
// call; null once the thread's objects have ended (a widget that a static holds may still be
// laid out as the process ends), when the use makes do without. A use that can be reached again
// while it holds the object (through code it runs) takes a list of its own instead.
template <class Tag, class T>
T* QORVidThreadKept() {
  thread_local bool ended = false;
  struct Holder {
    bool& ended;
    T value;
    explicit Holder(bool& e) : ended(e) {}
    ~Holder() { ended = true; }
  };
  if (ended) return nullptr;
  thread_local Holder holder(ended);
  return &holder.value;
}

// A layout pass or a pick walks a tree at every move of the pointer, and each level of the walk
// needs a list of its own (a container's visible children, a grid's cells). A kept list takes an
// emptied list from its thread's pool, and gives it back emptied when it ends, so that once the
// deepest walk has run, no walk makes room anew. Lists in use at once (nested levels, a walk
// started by code that another walk runs) are each a list of their own.
template <class T>
class QORVidKeptList {
 public:
  QORVidKeptList() {
    std::vector<std::vector<T>>* pool = Pool();
    if (pool && !pool->empty()) {
      _list = std::move(pool->back());
      pool->pop_back();
    }
  }
  ~QORVidKeptList() {
    _list.clear();
    std::vector<std::vector<T>>* pool = Pool();
    if (!pool) return;
    try {
      pool->push_back(std::move(_list));
    } catch (...) {
      // Without room for the pool's entry the list is merely not kept.
    }
  }
  QORVidKeptList(const QORVidKeptList&) = delete;
  QORVidKeptList& operator=(const QORVidKeptList&) = delete;

  std::vector<T>& operator*() { return _list; }
  std::vector<T>* operator->() { return &_list; }
  const std::vector<T>& operator*() const { return _list; }
  const std::vector<T>* operator->() const { return &_list; }

 private:
  static std::vector<std::vector<T>>* Pool() { return QORVidThreadKept<QORVidKeptList, std::vector<std::vector<T>>>(); }

  std::vector<T> _list;
};

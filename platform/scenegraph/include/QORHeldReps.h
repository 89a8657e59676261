// QORHeldReps: a list of representations each held by one reference, as the bags and the 2D viewpoint keep theirs.
#pragma once

#include "QORRep.h"

#include <algorithm>
#include <vector>

namespace QORHeldReps {

// rep joins the list with one reference taken: S_OK, or S_FALSE, taking nothing, when it is
// there already.
inline HRESULT Add(std::vector<QORRep*>& reps, QORRep* rep) {
  if (std::find(reps.begin(), reps.end(), rep) != reps.end()) return S_FALSE;
  rep->AddRef();
  reps.push_back(rep);
  return S_OK;
}

// rep leaves the list, and leaving runs while it is still held, before its reference is let go:
// S_OK, or E_FAIL, running nothing, when it is not there.
template <class Leaving>
HRESULT Remove(std::vector<QORRep*>& reps, QORRep* rep, Leaving leaving) {
  auto it = std::find(reps.begin(), reps.end(), rep);
  if (it == reps.end()) return E_FAIL;
  reps.erase(it);
  leaving();
  rep->Release();
  return S_OK;
}
inline HRESULT Remove(std::vector<QORRep*>& reps, QORRep* rep) {
  return Remove(reps, rep, [] {});
}

// The representation at index, without a reference added; null outside the list.
inline QORRep* At(const std::vector<QORRep*>& reps, int index) {
  return index >= 0 && index < static_cast<int>(reps.size()) ? reps[static_cast<size_t>(index)] : nullptr;
}

}  // namespace QORHeldReps

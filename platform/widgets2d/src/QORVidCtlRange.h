// QORVidCtlRange: how a field kept within [Minimum, Maximum] takes a new bound.
#pragma once

#include "QORSYPIntrospectableAdapter.h"

namespace QORVidCtlRange {

// Sets the lower bound (lower) or the upper one to value; the other bound comes along when the
// two would cross. Each bound is announced on field under its property name as it changes, the
// one set first. False, and nothing announced, when the bound had that value already.
template <class T>
bool SetBound(QORBaseUnknown* field, T& bound, T& other, const T& value, bool lower) {
  if (!QOR_SYP_CHANGE_PROPERTY(field, bound, value, lower ? "Minimum" : "Maximum")) return false;
  if (lower ? other < bound : other > bound) QOR_SYP_CHANGE_PROPERTY(field, other, bound, lower ? "Maximum" : "Minimum");
  return true;
}

}  // namespace QORVidCtlRange

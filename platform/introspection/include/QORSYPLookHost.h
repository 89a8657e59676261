// QORSYPLookHost: what an element of a style template offers to take a look (template) of its own.
#pragma once

#include "QORBaseUnknown.h"
#include "QORString.h"

class QORSYPStyle;

// A template element that names a look of its own (Style, Template and Variation attributes of
// its Element) is given it once it is made and its values and the variation are set, before the
// outer template's bindings and handlers. The element's class serves this interface beside its
// object-model base (the style finds it with dynamic_cast on the implementation object); an
// element whose class does not is reported and keeps no look.
//
// The style has checked that style holds templateName (and variation, when not empty). The host
// instantiates it with itself as templated object and outer as the outer templated object, the
// source of the look's bindings marked SourceScope="Outer"; outer may be null and may die before
// the host, which follows it weakly. The result is QORSYPStyle::Instantiate's: S_OK, S_FALSE when
// something was reported and left out, a failure when nothing was built.
class QORSYPLookHost {
 public:
  virtual HRESULT ApplyLook(QORSYPStyle* style, const QORUnicodeString& templateName,
                            const QORUnicodeString& variation, QORBaseUnknown* outer) = 0;

 protected:
  QORSYPLookHost() = default;
  QORSYPLookHost(const QORSYPLookHost&) = default;
  QORSYPLookHost& operator=(const QORSYPLookHost&) = default;
  ~QORSYPLookHost() = default;
};

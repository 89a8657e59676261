// QORRepWeakRef: a weak reference on a representation, which resolves to null once the scene graph destroyed it.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"
#include "QORWeakRef.h"

class QORRep;

// Taken with QORRep::GetRepWeakRef, which gives its caller one reference; the holder releases it.
// Many holders may share the representation; none keeps it alive.
class QORRepWeakRef : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORRepWeakRef)

 public:
  explicit QORRepWeakRef(QORRep* rep);

  // The representation, without a reference added; null once it was destroyed (QORRep::Destroy)
  // or deleted. Test it before every use.
  QORRep* GetRep() const;

 protected:
  ~QORRepWeakRef() override;

 private:
  QORBaseUnknown_WR _rep;
};

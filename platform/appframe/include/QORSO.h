// QORSO: a set of objects of the editor (selected, highlighted, preselected), each designated by
// a path element.
#pragma once

#include "QORCallbackManager.h"
#include "QORMathPoint.h"
#include "QORObjectMacros.h"
#include "QORPathElement.h"
#include "QORString.h"
#include "QORTypes.h"
#include "QORVar.h"

#include <vector>

// The set holds a reference on each of its path elements, in the order they were added; two
// equal paths (QORPathElement::IsEqual) are one element. Changes made with a non-zero notify
// dispatch SO_CHANGED on the set (no notification, no data) when the set actually changed, so
// that an emptied set that was empty already says nothing.
class QORSO : public QORCallbackManager {
  QOR_DECLARE_CLASS(QORSO)

 public:
  static QORCallbackEvent SO_CHANGED();

  // name is for reports only ("CSO", "HSO", "PSO" in the editor).
  explicit QORSO(const QORString& name = QORString(""));

  const QORString& GetName() const { return _name; }

  int GetSize() const { return static_cast<int>(_elements.size()); }
  // The element at position 1 to GetSize(), without a reference added; null elsewhere.
  QORPathElement* GetElement(int position) const;
  // 1 when element, or a path equal to it, is in the set.
  int IsElement(const QORPathElement* element) const;

  // S_OK when added or removed; S_FALSE when there was nothing to do; E_FAIL for null.
  HRESULT AddElement(QORPathElement* element, int notify = 1);
  HRESULT RemoveElement(QORPathElement* element, int notify = 1);
  void Empty(int notify = 1);

  // The union of the bounding boxes of the elements that have one: S_OK; E_FAIL, outputs
  // untouched, when none has.
  HRESULT GetBoundingBox(QORMathPoint& low, QORMathPoint& high) const;

 protected:
  ~QORSO() override;

 private:
  void Changed(int notify);

  QORString _name;
  std::vector<QORSmartPtr<QORPathElement>> _elements;
};

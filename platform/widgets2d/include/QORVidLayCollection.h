// QORVidLayCollection: a layout: a container whose children are placed by the constraints each is given.
#pragma once

#include "QORVar.h"
#include "QORVidContainer.h"
#include "QORVidLayConstraints.h"

#include <map>

// A child without constraints of its own is placed by the layout's defaults. Constraints live
// as long as their child stays in the collection: removing the child drops them.
//
// The collection itself places a child given QORVidLaySideAttachConstraints at the corner they
// give its desired dimension, and leaves the others where they were placed; its content is the
// box from its origin that holds them all.
class QORVidLayCollection : public QORVidContainer {
  QOR_DECLARE_CLASS(QORVidLayCollection)

 public:
  explicit QORVidLayCollection(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // The widget becomes the child at position index (0-based, 0..GetChildWidgetCount()); see
  // QORVidContainer::InsertChild for the results.
  HRESULT InsertAt(QORVidWidget* widget, int index);

  // Gives a child its constraints (one reference taken), replacing those it had; null takes
  // them away. E_INVALIDARG when the widget is not a child or the layout refuses that kind of
  // constraints (AcceptsConstraints).
  HRESULT SetConstraints(QORVidWidget* child, QORVidLayConstraints* constraints);
  // Borrowed; null when the child was given none or is not a child.
  QORVidLayConstraints* GetConstraints(QORVidWidget* child) const;

  // Whether this layout can place a child by constraints of that kind; the collection takes any.
  virtual bool AcceptsConstraints(QORVidLayConstraints* constraints) const;

 protected:
  ~QORVidLayCollection() override;
  // The child joins with its constraints, or not at all: E_INVALIDARG without constraints, else
  // what AddChild gives, or what SetConstraints gives once the refused child has left again.
  HRESULT AddWithConstraints(QORVidWidget* child, QORVidLayConstraints* constraints);
  void ChildRemoved(QORVidWidget* child) override;
  QORMathVector2Df ComputeContentSize() override;
  void ArrangeChildren() override;

 private:
  bool IsChild(QORVidWidget* widget) const;

  std::map<QORVidWidget*, QORSmartPtr<QORVidLayConstraints>> _constraints;
};

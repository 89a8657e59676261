// The in-viewer dialog: its float constraint, extraction flags, and its creation for a widget.
#include "QORVidFraDialogBox.h"

#include "QORMathVectorf.h"
#include "QORViewer.h"
#include "QORVizViewer.h"

#include <new>

// Creates a dialog around a widget and keeps it at the corner its float constraint computes.
// QORVidCreateDialog sets the viewer, then the applicative widget, then the constraint, because
// setting the constraint places the dialog at once and needs the widget's size. The placement runs
// again after each arrangement, when sizes may have changed.
QOR_IMPLEMENT_CLASS(QORVidFraDialogBox, QORVidFraWindow, "QORWidgets2D")

QORVidFraDialogBox::QORVidFraDialogBox(QORCommand* father, const QORVidFraBoxProperties& properties)
    : QORVidFraWindow(father, properties.GetName(), properties.GetDialogStyle()), _properties(properties) {}

QORVidFraDialogBox::~QORVidFraDialogBox() = default;

// A null constraint leaves the dialog where it last stood, since the placement then returns
// without touching the matrix.
void QORVidFraDialogBox::SetFloatConstraint(QORVidLaySideAttachConstraints* constraint) {
  ++_floatCount;
  _float = constraint;
  PlaceByFloatConstraint();
}

void QORVidFraDialogBox::PlaceByFloatConstraint() {
  if (!_float) return;
  QORMathVector2Df size = GetDimension();
  // The held widget's size wins over the dialog's own whenever there is one.
  if (QORVidWidget* widget = GetApplicativeWidget()) size = widget->GetDimension();
  float x = 0.0f, y = 0.0f;
  _float->ComputeCorner(size.GetX(), size.GetY(), x, y);
  // The axes are identity, so the matrix is a pure translation and replaces whatever
  // transformation was set before.
  SetTransformationMatrix(QOR4x4Matrix(QORMathVectorf(1, 0, 0), QORMathVectorf(0, 1, 0), QORMathVectorf(0, 0, 1),
                                       QORMathVectorf(x, y, 0)));
}

void QORVidFraDialogBox::ArrangeChildren() {
  QORVidFraWindow::ArrangeChildren();
  PlaceByFloatConstraint();
}

QORVidFraDialogBox* QORVidCreateDialog(QORVidWidget* widget, const QORVidFraBoxProperties& properties,
                                       const QORVidFraLayoutData& layoutData, QORVizViewer* vizViewer, int) {
  if (!widget || !vizViewer || !vizViewer->GetViewer()) return nullptr;
  // The dialog gets the widget's father as its own; the widget itself becomes a child only through
  // SetApplicativeWidget.
  QORVidFraDialogBox* dialog = new (std::nothrow) QORVidFraDialogBox(widget->GetFather(), properties);
  if (!dialog) return nullptr;
  dialog->SetViewer(vizViewer->GetViewer());
  dialog->SetApplicativeWidget(widget);
  if (QORVidLaySideAttachConstraints* sideAttach = layoutData.GetSideAttachConstraints())
    dialog->SetFloatConstraint(sideAttach);
  return dialog;
}

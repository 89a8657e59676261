// The editor's interactive set of objects: its objects, a walk that survives removals, the representation the
// visualisation draws for an object, and the current viewer the frame reports.
#include "QOR3DBagRep.h"
#include "QOR3DViewer.h"
#include "QORFrmEditor.h"
#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORISO.h"
#include "QORVar.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QORSmartPtr<QORBaseUnknown> NewObject() { return QORSmartPtr<QORBaseUnknown>::Adopt(new QORBaseUnknown()); }

TEST(QORISOTest, HoldsEachObjectOnceAndWalksPastRemovals) {
  QORSmartPtr<QORISO> iso = QORSmartPtr<QORISO>::Adopt(new QORISO());
  auto a = NewObject(), b = NewObject(), c = NewObject();
  EXPECT_EQ(iso->AddElement(a.Get()), S_OK);
  EXPECT_EQ(iso->AddElement(a.Get()), S_FALSE);
  EXPECT_EQ(iso->AddElement(nullptr), E_FAIL);
  iso->AddElement(b.Get());
  iso->AddElement(c.Get());
  EXPECT_EQ(a->GetRefCount(), 2u);
  std::vector<QORBaseUnknown*> walked;
  iso->InitElementList();
  while (QORBaseUnknown* e = iso->GetNextElement()) {
    walked.push_back(e);
    if (e == a.Get()) iso->RemoveElement(a.Get());  // the walk goes on with b
  }
  EXPECT_EQ(walked, (std::vector<QORBaseUnknown*>{a.Get(), b.Get(), c.Get()}));
  EXPECT_EQ(iso->GetSize(), 2);
  EXPECT_EQ(iso->RemoveElement(a.Get()), S_FALSE);
  EXPECT_EQ(a->GetRefCount(), 1u);
  // An object that serves no visualisation has no representation to draw.
  EXPECT_EQ(iso->GetRepOfElement(1), nullptr);
  EXPECT_EQ(iso->GetRepOfElement(5), nullptr);
}

TEST(QORISOTest, TheEditorHasOneUnlessToldOtherwise) {
  QORSmartPtr<QORFrmEditor> editor = QORSmartPtr<QORFrmEditor>::Adopt(new QORFrmEditor());
  ASSERT_NE(editor->GetISO(), nullptr);
  editor->SetISO(nullptr);
  EXPECT_EQ(editor->GetISO(), nullptr);
}

TEST(QORISOTest, TheCurrentViewerIsTheCurrentWindowsViewer) {
  EXPECT_EQ(QORViewer::GetCurrentViewer(), nullptr);
  QORSmartPtr<QORFrmLayout> layout = QORSmartPtr<QORFrmLayout>::Adopt(new QORFrmLayout());
  layout->MakeCurrent();
  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(new QOR3DViewer(10.0f, 10.0f));
  QORSmartPtr<QORFrmWindow> window = QORSmartPtr<QORFrmWindow>::Adopt(new QORFrmWindow(viewer.Get()));
  EXPECT_EQ(QORViewer::GetCurrentViewer(), nullptr);
  layout->AddWindow(window.Get());
  EXPECT_EQ(QORViewer::GetCurrentViewer(), viewer.Get());
  layout->RemoveWindow(window.Get());
  EXPECT_EQ(QORViewer::GetCurrentViewer(), nullptr);
}

}  // namespace

// Helpers of the torque-handle tests: a father command that records what the handle sends, and the parts of a handle found through the editor's interactive set.
#pragma once

#include "QOR3DApp3DISO.h"
#include "QOR3DAppSessionTest.h"
#include "QOR3DAppTorqueHandleManipulator.h"
#include "QOR3DAppTorqueHandleManipulatorNotif.h"
#include "QOR3DBagRep.h"
#include "QOR3DCustomRep.h"
#include "QOR3DManipulator.h"
#include "QORCommand.h"
#include "QORFrmEditor.h"
#include "QORISO.h"
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORVar.h"

#include <string>
#include <vector>

// Records each notification of the handle with the handle's radius and axis at that moment.
class QOR3DAppTorqueHandleTestFather : public QORCommand {
 public:
  struct Received {
    std::string kind;
    int sending;
    double radius;
    QORMathAxis axis;
    QORNotification* object;
  };

  bool AnalyseNotification(QORCommand* sender, QORNotification* n) override {
    auto* notif = QORSysDynamicCast<QOR3DAppTorqueHandleManipulatorNotif>(n);
    auto* handle = QORSysDynamicCast<QOR3DAppTorqueHandleManipulator>(sender);
    if (!notif || !handle) return QORCommand::AnalyseNotification(sender, n);
    received.push_back({notif->IsA(), notif->GetSendingManipulator(), handle->GetRadius(), handle->GetRepAxis(), n});
    return true;
  }
  std::vector<std::string> Kinds() const {
    std::vector<std::string> out;
    for (const Received& r : received) out.push_back(r.kind);
    return out;
  }
  std::vector<Received> received;

 protected:
  ~QOR3DAppTorqueHandleTestFather() override = default;
};

// The representations of a handle, found as the viewer would find them: the interactive set's
// element, its bag, the root bag and the root bag's children in their fixed order.
struct QOR3DAppTorqueHandleParts {
  QOR3DBagRep* root = nullptr;
  QOR3DCustomRep* lever = nullptr;
  QOR3DBagRep* secondPoint = nullptr;
  QOR3DBagRep* reversePoint = nullptr;
  QOR3DBagRep* originMarkers = nullptr;
  QOR3DBagRep* transArrow = nullptr;
  QOR3DBagRep* railArrow = nullptr;
  QOR3DBagRep* rotArrow = nullptr;
  QORRep* railCircle = nullptr;
  QOR3DCustomRep* rotAxisSegment = nullptr;
  int childCount = 0;

  static QOR3DAppTorqueHandleParts Find(QORFrmEditor* editor, const QOR3DAppTorqueHandleManipulator* handle = nullptr) {
    (void)handle;
    QOR3DAppTorqueHandleParts p;
    QORISO* iso = editor ? editor->GetISO() : nullptr;
    if (!iso) return p;
    for (int i = iso->GetSize(); i >= 1; --i) {
      auto* bag = QORSysDynamicCast<QOR3DBagRep>(iso->GetRepOfElement(i));
      if (!bag) continue;
      p.root = QORSysDynamicCast<QOR3DBagRep>(bag->GetChild(0));
      break;
    }
    if (!p.root) return p;
    p.childCount = p.root->GetChildCount();
    p.lever = QORSysDynamicCast<QOR3DCustomRep>(p.root->GetChild(0));
    if (p.childCount < 11) return p;
    p.secondPoint = QORSysDynamicCast<QOR3DBagRep>(p.root->GetChild(1));
    p.reversePoint = QORSysDynamicCast<QOR3DBagRep>(p.root->GetChild(2));
    p.originMarkers = QORSysDynamicCast<QOR3DBagRep>(p.root->GetChild(5));
    p.transArrow = QORSysDynamicCast<QOR3DBagRep>(p.root->GetChild(6));
    p.railArrow = QORSysDynamicCast<QOR3DBagRep>(p.root->GetChild(7));
    p.rotArrow = QORSysDynamicCast<QOR3DBagRep>(p.root->GetChild(8));
    p.railCircle = p.root->GetChild(9);
    p.rotAxisSegment = QORSysDynamicCast<QOR3DCustomRep>(p.root->GetChild(10));
    return p;
  }
  static QOR3DManipulator* ManipulatorOf(QORRep* rep) {
    return rep ? QORSysDynamicCast<QOR3DManipulator>(rep->GetManipulator()) : nullptr;
  }
};

// A session whose current viewer looks down the z axis with y up, so that a lever along x lies across the screen,
// and a father for the handle a test makes; the handle is ended before the session goes.
class QOR3DAppTorqueHandleSessionTest : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    // The interactive-set element is drawn through the visualisation the library registers.
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    viewer = session->CreateViewer(800.0f, 600.0f);
    viewer->GetMain3DViewpoint()->Set(QORMathPoint(0, 0, 100), QORMathVector(0, 0, -1), QORMathVector(0, 1, 0));
    father = QORSmartPtr<QOR3DAppTorqueHandleTestFather>::Adopt(new QOR3DAppTorqueHandleTestFather());
  }
  void TearDown() override {
    End();
    session->EndTransaction();
    father.Reset();
    QOR3DAppSessionTest::TearDown();
  }
  void End() {
    if (handle) handle->RequestDelayedDestruction();
    handle = nullptr;
  }
  QOR3DAppTorqueHandleParts Parts() { return QOR3DAppTorqueHandleParts::Find(session->GetEditor()); }
  void Zoom(double zoom) {
    QOR3DViewpoint* vp = viewer->GetMain3DViewpoint();
    vp->BeginModification();
    vp->SetZoom(zoom);
    vp->EndModification(1);
  }
  // Where the viewer shows a model point; the handle sits on the default axis, so its own
  // coordinates are the model's.
  QORMathPoint2Df PixelOf(const QORMathPoint& p) const {
    QOR3DViewpoint* vp = viewer->GetMain3DViewpoint();
    QORMathPoint2Df px(-1.0f, -1.0f);
    EXPECT_EQ(vp->ComputePixelFromModel(p, px, 800.0f, 600.0f, viewer->GetMMInSupportUnit(), 1.0f), S_OK);
    return px;
  }

  QOR3DViewer* viewer = nullptr;
  QORSmartPtr<QOR3DAppTorqueHandleTestFather> father;
  QOR3DAppTorqueHandleManipulator* handle = nullptr;
};

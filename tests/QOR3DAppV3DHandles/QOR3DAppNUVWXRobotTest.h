// Fixture of the N-U-V-W-X robot tests: the robot made by the base's factory for a recording client, placed on a simple frame.
#pragma once

#include "QOR3DAppNUVWXRobot.h"
#include "QOR3DAppTRSRobotTest.h"
#include "QORMathConstants.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORV3DLay3D.h"

class QOR3DAppNUVWXRobotTest : public QOR3DAppRobotTest {
 protected:
  void SetUp() override {
    QOR3DAppRobotTest::SetUp();
    nuvwx = QORSmartPtr<QOR3DAppNUVWXRobot>::Adopt(static_cast<QOR3DAppNUVWXRobot*>(
        QOR3DAppCtlRobotBase::CreateRobot(QOR3DAppCtlRobotBase::NUVWXRobot, client.Get())));
    ASSERT_NE(nuvwx, nullptr);
  }
  void TearDown() override {
    if (nuvwx) nuvwx->ReleaseDependents();
    nuvwx = nullptr;
    QOR3DAppRobotTest::TearDown();
  }
  // N along z, U along x, V along y, W and X in the x-y diagonals.
  HRESULT PlaceOnSimpleFrame(const QORMathPoint& origin = QORMathPoint(0, 0, 0)) {
    return nuvwx->SetPosition(origin, QORMathK, QORMathI, QORMathJ, QORMathVector(1, 1, 0), QORMathVector(1, -1, 0));
  }
  QORV3DCtlHandle* HandleAt(int index) const {
    const QORListPtrQORBaseUnknown& handles = nuvwx->GetHandles();
    return index >= 1 && index <= handles.Size() ? QORSysDynamicCast<QORV3DCtlHandle>(handles[index]) : nullptr;
  }
  // The first direction of a handle's frame in the translation layout.
  QORMathVector LayoutDirectionOf(int index) const {
    QORV3DLay3D* layout = QORSysDynamicCast<QORV3DLay3D>(nuvwx->GetTranslationLayout());
    QORV3DLay3DConstraints c;
    if (!layout || FAILED(layout->GetChildConstraints(HandleAt(index), c))) return QORMathVector(0, 0, 0);
    return c.GetAxis().GetFirstDirection();
  }

  QORSmartPtr<QOR3DAppNUVWXRobot> nuvwx;
};

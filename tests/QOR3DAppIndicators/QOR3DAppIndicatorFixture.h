// Fixture of the indicator tests: a session with a 3D viewer, the library loaded, a client command and flags made for it.
#pragma once

#include "QOR3DAppIndicatorFlag.h"
#include "QOR3DAppIndicatorTestSupport.h"
#include "QOR3DAppSessionTest.h"
#include "QORMouseDevice.h"
#include "QORVidCtlButton.h"

#include <vector>

class QOR3DAppIndicatorFixture : public QOR3DAppSessionTest {
 protected:
  // The viewer's default view shows the model origin at its centre pixel (400, 300).
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    viewer = session->CreateViewer(800.0f, 600.0f);
    client = QORSmartPtr<QOR3DAppTestClientCommand>::Adopt(new QOR3DAppTestClientCommand());
  }
  void TearDown() override {
    for (QORSmartPtr<QOR3DAppIndicatorFlag>& flag : flags)
      if (flag && !flag->IsDelayedDestructionRequested()) flag->RequestDelayedDestruction();
    flags.clear();
    client = nullptr;
    session->EndTransaction();
    // Nothing these tests do is a fault: a report (a missing adapter, template part or style)
    // is one.
    for (const QORCheckReport& r : QORCheckLog::Reports()) ADD_FAILURE() << "reported: " << r.message << " " << r.detail;
    QOR3DAppSessionTest::TearDown();
  }
  // A flag of 100 x 48 pixels, as the layout would size it from its template.
  template <class Flag = QOR3DAppIndicatorFlag>
  Flag* MakeFlag(const char* name) {
    Flag* flag = new Flag(client, QORString(name));
    // The creation reference is the flag's own, handed over by its delayed destruction.
    flags.push_back(QORSmartPtr<QOR3DAppIndicatorFlag>(flag));
    flag->SetMinimumDimension(QORMathVector2Df(100.0f, 48.0f));
    return flag;
  }
  QOR3DAppIndicatorFlag* Anchored(const char* name, const QORMathPoint2Df& connection,
                                  const QORMathPointf& anchor = QORMathPointf(0, 0, 0)) {
    QOR3DAppIndicatorFlag* flag = MakeFlag(name);
    flag->SetAnchorAndConnectionPoint(anchor, connection);
    return flag;
  }
  static QORVidCtlButton* PanButton(QOR3DAppIndicatorFlag* flag) {
    return QORSysDynamicCast<QORVidCtlButton>(flag->TryRetrieveSypNamedObject("PanRect"));
  }
  static QORMathVectorf Position(QOR3DAppIndicatorFlag* flag) {
    return flag->GetRelativeToAbsoluteMatrix(nullptr).GetTranslation();
  }
  void MoveMouse(float x, float y) { viewer->GetMouseDevice()->Move(QORMathPoint2Df(x, y), 0, ++time); }
  int Count(const char* kind) const {
    int n = 0;
    for (const auto& r : client->received) n += r.kind == kind;
    return n;
  }

  QOR3DViewer* viewer = nullptr;
  QORSmartPtr<QOR3DAppTestClientCommand> client;
  std::vector<QORSmartPtr<QOR3DAppIndicatorFlag>> flags;
  unsigned int time = 0;
};

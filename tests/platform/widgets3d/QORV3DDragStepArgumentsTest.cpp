// The arguments of a drag's steps as their receivers keep them: arguments held past a step still describe that
// step, whatever steps follow; arguments followed weakly die with their step rather than change under the
// receiver's eyes.
#include "QORCheck.h"
#include "QORSYPWRefMethEventHandler.h"
#include "QORTransaction.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORV3DHandleScene.h"
#include "QORWeakRef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What one receiver was given at one step: the arguments, held or followed, and what they said then.
struct QORV3DKeptStep {
  QORSmartPtr<QORV3DManipulationEventArgs> held;
  QORBaseUnknown_WR followed;
  QORV3DManipulationEventArgs* given = nullptr;
  std::string event;
  QORMathPoint2Df position, move;
  double along = 0.0;
};

void Keep(std::vector<QORV3DKeptStep>& into, QORV3DManipulationEventArgs* args, bool hold) {
  QORV3DKeptStep k;
  if (hold)
    k.held = QORSmartPtr<QORV3DManipulationEventArgs>(args);
  else
    k.followed.Set(args);
  k.given = args;
  k.event = args->GetEvent() ? args->GetEvent()->GetName() : "";
  k.position = args->GetMousePosition();
  k.move = args->GetMouseMove();
  k.along = args->GetTransformation().GetVector().GetX();
  into.push_back(std::move(k));
}

// A translation handle that keeps the arguments the viewer's editor gives each step.
class QORV3DKeepingHandle : public QORV3DCtlHandleTranslation {
 public:
  void HandleDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) override {
    Keep(given, args, hold);
    QORV3DCtlHandleTranslation::HandleDrag(sender, args);
  }
  bool hold = true;
  std::vector<QORV3DKeptStep> given;
};

// Keeps the arguments of the handle's Translate and Drag events.
class QORV3DKeepingListener : public QORBaseUnknown {
 public:
  void OnStep(QORBaseUnknown*, QORV3DManipulationEventArgs* args) { Keep(raised, args, hold); }
  bool hold = true;
  std::vector<QORV3DKeptStep> raised;
};

class QORV3DDragStepArgumentsTest : public ::testing::Test, protected QORV3DHandleScene {
 protected:
  void SetUp() override {
    _quiet = QORCheckLog::SetQuiet(true);
    top->SetViewpoint(viewer->GetMain3DViewpoint());
    handle = QORSmartPtr<QORV3DKeepingHandle>::Adopt(new QORV3DKeepingHandle());
    top->AddChild(handle.Get());
    handle->SetManipulatorParameters(
        QORV3DManipulatorParameters(QORV3DManipulatorParameters::Line, QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0)));
    listener = QORSmartPtr<QORV3DKeepingListener>::Adopt(new QORV3DKeepingListener());
    for (QORSYPEvent* event : {QORV3DCtlHandleTranslation::Translate(), QORV3DCtlHandle::Drag()}) {
      QORSYPEventHandler* h =
          QORSYPWRefMethEventHandler<QORV3DKeepingListener, QORV3DManipulationEventArgs>::CreateHandler(
              listener.Get(), &QORV3DKeepingListener::OnStep, __FILE__, __LINE__);
      handle->AddHandler(event, h, 0);
      h->Release();
    }
  }
  void TearDown() override {
    listener = nullptr;
    handle = nullptr;
    top = nullptr;
    QORTransaction::End();
    QORCheckLog::SetQuiet(_quiet);
  }
  // A press at the origin's pixel, then a move to each of the model points 10, 20 and 30 along x.
  void DragAlongX() {
    QORManipulator* m = handle->GetManipulator();
    ASSERT_EQ(Mouse()->PressButton(Pixel(QORMathPoint(0, 0, 0)), QORMouseDevice::LeftButton, 0, 1, m), 1);
    for (int i = 1; i <= kSteps; ++i) ASSERT_EQ(Mouse()->Move(Pixel(QORMathPoint(10.0 * i, 0, 0)), 0, 1 + i, m), 1);
  }
  void Release() {
    Mouse()->ReleaseButton(Pixel(QORMathPoint(10.0 * kSteps, 0, 0)), QORMouseDevice::LeftButton, 0, 10,
                           handle->GetManipulator());
  }

  static constexpr int kSteps = 3;
  QORSmartPtr<QORV3DKeepingHandle> handle;
  QORSmartPtr<QORV3DKeepingListener> listener;
  bool _quiet = false;
};

}  // namespace

TEST_F(QORV3DDragStepArgumentsTest, ArgumentsHeldPastTheirStepStillDescribeIt) {
  DragAlongX();
  Release();
  ASSERT_EQ(handle->given.size(), static_cast<size_t>(kSteps));
  ASSERT_EQ(listener->raised.size(), static_cast<size_t>(2 * kSteps)) << "a Translate and a Drag per step";
  for (const std::vector<QORV3DKeptStep>* kept : {&handle->given, &listener->raised}) {
    for (size_t i = 0; i < kept->size(); ++i) {
      SCOPED_TRACE(i);
      const QORV3DKeptStep& k = (*kept)[i];
      ASSERT_NE(k.held, nullptr);
      EXPECT_NEAR(k.along, 10.0, 1e-3) << "each step moves by 10 along the line";
      EXPECT_EQ(k.held->GetEvent() ? k.held->GetEvent()->GetName() : std::string(), k.event);
      EXPECT_EQ(k.held->GetMousePosition(), k.position);
      EXPECT_EQ(k.held->GetMouseMove(), k.move);
      EXPECT_NEAR(k.held->GetTransformation().GetVector().GetX(), k.along, 1e-12);
      for (size_t j = 0; j < i; ++j) EXPECT_NE((*kept)[j].held.Get(), k.held.Get()) << "step " << j;
    }
  }
}

TEST_F(QORV3DDragStepArgumentsTest, ArgumentsFollowedWeaklyDieWithTheirStep) {
  handle->hold = false;
  listener->hold = false;
  DragAlongX();
  ASSERT_EQ(handle->given.size(), static_cast<size_t>(kSteps));
  ASSERT_EQ(listener->raised.size(), static_cast<size_t>(2 * kSteps));
  // Arguments of the steps before the last one are gone: none was made over for a later step.
  for (int i = 0; i + 1 < kSteps; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(handle->given[i].followed.IsNull());
    EXPECT_TRUE(listener->raised[2 * i].followed.IsNull());
    EXPECT_TRUE(listener->raised[2 * i + 1].followed.IsNull());
  }
  Release();
  EXPECT_TRUE(handle->given.back().followed.IsNull()) << "the drag is over";
}

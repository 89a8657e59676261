// The viewer's editor begins a handle drag where the button went down: the begin arguments carry the pressed position
// and its picked point, whatever the first move, and a later press starts afresh.
#include "QOR3DViewer.h"
#include "QOR3DViewpoint.h"
#include "QORCheck.h"
#include "QORMouseDevice.h"
#include "QORSYPWRefMethEventHandler.h"
#include "QORTransaction.h"
#include "QORV3DCtlHandleTranslation.h"
#include "QORV3DHandleScene.h"
#include "QORV3DViewerEditor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies what each BeginDrag event carries while the handler runs, so the test can read it after
// the drag. The three vectors grow together: the same index in each belongs to the same drag.
class QORV3DBeginDragRecorder : public QORBaseUnknown {
 public:
  void OnBegin(QORBaseUnknown*, QORV3DMouseEventArgs* args) {
    picked.push_back(args->GetPickedElementIntersectionPoint());
    positions.push_back(args->GetMousePosition());
    buttons.push_back(args->GetPressedButton());
  }
  std::vector<QORMathPoint> picked;
  std::vector<QORMathPoint2Df> positions;
  std::vector<int> buttons;
};

// Joins the scene to a translation handle that slides along the model x axis, with a recorder
// listening to the handle's BeginDrag. The scene is a base class, so its viewer outlives the
// handle and the recorder declared here.
class QORV3DViewerEditorBeginDragTest : public ::testing::Test, protected QORV3DHandleScene {
 protected:
  void SetUp() override {
    _quiet = QORCheckLog::SetQuiet(true);
    // The top widget gets its viewpoint before the handle joins it, so the handle is added to a
    // tree that is already attached.
    top->SetViewpoint(viewer->GetMain3DViewpoint());
    handle = QORSmartPtr<QORV3DCtlHandleTranslation>::Adopt(new QORV3DCtlHandleTranslation());
    top->AddChild(handle.Get());
    handle->SetManipulatorParameters(
        QORV3DManipulatorParameters(QORV3DManipulatorParameters::Line, QORMathPoint(0, 0, 0), QORMathVector(1, 0, 0)));
    recorder = QORSmartPtr<QORV3DBeginDragRecorder>::Adopt(new QORV3DBeginDragRecorder());
    QORSYPEventHandler* h = QORSYPWRefMethEventHandler<QORV3DBeginDragRecorder, QORV3DMouseEventArgs>::CreateHandler(
        recorder.Get(), &QORV3DBeginDragRecorder::OnBegin, __FILE__, __LINE__);
    handle->AddHandler(QORV3DCtlHandle::BeginDrag(), h, 0);
    // Gives up the creator's reference; the registration made above goes on delivering events
    // without it.
    h->Release();
  }
  // The widgets go first, then the transaction is ended. The log setting is put back last, so the
  // clean-up still runs under the quiet setting.
  void TearDown() override {
    handle = nullptr;
    top = nullptr;
    QORTransaction::End();
    QORCheckLog::SetQuiet(_quiet);
  }
  QORSmartPtr<QORV3DCtlHandleTranslation> handle;
  QORSmartPtr<QORV3DBeginDragRecorder> recorder;
  bool _quiet = false;
};

}  // namespace

// Each row runs a whole drag of press, two moves and release on the same handle, then compares the
// latest record with the press.
TEST_F(QORV3DViewerEditorBeginDragTest, TheBeginOfADragCarriesThePressedPixel) {
  QORMouseDevice* mouse = viewer->GetMouseDevice();
  QORManipulator* m = handle->GetManipulator();
  QORSmartPtr<QORV3DViewerEditor> editor =
      QORSmartPtr<QORV3DViewerEditor>::Adopt(QORV3DViewerEditor::Acquire(viewer.Get()));
  const struct {
    const char* name;
    QORMathPoint press, firstMove;
    int button;
  } rows[] = {{"left, far first move", {3, 0, 0}, {9, 0, 0}, QORMouseDevice::LeftButton},
              {"left, short first move", {-2, 1, 0}, {-1.5, 1, 0}, QORMouseDevice::LeftButton},
              {"middle", {5, -2, 0}, {1, -2, 0}, QORMouseDevice::MiddleButton}};
  // Runs on across the rows, so each event is later than the one before it, also from one drag to
  // the next.
  unsigned int time = 1;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QORMathPoint2Df at = Pixel(row.press), to = Pixel(row.firstMove);
    ASSERT_EQ(mouse->PressButton(at, row.button, 0, time++, m), 1);
    ASSERT_EQ(mouse->Move(to, 0, time++, m), 1);
    // A second move within the same drag, which must not raise another begin; the count after the
    // loop would show it.
    ASSERT_EQ(mouse->Move(Pixel(QORMathPoint(20, 0, 0)), 0, time++, m), 1);
    ASSERT_EQ(mouse->ReleaseButton(to, row.button, 0, time++, m), 1);
    ASSERT_FALSE(recorder->picked.empty());
    // In the first row this expects x = 3, where the button went down, and not 9, where the first
    // move led. The tolerance leaves room for the way through float pixels and back.
    EXPECT_NEAR(recorder->picked.back().GetX(), row.press.GetX(), 1e-4);
    EXPECT_NEAR(recorder->picked.back().GetY(), row.press.GetY(), 1e-4);
    // The arguments give the position in the editor's own units, so the pressed pixel is converted
    // by the same editor before comparing.
    EXPECT_EQ(recorder->positions.back(), editor->ToMousePosition(at));
    // The arguments number buttons one higher than the mouse device does.
    EXPECT_EQ(recorder->buttons.back(), row.button + 1);
  }
  // One begin for each row, although every drag made two moves.
  EXPECT_EQ(recorder->picked.size(), std::size(rows));
}

// Information tunnelled into a control's controls, and the arguments of pointer events routed to widgets.
#include "QORBoxingOf.h"
#include "QORDeviceEvent.h"
#include "QORVidCtl.h"
#include "QORVidGP.h"
#include "QORVidLayCollection.h"
#include "QORVidMouseEventArgs.h"
#include "QORVidTestLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Probes are made from a name alone, so they find the record through this pointer. It is null
// outside a test, and probes then record nothing.
std::vector<std::string>* g_seen = nullptr;

// Records the tunnelled information it receives, then hands it on.
class QORTunnelProbeCtl : public QORVidCtl {
 public:
  using QORVidCtl::QORVidCtl;
  // The entry is written before the base class passes the information on, so a control stands in
  // the record ahead of the controls inside it.
  void TunnelInformation(int kind, QORBaseUnknown* information) override {
    // The -1 stays when there is nothing to unbox, so a null information reads as "First:4:-1"
    // where a boxed 1 reads as "First:4:1".
    int flag = -1;
    QORBoxingOfint::Unbox(information, flag);
    if (g_seen) g_seen->push_back(GetName().str() + ":" + std::to_string(kind) + ":" + std::to_string(flag));
    // The pointer is cleared before the removal, so the probe drops its sibling once. The removal
    // comes before the base call, while the father's own walk over its children is still under
    // way.
    if (QORVidWidget* dropped = dropSibling) {
      dropSibling = nullptr;
      if (QORVidContainer* father = QORSysDynamicCast<QORVidContainer>(dropped->GetFatherWidget()))
        father->RemoveChild(dropped);
    }
    QORVidCtl::TunnelInformation(kind, information);
  }
  // This holds no reference, so the sibling must still be alive when the probe is reached.
  QORVidWidget* dropSibling = nullptr;
};

class QORVidTunnelInformationTest : public QORVidQuietTest {
 protected:
  void SetUp() override {
    QORVidQuietTest::SetUp();
    g_seen = &seen;
  }
  void TearDown() override {
    // The record belongs to the fixture and dies with it, so the global must not go on pointing at
    // it.
    g_seen = nullptr;
    QORVidQuietTest::TearDown();
  }
  std::vector<std::string> seen;
};
}  // namespace

TEST_F(QORVidTunnelInformationTest, InformationReachesEveryControlInsideDepthFirstThroughLayouts) {
  // The tree is Window holding Layout and Second, Layout holding First, and First holding Inner.
  QORSmartPtr<QORTunnelProbeCtl> window = Make<QORTunnelProbeCtl>("Window");
  QORSmartPtr<QORVidLayCollection> layout = Make<QORVidLayCollection>("Layout");
  QORSmartPtr<QORTunnelProbeCtl> first = Make<QORTunnelProbeCtl>("First");
  QORSmartPtr<QORTunnelProbeCtl> inner = Make<QORTunnelProbeCtl>("Inner");
  QORSmartPtr<QORTunnelProbeCtl> second = Make<QORTunnelProbeCtl>("Second");
  ASSERT_EQ(window->AddChild(layout.Get()), S_OK);
  ASSERT_EQ(layout->AddChild(first.Get()), S_OK);
  ASSERT_EQ(first->AddChild(inner.Get()), S_OK);
  ASSERT_EQ(window->AddChild(second.Get()), S_OK);
  QORBaseUnknown_var flag = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(1));
  // Layout is no probe and leaves no entry, yet First inside it is reached. Inner comes before
  // Second because First's branch is finished before the window's next child.
  window->TunnelInformation(QORVidCtl::TunnelPointerHeld, flag.Get());
  EXPECT_EQ(seen, (std::vector<std::string>{"Window:4:1", "First:4:1", "Inner:4:1", "Second:4:1"}));

  // A control that takes a later sibling away on the way: that sibling is not visited, and
  // nothing dangles.
  seen.clear();
  first->dropSibling = second.Get();
  // The test gives up its reference, so it no longer keeps the sibling alive when First removes it
  // in the middle of the walk.
  second.Reset();
  window->TunnelInformation(QORVidCtl::TunnelPointerHeld, nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"Window:4:-1", "First:4:-1", "Inner:4:-1"}));
}

TEST_F(QORVidTunnelInformationTest, MouseEventArgumentsTakeTheToolkitsButtonsAndModifierMasks) {
  // Device buttons count from 0 and the arguments' buttons from 1, so 1 becomes 2 and 2 becomes 3.
  // A move, given as -1, and a button past the third both become 0, no button. Modifier masks are
  // translated one by one and may be combined.
  const struct {
    const char* name;
    int deviceButton;
    unsigned int deviceModifiers;
    int button;
    unsigned int modifiers;
  } rows[] = {
      {"left, no key", 0, 0, 1, 0},
      {"middle with shift", 1, QORDeviceEvent::ShiftMask, 2, QORVidMouseEventArgs::SHIFT_MASK},
      {"right with ctrl and alt", 2, QORDeviceEvent::CtrlMask | QORDeviceEvent::AltMask, 3,
       QORVidMouseEventArgs::CTRL_MASK | QORVidMouseEventArgs::ALT_MASK},
      {"a move", -1, QORDeviceEvent::AltMask, 0, QORVidMouseEventArgs::ALT_MASK},
      {"a side button", 3, 0, 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QORSmartPtr<QORVidMouseEventArgs> args = QORSmartPtr<QORVidMouseEventArgs>::Adopt(new QORVidMouseEventArgs(
        QORVidGP::MoveOver(), 42, nullptr, QORMathPoint2Df(3.0f, 4.0f),
        QORVidMouseEventArgs::ModifiersOfDeviceState(row.deviceModifiers), false,
        QORVidMouseEventArgs::ButtonOfDeviceButton(row.deviceButton)));
    EXPECT_EQ(args->GetButton(), row.button);
    EXPECT_EQ(args->GetModifiers(), row.modifiers);
    EXPECT_EQ(args->GetTimeStamp(), 42u);
    EXPECT_EQ(args->GetEvent(), QORVidGP::MoveOver());
  }
}

// The colour manager: shared service and client ids, colour readers and painters, property bindings that follow the roles, client callbacks.
#include "QOR3DAppColorManager.h"

#include "QOR3DAppColorFactory.h"
#include "QOR3DAppColorRoleRegistry.h"
#include "QOR3DAppColorSettings.h"
#include "QOR3DAppColorTestSupport.h"
#include "QOR3DViewer.h"
#include "QORGraphicAttributeSet.h"
#include "QORRep.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {
typedef QOR3DAppColorFactory F;

class QOR3DAppColorManagerTest : public QOR3DAppColorTest {};

// Works on the colour in place. The division is an integer one, so an opaque alpha of 255 becomes
// 127 (0x7F), the value the expectations below rely on.
void HalveAlpha(QORVidRGBA& colour) { colour.SetAlpha(static_cast<uint8_t>(colour.GetAlpha() / 2)); }

// Keeps one inner list of role ids per callback call, so a test can tell one call with two roles
// from two calls with one each. The callback captures this, so the log must stay alive and in
// place for as long as a manager may call it.
struct QORRolesLog {
  std::vector<std::vector<int>> calls;
  QOR3DAppColorRolesCallback Callback() {
    return [this](const std::vector<QOR3DAppColorRole>& roles) { calls.push_back(IdsOf(roles)); };
  }
};
}  // namespace

// The two managers of the inner block live together and read through one cache. Leaving the block
// destroys both, and with them the service, which is what makes the third manager read the
// repositories again.
TEST_F(QOR3DAppColorManagerTest, ManagersShareOneServiceAndGetGrowingIds) {
  const QOR3DAppColorRole& role = Role(F::ViewAligned);
  {
    QOR3DAppColorManager first, second;
    EXPECT_EQ(first.GetClientId(), 1);
    EXPECT_EQ(second.GetClientId(), 2);
    EXPECT_EQ(first.GetColor(role), second.GetColor(role));
    // Behind the service's back: the living cache keeps what it read.
    const unsigned values[3] = {4, 5, 6};
    const int userDefined = QOR3DAppColorTemplateUserDefined;
    // Written straight to the repository, not through the settings, so no change is announced. The
    // template is switched to the user-defined one along with the value, and the manager created
    // after the block then reads 4, 5, 6.
    Repository("QOR3DAppColors")->WriteAttr("ViewAligned", values, 3);
    General()->WriteAttr("SelectedTemplate", &userDefined, 1);
    EXPECT_EQ(second.GetColor(role), Shipped("QOR3DAppColors", F::ViewAligned));
  }
  // A new service reads the repositories afresh.
  QOR3DAppColorManager third;
  // The count of client ids outlives the service: it goes on from 2 to 3 and does not start over
  // with the new service.
  EXPECT_EQ(third.GetClientId(), 3);
  EXPECT_EQ(third.GetColor(role), QORVidRGBA(4, 5, 6, 255));
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

TEST_F(QOR3DAppColorManagerTest, ReadersGiveTheRoleColourThroughTheModifier) {
  QOR3DAppColorManager manager;
  QOR3DAppColorSettings settings;
  const QOR3DAppColorRole& role = Role(F::ManipulatorDefault);
  // One stored colour and what each reader must give for it: read is the colour after the optional
  // modifier, packed the same colour as one word with red in the highest byte and alpha in the
  // lowest.
  struct Row {
    QORVidRGBA stored;
    bool halve;
    QORVidRGBA read;
    unsigned int packed;
  };
  // Colours stored with three components are opaque. In the second row 255, 0, 0 with alpha 255 is
  // halved to alpha 127, which packs to 0xFF00007F; in the third 0x12, 0x34, 0x56 stays opaque and
  // packs to 0x123456FF.
  const Row rows[] = {
      {{255, 0, 0}, false, {255, 0, 0, 255}, 0xFF0000FFu},
      {{255, 0, 0}, true, {255, 0, 0, 127}, 0xFF00007Fu},
      {{0x12, 0x34, 0x56}, false, {0x12, 0x34, 0x56, 255}, 0x123456FFu},
      {{0, 0, 0}, true, {0, 0, 0, 127}, 0x0000007Fu},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.packed);
    settings.SetColor(role, row.stored);
    const QOR3DAppColorModifier modifier = row.halve ? QOR3DAppColorModifier(&HalveAlpha) : QOR3DAppColorModifier();
    // The modifier must act on a copy. Every reader and painter below applies it again to the same
    // role, and a halved alpha kept in the cache would show up as 63 on the second read.
    EXPECT_EQ(manager.GetColor(role, modifier), row.read);
    EXPECT_EQ(manager.GetColorInt(role, modifier), row.packed);
    // 9 occurs in none of the expected components, so an output the call leaves unwritten makes
    // the comparison fail.
    unsigned r = 9, g = 9, b = 9, a = 9;
    manager.GetColorRGBA(role, r, g, b, a, modifier);
    EXPECT_EQ(r, row.read.GetRed());
    EXPECT_EQ(g, row.read.GetGreen());
    EXPECT_EQ(b, row.read.GetBlue());
    EXPECT_EQ(a, row.read.GetAlpha());

    QORSmartPtr<QORRep> rep = QORSmartPtr<QORRep>::Adopt(new QORRep());
    manager.ApplyToRep(*rep, role, modifier);
    rep->GetColorRGBA(r, g, b, a);
    EXPECT_EQ(r, row.read.GetRed());
    EXPECT_EQ(a, row.read.GetAlpha());

    // In the first word only the bit 0x02000000 is added (0xFD becomes 0xFF) and the rest is kept;
    // the second word is replaced by the packed colour.
    QORGraphicAttributeSet set{0xFD040400u, 0x000000FFu};
    manager.ApplyToGraphicAttrSet(set, role, modifier);
    EXPECT_EQ(set, (QORGraphicAttributeSet{0xFF040400u, row.packed}));
  }
}

TEST_F(QOR3DAppColorManagerTest, PropertiesBoundToARoleFollowEveryChangeOfIt) {
  QOR3DAppColorManager manager;
  QOR3DAppColorSettings settings;
  const QOR3DAppColorRole& role = Role(F::FirstAxisDirectionColor);
  // The second target has two properties bound to the same role, one of them with a modifier,
  // which shows that a modifier belongs to a single binding and not to the role or the target.
  QORColorTarget a, b({"XDirectionColor", "XDirectionColorHalfAlpha"});
  manager.ConnectSypProperty(a.Introspectable(), "Colour", role);
  manager.ConnectSypProperty(b.Introspectable(), "XDirectionColor", role);
  manager.ConnectSypProperty(b.Introspectable(), "XDirectionColorHalfAlpha", role, &HalveAlpha);

  // At once: the role's colour as an explicit colour (float 1.0, integers 0).
  const QORVidRGBA shipped = Shipped("QOR3DAppColors", F::FirstAxisDirectionColor);
  QORVidRGBA half = shipped;
  HalveAlpha(half);
  EXPECT_EQ(a.Get(), BoundColor(shipped));
  EXPECT_EQ(b.Get("XDirectionColor"), BoundColor(shipped));
  EXPECT_EQ(b.Get("XDirectionColorHalfAlpha"), BoundColor(half));

  // Each change reaches each property once, however it came about.
  const QORVidRGBA changes[] = {{10, 20, 30, 255}, {40, 50, 60, 255}};
  for (const QORVidRGBA& colour : changes) {
    a.ClearReceived();
    b.ClearReceived();
    settings.SetColor(role, colour);
    QORVidRGBA halved = colour;
    HalveAlpha(halved);
    // The whole list of received values is compared, not just the last one, so a change delivered
    // twice fails as much as one that is lost.
    EXPECT_EQ(a.Received(), (std::vector<QORVidColor>{BoundColor(colour)}));
    EXPECT_EQ(b.Received("XDirectionColor"), (std::vector<QORVidColor>{BoundColor(colour)}));
    EXPECT_EQ(b.Received("XDirectionColorHalfAlpha"), (std::vector<QORVidColor>{BoundColor(halved)}));
  }
  // Loading a template changes the role without a SetColor call for it, and the binding must
  // follow this as well.
  settings.LoadHighContrastColors();
  EXPECT_EQ(a.Get(), BoundColor(Shipped("QOR3DAppColors_HighContrast", F::FirstAxisDirectionColor)));

  // Another role's change is not theirs.
  a.ClearReceived();
  settings.SetColor(Role(F::SecondAxisDirectionColor), QORVidRGBA(1, 1, 1));
  EXPECT_EQ(a.ReceivedCount(), 0u);
  // The targets are declared after the manager and so are destroyed before it; this ends the
  // bindings while both sides still exist.
  manager.DisconnectAllSypProperties();
}

// Three bindings, a.P, a.Q and b.P, are taken away by property, then by target, then all together.
// The deliveries per change go down accordingly: 3, 2, 1, 0.
TEST_F(QOR3DAppColorManagerTest, DisconnectingEndsOnlyWhatItNames) {
  QOR3DAppColorManager manager;
  QOR3DAppColorSettings settings;
  const QOR3DAppColorRole& role = Role(F::ViewAligned);
  QORColorTarget a({"P", "Q"}), b({"P"});
  manager.ConnectSypProperty(a.Introspectable(), "P", role);
  manager.ConnectSypProperty(a.Introspectable(), "Q", role);
  manager.ConnectSypProperty(b.Introspectable(), "P", role);
  // Clears both targets before setting a new grey, so the counts read afterwards belong to this
  // one change.
  auto change = [&](uint8_t v) {
    a.ClearReceived();
    b.ClearReceived();
    settings.SetColor(role, QORVidRGBA(v, v, v));
  };

  manager.DisconnectSypProperty(b.Introspectable(), "Q");  // never bound: nothing happens
  manager.DisconnectSypProperty(QORColorTarget().Introspectable(), "P");
  change(1);
  EXPECT_EQ(a.ReceivedCount() + b.ReceivedCount(), 3u);

  manager.DisconnectSypProperty(a.Introspectable(), "P");
  change(2);
  // Both the target and the name must match for a binding to end: Q on the same target and P on
  // the other one still receive the change.
  EXPECT_EQ(a.Received("P").size(), 0u);
  EXPECT_EQ(a.Received("Q").size(), 1u);
  EXPECT_EQ(b.Received("P").size(), 1u);

  manager.DisconnectAllSypPropertiesForIntrospectable(a.Introspectable());
  change(3);
  EXPECT_EQ(a.ReceivedCount(), 0u);
  EXPECT_EQ(b.ReceivedCount(), 1u);

  manager.DisconnectAllSypProperties();
  change(4);
  EXPECT_EQ(a.ReceivedCount() + b.ReceivedCount(), 0u);
  EXPECT_EQ(QORCheckLog::Count(), 0);
}

// Within one manager a binding is identified by its target and property; role and modifier are
// only what it holds. Connecting again therefore overwrites these and adds no second binding.
TEST_F(QOR3DAppColorManagerTest, BindingAPropertyAgainReplacesItsBinding) {
  QOR3DAppColorManager manager;
  QOR3DAppColorSettings settings;
  const QOR3DAppColorRole& x = Role(F::FirstAxisDirectionColor);
  const QOR3DAppColorRole& y = Role(F::SecondAxisDirectionColor);
  QORColorTarget target;
  // Bound to x, then to x with a modifier, then to y: only y counts.
  manager.ConnectSypProperty(target.Introspectable(), "Colour", x);
  manager.ConnectSypProperty(target.Introspectable(), "Colour", x, &HalveAlpha);
  manager.ConnectSypProperty(target.Introspectable(), "Colour", y);
  EXPECT_EQ(target.Get(), BoundColor(Shipped("QOR3DAppColors", F::SecondAxisDirectionColor)));
  target.ClearReceived();
  settings.SetColor(x, QORVidRGBA(1, 2, 3));
  EXPECT_EQ(target.ReceivedCount(), 0u);
  settings.SetColor(y, QORVidRGBA(4, 5, 6));
  EXPECT_EQ(target.Received(), (std::vector<QORVidColor>{BoundColor(QORVidRGBA(4, 5, 6))}));

  // The same binding twice is one binding: one disconnection ends it.
  manager.ConnectSypProperty(target.Introspectable(), "Colour", y);
  manager.DisconnectSypProperty(target.Introspectable(), "Colour");
  target.ClearReceived();
  settings.SetColor(y, QORVidRGBA(7, 8, 9));
  EXPECT_EQ(target.ReceivedCount(), 0u);
}

TEST_F(QOR3DAppColorManagerTest, TwoManagersBindingOnePropertyEachKeepTheirOwn) {
  QOR3DAppColorSettings settings;
  const QOR3DAppColorRole& role = Role(F::ViewAligned);
  QORColorTarget target;
  // Held by pointer so that it can be destroyed while the second manager, and with it the shared
  // service, lives on.
  auto first = std::make_unique<QOR3DAppColorManager>();
  QOR3DAppColorManager second;
  first->ConnectSypProperty(target.Introspectable(), "Colour", role);
  second.ConnectSypProperty(target.Introspectable(), "Colour", role);
  first.reset();  // its destructor disconnects its binding, not the second manager's
  target.ClearReceived();
  settings.SetColor(role, QORVidRGBA(3, 3, 3));
  // Exactly one delivery is left: two would mean that the first manager's binding outlived it,
  // none that its destructor also took the second manager's.
  EXPECT_EQ(target.Received(), (std::vector<QORVidColor>{BoundColor(QORVidRGBA(3, 3, 3))}));
}

TEST_F(QOR3DAppColorManagerTest, ABindingKeepsItsTargetUntilItIsDisconnected) {
  QOR3DAppColorManager manager;
  QORColorTarget target;
  // The count before binding is the baseline. While bound it only has to be higher, since the
  // number of references a binding takes is not fixed here, but after disconnecting it must be
  // exactly this again.
  const unsigned long alone = target.Block()->GetRefCount();
  manager.ConnectSypProperty(target.Introspectable(), "Colour", Role(F::ViewAligned));
  EXPECT_GT(target.Block()->GetRefCount(), alone);
  manager.DisconnectSypProperty(target.Introspectable(), "Colour");
  EXPECT_EQ(target.Block()->GetRefCount(), alone);
  // A target without the property is bound all the same, and let go the same way.
  manager.ConnectSypProperty(target.Introspectable(), "NoSuchProperty", Role(F::ViewAligned));
  EXPECT_GT(target.Block()->GetRefCount(), alone);
  manager.DisconnectAllSypPropertiesForIntrospectable(target.Introspectable());
  EXPECT_EQ(target.Block()->GetRefCount(), alone);
}

TEST_F(QOR3DAppColorManagerTest, ARoleOutsideTheRegistryBindsNothingAndIndexesNothing) {
  QOR3DAppColorManager manager;
  QOR3DAppColorSettings settings;
  // Fills the registry first, so the role below is refused because of its own id and not because
  // there are no roles at all.
  Role(F::ViewAligned);  // 40 roles registered
  QORColorTarget target;
  // Carries the repository and attribute names of a real role but not its id. The black result
  // below shows that colours are looked up by id and never by name.
  const QOR3DAppColorRole outside = QOR3DAppColorRoleRegistry::MakeUnregisteredRole("QOR3DAppColors", "ViewAligned");
  manager.ConnectSypProperty(target.Introspectable(), "Colour", outside);
  EXPECT_EQ(QORCheckLog::Count("role.GetID() < QOR3DAppColorRoleRegistry::GetRoleCount()"), 1);
  EXPECT_EQ(target.ReceivedCount(), 0u);
  EXPECT_EQ(manager.GetColor(outside), QORVidRGBA(0, 0, 0, 255));
  EXPECT_EQ(manager.GetColorInt(outside), 0x000000FFu);
  // Nothing of it follows changes, and watching it is harmless.
  manager.SetCallbackFunction([](const std::vector<QOR3DAppColorRole>&) {});
  EXPECT_EQ(manager.AddCallback(outside), S_OK);
  settings.LoadHighContrastColors();
  EXPECT_EQ(target.ReceivedCount(), 0u);
}

// AddCallback has three answers: E_FAIL while no function is set, S_OK for a newly watched role,
// and 1, still a success code, for a role that is already watched.
TEST_F(QOR3DAppColorManagerTest, CallbacksNeedAnEntryAndWatchEachRoleOnce) {
  QOR3DAppColorManager manager;
  const QOR3DAppColorRole& role = Role(F::ViewAligned);
  EXPECT_EQ(manager.AddCallback(role), E_FAIL);
  manager.SetCallbackFunction([](const std::vector<QOR3DAppColorRole>&) {});
  EXPECT_EQ(manager.AddCallback(role), S_OK);
  EXPECT_EQ(manager.AddCallback(role), 1);
  // Replacing the function keeps the watched roles; removing drops both.
  QORRolesLog log;
  manager.SetCallbackFunction(log.Callback());
  EXPECT_EQ(manager.AddCallback(role), 1);
  QOR3DAppColorSettings settings;
  settings.SetColor(role, QORVidRGBA(1, 1, 1));
  // One change gives one call, although AddCallback was called three times for the role.
  EXPECT_EQ(log.calls, (std::vector<std::vector<int>>{{role.GetID()}}));
  manager.RemoveAllCallbacks();
  EXPECT_EQ(manager.AddCallback(role), E_FAIL);
  settings.SetColor(role, QORVidRGBA(2, 2, 2));
  EXPECT_EQ(log.calls.size(), 1u);
}

TEST_F(QOR3DAppColorManagerTest, AClientHearsOnlyTheChangesOfTheRolesItWatchesInIdOrder) {
  QOR3DAppColorManager manager;
  QOR3DAppColorSettings settings;
  QORRolesLog log;
  manager.SetCallbackFunction(log.Callback());
  const F::Role watched[] = {F::ThirdAxisDirectionColor, F::FifthAxisDirectionColor};
  // Registered with the fifth axis first, so the order third, fifth expected below can only come
  // from sorting by id, not from the order of registration.
  for (F::Role role : {watched[1], watched[0]}) manager.AddCallback(Role(role));

  // The roles a row changes and the calls this must lead to, each call being a list of ids. An
  // empty outer list means no call at all, not a call without roles.
  struct Row {
    std::vector<F::Role> changed;
    std::vector<std::vector<int>> calls;
  };
  const int third = Role(F::ThirdAxisDirectionColor).GetID(), fifth = Role(F::FifthAxisDirectionColor).GetID();
  // In the first row three roles change at once but the fourth axis is not watched, so a single
  // call brings the third and fifth. In the second only the fifth is watched, and in the last none
  // is.
  const Row rows[] = {
      {{F::ThirdAxisDirectionColor, F::FourthAxisDirectionColor, F::FifthAxisDirectionColor}, {{third, fifth}}},
      {{F::FifthAxisDirectionColor, F::ViewAligned}, {{fifth}}},
      {{F::FourthAxisDirectionColor}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.changed.size());
    // Each role changed on its own first, then all of them at once, back to the default.
    for (F::Role role : row.changed) settings.SetColor(Role(role), QORVidRGBA(1, 2, 3));
    // The single changes above made calls of their own. They are dropped here so that only the
    // joint change by LoadDefaultColors is compared, which also puts the roles back for the next
    // row.
    log.calls.clear();
    settings.LoadDefaultColors();
    EXPECT_EQ(log.calls, row.calls);
  }
}

TEST_F(QOR3DAppColorManagerTest, ACallbackMayDestroyTheLastManager) {
  QOR3DAppColorSettings settings;
  auto manager = std::make_unique<QOR3DAppColorManager>();
  QORColorTarget target;
  manager->ConnectSypProperty(target.Introspectable(), "Colour", Role(F::ViewAligned));
  // Destroys the manager, the only one there is, while the service is still passing on the change.
  // The service must therefore stay usable until that notification has ended.
  manager->SetCallbackFunction([&](const std::vector<QOR3DAppColorRole>&) { manager.reset(); });
  manager->AddCallback(Role(F::ViewAligned));
  settings.SetColor(Role(F::ViewAligned), QORVidRGBA(5, 5, 5));
  EXPECT_FALSE(manager);
  // The property bound by the destroyed manager still has the new colour: the change that
  // triggered the callback is not lost.
  EXPECT_EQ(target.Get(), BoundColor(QORVidRGBA(5, 5, 5)));
  // The service is gone with its last manager: its bindings with it.
  target.ClearReceived();
  settings.SetColor(Role(F::ViewAligned), QORVidRGBA(6, 6, 6));
  EXPECT_EQ(target.ReceivedCount(), 0u);
}

TEST_F(QOR3DAppColorManagerTest, ABackgroundIsLightWhenItsBlueIsAboveOneHalf) {
  QOR3DAppColorManager manager;
  QOR3DViewer* viewer = session->CreateViewer(400, 300);
  struct Row {
    float r, g, b;
    bool light;
  };
  // Red and green are set against blue to show that they do not count: 0.9, 0.9, 0.4 is bright but
  // not light, while 0, 0, 0.6 is dark but light. The limit itself is excluded, so 0.5 gives false
  // and 0.51 true.
  const Row rows[] = {{0.9f, 0.9f, 0.4f, false}, {0.0f, 0.0f, 0.6f, true}, {1.0f, 1.0f, 0.5f, false},
                      {0.0f, 0.0f, 0.51f, true}, {0.2f, 0.2f, 0.25f, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.b);
    ASSERT_EQ(viewer->GetVizViewer()->SetBackgroundColor(row.r, row.g, row.b), S_OK);
    EXPECT_EQ(manager.GetIsLightBackground(viewer), row.light);
  }
  // Without a viewer there is no background to read, and the answer is false.
  EXPECT_FALSE(manager.GetIsLightBackground(nullptr));
}

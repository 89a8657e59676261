// The macro-input flag and the indicator group: membership, collapsing into rows and expanding, rows acting for members, placement policies, colours and roles.
#include "QOR3DAppIndicatorFixture.h"
#include "QOR3DAppIndicatorGroup.h"
#include "QOR3DAppMacroInputFlag.h"
#include "QORBoxingOf.h"
#include "QORFillDictionary.h"
#include "QORVidCtlRect.h"
#include "QORVidFraDialogBox.h"
#include "QORVidGPLabel.h"
#include "QORVidGPSquare.h"
#include "QORVidLayGrid.h"
#include "QORVidLayLayer.h"

#include <string>
#include <vector>

namespace {

// Collapses macro-input flags into an indicator group and expands them again, watching both sides
// of the membership. A flag joins by its own SetGroup or by the group's Append. Group then hides
// the members and shows the group with one row for each of them, holding the member's content;
// Ungroup gives the contents back and shows the members again. Rows exist only while the group is
// collapsed, so the helpers that look for them can return null. Gestures on a row act on its
// member, whose notifications reach the client.
class QOR3DAppIndicatorGroupTest : public QOR3DAppIndicatorFixture {
 protected:
  QOR3DAppIndicatorGroup* MakeGroup(const char* name, unsigned char visible = 0) {
    QOR3DAppIndicatorGroup* group = new QOR3DAppIndicatorGroup(QORUnicodeString(name), visible);
    // A group is a flag too, so the fixture's list keeps it and TearDown requests its destruction
    // if the test has not.
    flags.push_back(QORSmartPtr<QOR3DAppIndicatorFlag>(group));
    group->SetMinimumDimension(QORMathVector2Df(100.0f, 48.0f));
    return group;
  }
  QOR3DAppMacroInputFlag* Member(const char* name, float x, float y) {
    QOR3DAppMacroInputFlag* m = MakeFlag<QOR3DAppMacroInputFlag>(name);
    m->SetContent(QORUnicodeString(name));
    m->SetPositionOnScreen(QORMathPoint2Df(x, y));
    // Members are connected at once, so that each has its dialog box and a position a group can
    // take over.
    m->ConnectToFrame();
    return m;
  }
  static QORVidLayGrid* Rows(QOR3DAppIndicatorGroup* group) {
    return QORSysDynamicCast<QORVidLayGrid>(group->GetExpanderWidget());
  }
  static QORVidLayLayer* RowLayer(QOR3DAppIndicatorGroup* group, int row) {
    // Rows count from 0, and a missing grid gives null instead of a crash, so tests can ask before
    // a group is collapsed or after it is expanded.
    QORVidLayGrid* grid = Rows(group);
    return grid ? QORSysDynamicCast<QORVidLayLayer>(grid->GetChildWidget(row)) : nullptr;
  }
  static QORVidCtlRect* RowRect(QOR3DAppIndicatorGroup* group, int row) {
    QORVidLayLayer* layer = RowLayer(group, row);
    // The first child of a row's layer is the rectangle that receives the gestures.
    return layer ? QORSysDynamicCast<QORVidCtlRect>(layer->GetChildWidget(0)) : nullptr;
  }
  // A group collapsed onto the first of its two members, made to join it by joining it
  // themselves (SetGroup) or by the group's Append.
  struct Collapsed {
    QOR3DAppIndicatorGroup* group;
    QOR3DAppMacroInputFlag* first;
    QOR3DAppMacroInputFlag* second;
  };
  Collapsed CollapsedPair(bool appended) {
    // The two members stand 200 pixels apart, so the position of the group tells which of them it
    // took.
    Collapsed c{MakeGroup("Holes"), Member("Hole1", 100, 100), Member("Hole2", 300, 100)};
    for (QOR3DAppMacroInputFlag* m : {c.first, c.second}) {
      if (appended) c.group->Append(m);
      else m->SetGroup(c.group);
    }
    // Collapses only after both have joined, so the two rows come from this call and not from a
    // later join.
    c.group->Group(c.first);
    return c;
  }
  // The client lets the flag go and the transaction ends: the flag is freed.
  void Release(QOR3DAppIndicatorFlag* flag) {
    // The order matters: the request hands over the flag's creation reference, the erase drops the
    // fixture's own, and only then can the end of the transaction free the flag. A reference left
    // in the list would keep it alive.
    flag->RequestDelayedDestruction();
    std::erase_if(flags, [flag](const QORSmartPtr<QOR3DAppIndicatorFlag>& f) { return f.Get() == flag; });
    session->EndTransaction();
  }
};

TEST_F(QOR3DAppIndicatorGroupTest, MacroInputFlagStyleContentAndAnnouncements) {
  EXPECT_TRUE(QORObjectDictionary::IsRegistered("QOR3DAppMacroInputFlagSYPMetaClassBuilder"));
  QOR3DAppMacroInputFlag* flag = MakeFlag<QOR3DAppMacroInputFlag>("Macro");
  EXPECT_EQ(flag->GetTemplateName(), QORUnicodeString("QOR3DAppMacroInputFlag"));
  EXPECT_TRUE(flag->TryRetrieveSypNamedObject("GroupButton"));
  QOR3DAppAnnouncements announced(flag, {"ContentWidget", "BarWidget", "ExpanderWidget", "ExpanderVisibility",
                                         "ExpanderWidgetExpandState"});
  flag->SetContent(QORUnicodeString("Depth 12 mm"));
  auto* label = QORSysDynamicCast<QORVidGPLabel>(flag->GetContentWidget());
  ASSERT_TRUE(label);
  EXPECT_EQ(label->GetName(), QORString("Content"));
  EXPECT_EQ(label->GetText(), QORUnicodeString("Depth 12 mm"));
  EXPECT_EQ(label->GetTextHeight(), 16);
  EXPECT_EQ(label->GetTextColor(), QORVidColor(QORVidRGBA(0, 0, 0, 255)));
  flag->SetBarWidget(nullptr);
  flag->SetBarWidget(nullptr);
  // One call gives two announcements, since the expander's visibility follows from its widget.
  flag->SetExpanderWidget(nullptr);
  // A new flag is already in state 0, so this call is silent; of the three expand state calls only
  // the change from 0 to 1 is announced.
  flag->SetExpanderWidgetExpandState(0);
  flag->SetExpanderWidgetExpandState(1);
  flag->SetExpanderWidgetExpandState(1);
  EXPECT_EQ(announced.names,
            (std::vector<std::string>{"ContentWidget", "BarWidget", "BarWidget", "ExpanderWidget", "ExpanderVisibility",
                                      "ExpanderWidgetExpandState"}))
      << "an unchanged expand state is the only setter that stays silent";
  EXPECT_EQ(flag->GetExpanderVisibility(), 0);

  // The style binds to the macro-input flag's own rows, and to the flag's below them.
  QORISYPIntrospectable_var intro(flag);
  ASSERT_TRUE(intro);
  for (const char* name : {"BarWidget", "ExpanderWidget", "ContentWidget", "ExpanderVisibility",
                           "ExpanderWidgetExpandState", "AlphaValue", "PanRect"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(intro->ContainsProperty(name));
  }
  // Box returns a reference the caller must release; the flag's state is read after that Release,
  // so the value has been taken over by then. The state is a number and not a switch, as 2 is
  // accepted.
  QORBaseUnknown* two = QORBoxingOf<int>::Box(2);
  EXPECT_EQ(intro->SetProperty("ExpanderWidgetExpandState", two), S_OK);
  two->Release();
  EXPECT_EQ(flag->GetExpanderWidgetExpandState(), 2);
  EXPECT_NE(intro->SetProperty("ExpanderVisibility", nullptr), S_OK) << "read only";
}

TEST_F(QOR3DAppIndicatorGroupTest, SetGroupJoinsMovesAndLeaves) {
  QOR3DAppIndicatorGroup* g = MakeGroup("Holes");
  QOR3DAppIndicatorGroup* other = MakeGroup("Pockets");
  QOR3DAppMacroInputFlag* m = Member("Hole1", 100, 100);
  m->SetGroup(g);
  m->SetGroup(g);
  EXPECT_EQ(g->Size(), 1) << "the same group twice appends once";
  // Joining another group leaves the first without a separate call, so the member is never counted
  // in both.
  m->SetGroup(other);
  EXPECT_EQ(g->Size(), 0);
  EXPECT_EQ(other->Size(), 1);
  EXPECT_EQ(m->GetGroup(), other);
  m->SetGroup(nullptr);
  EXPECT_EQ(other->Size(), 0);
  EXPECT_EQ(m->GetGroup(), nullptr);
}

TEST_F(QOR3DAppIndicatorGroupTest, GroupCollapsesIntoRowsAndUngroupRestores) {
  QOR3DAppIndicatorGroup* g = MakeGroup("Holes");
  QOR3DAppMacroInputFlag* a = Member("Hole1", 100, 100);
  QOR3DAppMacroInputFlag* b = Member("Hole2", 300, 100);
  a->SetGroup(g);
  b->SetGroup(g);
  EXPECT_EQ(Rows(g), nullptr) << "a hidden group only lists its members";
  // Called on purpose before the first collapse, to show that a hidden group stays hidden and
  // nothing is undone.
  g->Ungroup();
  EXPECT_EQ(g->GetVisibleFlag(), 0) << "ungrouping a hidden group does nothing";

  // Collapsing through b and not a matters for the position below: the group appears at 300, where
  // b was, and not at 100.
  b->OnCollapseGroup(nullptr, nullptr);  // the member's group button
  EXPECT_EQ(g->GetVisibleFlag(), 1);
  ASSERT_TRUE(g->GetDialogBox());
  EXPECT_FLOAT_EQ(Position(g).GetX(), 300.0f) << "the group stands where the member was";
  ASSERT_TRUE(Rows(g));
  EXPECT_EQ(Rows(g)->GetNbRows(), 2);
  EXPECT_EQ(Rows(g)->GetCellSpacing(), 5);
  EXPECT_EQ(a->GetVisibleFlag(), 0);
  EXPECT_EQ(b->GetVisibleFlag(), 0);
  EXPECT_EQ(a->GetDialogBox()->GetVisibleFlag(), 1) << "only the flag itself is hidden";
  ASSERT_TRUE(RowRect(g, 0));
  EXPECT_EQ(RowRect(g, 0)->GetCursorShape(), 7);

  // Had this call taken effect, the group would have moved to 100, the place of a.
  g->Group(a);
  EXPECT_FLOAT_EQ(Position(g).GetX(), 300.0f) << "grouping a visible group does nothing";

  // The same handler does the opposite on the group: on a member it collapses, on a visible group
  // it expands.
  g->OnCollapseGroup(nullptr, nullptr);  // the group's own button expands
  EXPECT_EQ(g->GetVisibleFlag(), 0);
  EXPECT_EQ(a->GetVisibleFlag(), 1);
  EXPECT_EQ(b->GetVisibleFlag(), 1);
  EXPECT_EQ(Rows(g), nullptr) << "no member keeps a row";
  // A content widget has one father at a time, so collapsing moves it into the row and expanding
  // must move it back; otherwise the flag would stay blank.
  EXPECT_EQ(a->GetContentWidget()->GetFatherWidget(), a->TryRetrieveSypNamedObject("ContentPresenter"))
      << "the content left its row for its flag's look";
}

TEST_F(QOR3DAppIndicatorGroupTest, RowsActForTheirMembers) {
  QOR3DAppIndicatorGroup* g = MakeGroup("Holes");
  QOR3DAppMacroInputFlag* a = Member("Hole1", 100, 100);
  QOR3DAppMacroInputFlag* b = Member("Hole2", 300, 100);
  a->SetGroup(g);
  b->SetGroup(g);
  g->Group(a);
  client->received.clear();
  ASSERT_TRUE(RowRect(g, 1));
  // A row activates its member on release, while a flag's own button does so on a click.
  RowRect(g, 1)->PerformRelease();
  RowRect(g, 1)->PerformDoubleClick();
  ASSERT_EQ(client->received.size(), 2u);
  // The notification is the one b keeps, so the client cannot tell a gesture on the row from one
  // on the flag.
  EXPECT_EQ(client->received[0].notification, b->GetActivateNotification()) << "the member's own notification";
  EXPECT_EQ(client->received[1].notification, b->GetDoubleClickNotification());

  RowRect(g, 0)->PerformEntry();
  EXPECT_EQ(a->GetMouseOver(), 1);
  EXPECT_TRUE(g->IsMouseOver(a));
  // No leave is performed on the first row, so the group itself must end the hovering of a when
  // another row is entered.
  RowRect(g, 1)->PerformEntry();
  EXPECT_EQ(a->GetMouseOver(), 0) << "entering another row leaves the first";
  EXPECT_EQ(b->GetMouseOver(), 1);
  RowRect(g, 1)->PerformLeave();
  EXPECT_EQ(b->GetMouseOver(), 0);
}

TEST_F(QOR3DAppIndicatorGroupTest, AppendToAGroupedGroupAddsARowAtOnce) {
  QOR3DAppIndicatorGroup* g = MakeGroup("Holes");
  QOR3DAppMacroInputFlag* a = Member("Hole1", 100, 100);
  a->SetGroup(g);
  g->Group(a);
  QOR3DAppMacroInputFlag* c = Member("Hole3", 500, 100);
  // The group is already collapsed with one row, so joining must hide the newcomer and add its row
  // without another call of Group. Leaving reverses both.
  c->SetGroup(g);
  EXPECT_EQ(Rows(g)->GetNbRows(), 2);
  EXPECT_EQ(c->GetVisibleFlag(), 0);
  c->SetGroup(nullptr);
  EXPECT_EQ(Rows(g)->GetNbRows(), 1);
  EXPECT_EQ(c->GetVisibleFlag(), 1);
}

TEST_F(QOR3DAppIndicatorGroupTest, PolicyPlacesTheGroupOnce) {
  struct Row {
    const char* name;
    QOR3DAppIndicatorGroup::PositionningPolicy policy;
    float x, y;
  };
  // The members stand at (100, 300), (300, 100) and (500, 200), and y grows downwards. The
  // smallest x and the largest y both pick A, the largest x picks C and the smallest y picks B.
  // The group takes the whole position of the chosen member, not just the coordinate compared.
  const Row rows[] = {{"leftmost", QOR3DAppIndicatorGroup::Leftmost, 100, 300},
                      {"rightmost", QOR3DAppIndicatorGroup::Rightmost, 500, 200},
                      {"topmost", QOR3DAppIndicatorGroup::Topmost, 300, 100},
                      {"bottommost", QOR3DAppIndicatorGroup::Bottommost, 100, 300}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QOR3DAppIndicatorGroup* g = MakeGroup("Holes");
    QOR3DAppMacroInputFlag* members[] = {Member("A", 100, 300), Member("B", 300, 100), Member("C", 500, 200)};
    for (QOR3DAppMacroInputFlag* m : members) m->SetGroup(g);
    g->SetPositionningPolicy(row.policy);
    // Null names no member to stand at, which leaves the choice to the policy.
    g->Group(nullptr);
    EXPECT_FLOAT_EQ(Position(g).GetX(), row.x);
    EXPECT_FLOAT_EQ(Position(g).GetY(), row.y);
    EXPECT_EQ(g->GetPositionningPolicy(), QOR3DAppIndicatorGroup::None) << "a policy serves once";
    g->Ungroup();
    // The policy is back to None and no member is named, so the group has only its earlier
    // position to use.
    g->Group(nullptr);
    EXPECT_FLOAT_EQ(Position(g).GetX(), row.x) << "the group stays where it was";
    // Group and members are released in each round, so flags of one row are not left for the next.
    g->RequestDelayedDestruction();
    for (QOR3DAppMacroInputFlag* m : members) m->RequestDelayedDestruction();
  }
}

TEST_F(QOR3DAppIndicatorGroupTest, ColoursPassToMembersAndRemovalResets) {
  QOR3DAppIndicatorGroup* g = MakeGroup("Holes");
  const QORVidColor red(QORVidRGBA(255, 0, 0, 255));
  const QORVidColor white(QORVidRGBA(255, 255, 255, 255));
  // The colour is set while the group is still empty, so the group must remember it and pass it on
  // when a member joins.
  g->SetIconBackgroundColor(red);
  QOR3DAppMacroInputFlag* a = Member("Hole1", 100, 100);
  a->SetGroup(g);
  auto* square = QORSysDynamicCast<QORVidGPSquare>(a->TryRetrieveSypNamedObject("CircleGP"));
  ASSERT_TRUE(square);
  EXPECT_EQ(square->GetColorizeBlackPixelTo(), red) << "a member appended later takes the colour";
  // Leaving the group resets the square to white.
  a->SetGroup(nullptr);
  EXPECT_EQ(square->GetColorizeBlackPixelTo(), white);
}

TEST_F(QOR3DAppIndicatorGroupTest, RolesClimbTheGroups) {
  QOR3DAppIndicatorGroup* outer = MakeGroup("Features");
  QOR3DAppIndicatorGroup* inner = MakeGroup("Holes");
  // A group can be a member of another group, and that is what the levels count: level 0 is the
  // group's own role, level 1 that of the group around it.
  inner->SetGroup(outer);
  EXPECT_EQ(inner->GetRole(0), QORUnicodeString("Holes"));
  EXPECT_EQ(inner->GetRole(1), QORUnicodeString("Features"));
  EXPECT_EQ(outer->GetRole(1), QORUnicodeString(""));
  EXPECT_EQ(inner->GetIcon(), QORUnicodeString("I_QOR3DAppUngroup.png"));
  for (const QORCheckReport& r : QORCheckLog::Reports()) ADD_FAILURE() << r.message << " " << r.detail;
}

TEST_F(QOR3DAppIndicatorGroupTest, OpenExpanderKeepsTheFlagOpaque) {
  QOR3DAppIndicatorGroup* g = MakeGroup("Holes");
  QOR3DAppMacroInputFlag* a = Member("Hole1", 100, 100);
  a->SetGroup(g);
  g->Group(a);
  ASSERT_TRUE(g->GetExpanderWidget());
  g->SetMouseOver(1);
  // A plain flag would fall to alpha 100 here; the visible expander holds this one at 255.
  g->SetMouseOver(0);
  EXPECT_EQ(g->GetAlphaValue(), 255) << "the expander's father, the group, is visible";
  g->Ungroup();
  // The flag is already not hovered, yet the call works out the alpha again, and with the group
  // hidden it now gives 100.
  g->SetMouseOver(0);
  EXPECT_EQ(g->GetAlphaValue(), 100);
}

TEST_F(QOR3DAppIndicatorGroupTest, ReleasingTheGroupDetachesItsMembers) {
  QOR3DAppIndicatorGroup* g = MakeGroup("Holes");
  QOR3DAppMacroInputFlag* a = Member("Hole1", 100, 100);
  QOR3DAppMacroInputFlag* b = Member("Hole2", 300, 100);
  a->SetGroup(g);
  b->SetGroup(g);
  g->Group(a);
  g->RequestDelayedDestruction();
  // The members are let go by the request itself, before the transaction ends; the fixture's
  // reference keeps the group readable for this check.
  EXPECT_EQ(g->Size(), 0);
  EXPECT_EQ(a->GetGroup(), nullptr);
  EXPECT_EQ(a->GetVisibleFlag(), 1);
  EXPECT_EQ(b->GetVisibleFlag(), 1);
}

TEST_F(QOR3DAppIndicatorGroupTest, NewContentOfAGroupedMemberTakesItsRow) {
  const auto [g, a, b] = CollapsedPair(false);
  // The test holds its own reference to the rectangle, so it can still perform gestures on it
  // after the group has dropped the row.
  QORSmartPtr<QORVidCtlRect> row(RowRect(g, 0));
  ASSERT_TRUE(row);

  a->SetContent(QORUnicodeString("Hole1, 12 mm"));
  auto* label = QORSysDynamicCast<QORVidGPLabel>(a->GetContentWidget());
  ASSERT_TRUE(label);
  ASSERT_TRUE(RowLayer(g, 0));
  EXPECT_EQ(label->GetFatherWidget(), RowLayer(g, 0)) << "the row shows the new text";
  // The two children are the rectangle and the new label; a third would be the old text left in
  // place.
  EXPECT_EQ(RowLayer(g, 0)->GetChildWidgetCount(), 2) << "and no longer the old one";
  client->received.clear();
  // The rectangle fetched before the content changed still activates a, so new content does not
  // cut the row's link to its member.
  row->PerformRelease();
  ASSERT_EQ(client->received.size(), 1u);
  EXPECT_EQ(client->received[0].notification, a->GetActivateNotification());

  g->Ungroup();
  EXPECT_EQ(Rows(g), nullptr) << "no row stays behind";
  EXPECT_EQ(label->GetFatherWidget(), a->TryRetrieveSypNamedObject("ContentPresenter"))
      << "the new text went back to its flag";

  // Had the row stayed, the user's gestures on it would reach the freed member.
  Release(a);
  client->received.clear();
  row->PerformEntry();
  row->PerformRelease();
  row->PerformDoubleClick();
  row->PerformLeave();
  EXPECT_TRUE(client->received.empty());
}

TEST_F(QOR3DAppIndicatorGroupTest, MembershipReadsTheSameFromEitherSide) {
  QOR3DAppIndicatorGroup* g = MakeGroup("Holes");
  QOR3DAppIndicatorGroup* other = MakeGroup("Pockets");
  QOR3DAppMacroInputFlag* m = Member("Hole1", 100, 100);
  g->Append(m);
  EXPECT_EQ(m->GetGroup(), g) << "an appended member knows its group";
  g->Append(m);
  EXPECT_EQ(g->Size(), 1) << "appended once";
  // No Remove is called first: appending to the second group takes the member out of the first,
  // and both counts change together.
  other->Append(m);
  EXPECT_EQ(m->GetGroup(), other) << "a member belongs to one group";
  EXPECT_EQ(g->Size(), 0);
  EXPECT_EQ(other->Size(), 1);
  other->Remove(m);
  EXPECT_EQ(m->GetGroup(), nullptr) << "a removed member knows it left";
  EXPECT_EQ(other->Size(), 0);
}

TEST_F(QOR3DAppIndicatorGroupTest, AppendedMemberLeavesOnItsRelease) {
  // Joining by Append is the case tested here, as the member did not ask for its group itself and
  // must still leave it when released.
  const auto [g, gone, kept] = CollapsedPair(true);
  ASSERT_TRUE(Rows(g));
  EXPECT_EQ(Rows(g)->GetNbRows(), 2);

  // The group stays collapsed while one of its members is freed, so the row must go at that moment
  // and not at the next Ungroup.
  Release(gone);
  EXPECT_EQ(g->Size(), 1);
  EXPECT_EQ(Rows(g)->GetNbRows(), 1) << "its row went with it";
  QORListPtrQORBaseUnknown all;
  g->GetAllIndicators(all);
  ASSERT_EQ(all.Size(), 1);
  // This list also counts from 1, so its single entry is at index 1.
  EXPECT_EQ(all[1], kept);

  // Every walk over the members now meets the remaining one only.
  const QORVidColor red(QORVidRGBA(255, 0, 0, 255));
  auto* square = QORSysDynamicCast<QORVidGPSquare>(kept->TryRetrieveSypNamedObject("CircleGP"));
  ASSERT_TRUE(square);
  g->SetIconBackgroundColor(red);
  EXPECT_EQ(square->GetColorizeBlackPixelTo(), red);
  g->Ungroup();
  EXPECT_EQ(kept->GetVisibleFlag(), 1);
  // A policy compares the positions of all members, so a freed one still listed would be read
  // here. Only the remaining member at 300 is left to choose.
  g->SetPositionningPolicy(QOR3DAppIndicatorGroup::Rightmost);
  g->Group(nullptr);
  EXPECT_FLOAT_EQ(Position(g).GetX(), 300.0f);
  g->ResetIconBackgroundColor();
  EXPECT_EQ(square->GetColorizeBlackPixelTo(), QORVidColor(QORVidRGBA(255, 255, 255, 255)));
  g->RequestDelayedDestruction();
  EXPECT_EQ(kept->GetGroup(), nullptr);
  EXPECT_EQ(kept->GetVisibleFlag(), 1);
}

TEST_F(QOR3DAppIndicatorGroupTest, MemberOutlivesAGroupLetGoWithoutDelay) {
  QOR3DAppMacroInputFlag* m = Member("Hole1", 100, 100);
  {
    // Adopt leaves this pointer with the only reference, so the end of the block frees the group
    // at once, without a delayed destruction. A strong reference held by the member would keep the
    // group alive, and GetGroup would not be null.
    QORSmartPtr<QOR3DAppIndicatorGroup> g =
        QORSmartPtr<QOR3DAppIndicatorGroup>::Adopt(new QOR3DAppIndicatorGroup(QORUnicodeString("Holes"), 0));
    m->SetGroup(g);
    ASSERT_EQ(m->GetGroup(), g.Get());
  }
  EXPECT_EQ(m->GetGroup(), nullptr) << "the member follows its group weakly";
  // The member is released after its group is gone, so its own departure must not try to reach the
  // group.
  Release(m);
}

}  // namespace

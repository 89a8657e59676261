// The interactive-set element: its bag around the client's representation, weak references that notice the scene
// graph's destructions, fresh identificators, and the visualisation tie through which the viewer gets the bag.
#include "QOR3DApp3DISO.h"

#include "QOR3DAppSessionTest.h"
#include "QOR3DBagRep.h"
#include "QOR3DCustomRep.h"
#include "QORI3DGeoVisu.h"
#include "QORISO.h"
#include "QORNotification.h"
#include "QORRepWeakRef.h"
#include "QORVar.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a session with the immersive-dialog library loaded, and elements are held by
// smart pointers so that a Reset can stand for the end of an element's life.
class QOR3DApp3DISOTest : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    // The load goes through the session, so it has to follow the base SetUp. A failed load stops
    // the test before an element is built.
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
  }
  static QOR3DCustomRep* NewRep() { return QOR3DCustomRep::CreateRep(); }
  // Adopt takes over the reference that new gives, so the smart pointer holds the element without
  // an extra count and Reset really ends it.
  static QORSmartPtr<QOR3DApp3DISO> NewElement(QOR3DRep* rep) {
    return QORSmartPtr<QOR3DApp3DISO>::Adopt(new QOR3DApp3DISO(rep));
  }
};

TEST_F(QOR3DApp3DISOTest, WrapsTheRepresentationInABagThatDiesWithTheElement) {
  QOR3DCustomRep* rep = NewRep();
  auto element = NewElement(rep);
  QOR3DBagRep* bag = element->GetBag();
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->GetChild(0), rep);
  // Both weak references are taken while the objects live. After the reset the raw bag and rep
  // pointers may dangle, so the outcome is read through these two.
  QORSmartPtr<QORRepWeakRef> bagRef = QORSmartPtr<QORRepWeakRef>::Adopt(bag->GetRepWeakRef());
  QORSmartPtr<QORRepWeakRef> repRef = QORSmartPtr<QORRepWeakRef>::Adopt(rep->GetRepWeakRef());
  element.Reset();
  EXPECT_EQ(bagRef->GetRep(), nullptr);
  EXPECT_EQ(repRef->GetRep(), nullptr);
  EXPECT_EQ(NewElement(nullptr)->GetBag(), nullptr);  // no representation, no bag
}

TEST_F(QOR3DApp3DISOTest, SetRepSwapsTheRepresentationAndReturnsThePreviousOne) {
  QOR3DCustomRep* first = NewRep();
  QOR3DCustomRep* second = NewRep();
  auto element = NewElement(first);
  // The previous representation comes back alive and out of the bag: one child remains, and first
  // has no parent left.
  EXPECT_EQ(element->SetRep(second), first);
  EXPECT_EQ(element->GetBag()->GetChildCount(), 1);
  EXPECT_EQ(element->GetBag()->GetChild(0), second);
  EXPECT_TRUE(first->GetParents().empty());
  // Null destroys the bag but hands back a living representation.
  EXPECT_EQ(element->SetRep(nullptr), second);
  EXPECT_EQ(element->GetBag(), nullptr);
  EXPECT_FALSE(second->IsDestroyed());
  EXPECT_EQ(element->SetRep(nullptr), nullptr);
  // Neither representation sits in a bag by now, so no element will destroy them and the test has
  // to.
  first->Destroy();
  second->Destroy();
}

TEST_F(QOR3DApp3DISOTest, NoticesWhatTheSceneGraphDestroyed) {
  QOR3DCustomRep* rep = NewRep();
  auto element = NewElement(rep);
  rep->Destroy();
  EXPECT_EQ(element->GetAttachedRep(), nullptr);
  // The stored pointer is compared by address and not followed, because the representation has
  // been destroyed. GetAttachedRep gives null in the same state.
  EXPECT_EQ(element->GetActualRep(), rep);  // as stored, gone or not
  // The bag outlives its child, so it is still there to be destroyed in its turn, after which
  // GetRep gives null too.
  element->GetBag()->Destroy();
  EXPECT_EQ(element->GetRep(), nullptr);
  EXPECT_EQ(element->SetRep(nullptr), nullptr);  // nothing left to change
  // A new representation gets a new bag.
  QOR3DCustomRep* other = NewRep();
  element->SetRep(other);
  ASSERT_NE(element->GetBag(), nullptr);
  EXPECT_EQ(element->GetBag()->GetChild(0), other);
}

TEST_F(QOR3DApp3DISOTest, ACopySharesTheBagWhichIsDestroyedOnce) {
  QOR3DCustomRep* rep = NewRep();
  auto element = NewElement(rep);
  QOR3DBagRep* bag = element->GetBag();
  // The copy constructor shares the bag instead of making a second one, so two elements now refer
  // to one bag.
  auto copy = QORSmartPtr<QOR3DApp3DISO>::Adopt(new QOR3DApp3DISO(*element));
  EXPECT_EQ(copy->GetBag(), bag);
  EXPECT_EQ(copy->GetAttachedRep(), rep);
  // The element released first takes the shared bag with it, and the copy then answers null
  // instead of handing out a dead pointer.
  element.Reset();  // destroys the bag
  EXPECT_EQ(copy->GetBag(), nullptr);
  EXPECT_EQ(copy->GetRep(), nullptr);
  copy.Reset();  // finds it gone: nothing destroyed twice
}

TEST_F(QOR3DApp3DISOTest, GetRepGivesTheBagAFreshIdentificatorOnTheElement) {
  auto element = NewElement(NewRep());
  QOR3DRep* bag = element->GetRep();
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->GetId().GetObject(), element.Get());
  // The serial is saved as a number because the next GetRep replaces the identificator on the same
  // bag: the pointer stays equal while the serial differs.
  const unsigned long serial = bag->GetId().GetSerial();
  EXPECT_EQ(element->GetRep(), bag);
  EXPECT_NE(bag->GetId().GetSerial(), serial);
}

TEST_F(QOR3DApp3DISOTest, TheViewerGetsTheBagThroughOneVisualisationTie) {
  auto element = NewElement(NewRep());
  QORI3DGeoVisu* first = nullptr;
  QORI3DGeoVisu* second = nullptr;
  // Each successful query hands out a reference of its own. Both queries give the same tie, so it
  // takes two releases at the end to balance them.
  ASSERT_EQ(element->QueryInterface(IID_QORI3DGeoVisu, reinterpret_cast<void**>(&first)), S_OK);
  ASSERT_EQ(element->QueryInterface(IID_QORI3DGeoVisu, reinterpret_cast<void**>(&second)), S_OK);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->GetRep(), element->GetBag());
  EXPECT_EQ(first->GiveRep(), element->GetBag());
  QORSmartPtr<QORNotification> change = QORSmartPtr<QORNotification>::Adopt(new QORNotification());
  EXPECT_EQ(first->ModifyRep(*change), 1);
  // The tie outlives the bag: once the bag is destroyed, GetRep through the tie gives null, and
  // the tie still has to be released.
  element->GetBag()->Destroy();
  EXPECT_EQ(first->GetRep(), nullptr);
  first->Release();
  second->Release();
  // In the editor's interactive set the viewer finds it the same way.
  auto placed = NewElement(NewRep());
  // The editor is asked for its interactive set after a viewer was created. If that fails, iso is
  // null and the assertion ends the test.
  QORISO* iso = session->CreateViewer(10, 10) ? session->GetEditor()->GetISO() : nullptr;
  ASSERT_NE(iso, nullptr);
  iso->AddElement(placed.Get());
  EXPECT_EQ(iso->GetRepOfElement(1), placed->GetBag());
  // The element leaves the set while placed still holds it, before the smart pointer goes out of
  // scope.
  iso->RemoveElement(placed.Get());
}

}  // namespace

// Object connectors: events of a view's parts reaching handler methods of the model object.
#include "QORIntrospectionTestClasses.h"
#include "QORSYPObjectConnector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Connects an event of one object to a handler method, found by name, of another. A test sets the
// connector's model object, registers a listening by event name, source and handler name, raises
// "Changed" on the source and reads the press count of the receiving gadget. Gadgets made by New
// belong to _owned, and TearDown releases them after the connector. A test that ends one earlier
// has to use Drop, or it would be released twice. Each test must also leave the check log empty,
// refusals included.
class QORSYPObjectConnectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QORRegisterIntrospectionTestClasses();
    QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
    view = New();
    item = New();
    // The first argument 1 means the model is not kept alive by the connector; 0 makes it hold a
    // reference. The second is the handler flags, where 0 leaves out events already handled.
    connector = new QORSYPObjectConnector(1, 0);
  }
  void TearDown() override {
    // Null when the test has already released the connector itself.
    if (connector) connector->Release();
    for (QORBaseUnknown* o : _owned) o->Release();
    // Checked after the releases, so that entries logged while objects are torn down count as
    // well.
    EXPECT_EQ(QORCheckLog::Count(), 0);
  }
  // Returns a borrowed pointer: the one reference belongs to _owned, and callers do not release
  // it.
  QORTestGadget* New() {
    QORTestGadget* g = new QORTestGadget();
    _owned.push_back(g);
    return g;
  }
  void Drop(QORBaseUnknown* object) {
    // The object must be in _owned, because erasing the end iterator is undefined. Removing it
    // here keeps TearDown from releasing it again.
    _owned.erase(std::find(_owned.begin(), _owned.end(), object));
    object->Release();
  }
  // Raises the item's "Changed" event, handled or not.
  static void Raise(QORTestGadget* source, bool handled = false) {
    QORSYPEventArgs* args = new QORSYPEventArgs(QORTestGadget::Changed());
    // Has to be set before the dispatch, since it decides which handlers are reached.
    args->SetHandled(handled);
    source->Dispatch(args);
    args->Release();
  }

  QORTestGadget* view = nullptr;
  QORTestGadget* item = nullptr;
  QORSYPObjectConnector* connector = nullptr;
  std::vector<QORBaseUnknown*> _owned;
};
}  // namespace

TEST_F(QORSYPObjectConnectorTest, EventOfAPartCallsTheModelsHandlerWithThePartAsSender) {
  EXPECT_EQ(connector->SetModelObject(view), S_OK);
  EXPECT_EQ(connector->SetModelObject(view), S_FALSE);
  EXPECT_EQ(connector->GetModelObject(), view);
  // The null handler object means that the connector's current model object handles the event.
  ASSERT_EQ(connector->RegisterEventListening("Changed", item, "OnPress", nullptr), S_OK);
  Raise(item);
  EXPECT_EQ(view->GetPressCount(), 1);
  EXPECT_EQ(view->GetLastSender(), item);
  Raise(view);  // another object's event is not listened to
  EXPECT_EQ(view->GetPressCount(), 1);
}

TEST_F(QORSYPObjectConnectorTest, RegisteringTheSameListeningAgainReplacesIt) {
  connector->SetModelObject(view);
  // Event, source and handler are the same each time, so three registrations leave one listening
  // and one call per event.
  for (int i = 0; i < 3; ++i) ASSERT_EQ(connector->RegisterEventListening("Changed", item, "OnPress"), S_OK);
  EXPECT_EQ(connector->GetListeningCount(), 1);
  Raise(item);
  EXPECT_EQ(view->GetPressCount(), 1);
  // Another handler of the same event is another listening.
  ASSERT_EQ(connector->RegisterEventListening("Changed", item, "OnPressAgain"), S_OK);
  EXPECT_EQ(connector->GetListeningCount(), 2);
  Raise(item);
  // One press from the first event plus two from the second, as both handlers add to the same
  // count.
  EXPECT_EQ(view->GetPressCount(), 3);

  // No handler name is given, so both listenings of this event and source end at once.
  EXPECT_EQ(connector->UnregisterEventListening("Changed", item), S_OK);
  EXPECT_EQ(connector->GetListeningCount(), 0);
  Raise(item);
  EXPECT_EQ(view->GetPressCount(), 3);
  EXPECT_EQ(connector->UnregisterEventListening("Changed", item), S_FALSE);
}

TEST_F(QORSYPObjectConnectorTest, ListeningsFollowTheModelObjectUnlessTheyNameTheirOwn) {
  QORTestGadget* other = New();
  QORTestGadget* fixed = New();
  connector->SetModelObject(view);
  ASSERT_EQ(connector->RegisterEventListening("Changed", item, "OnPress"), S_OK);
  ASSERT_EQ(connector->RegisterEventListening("Changed", item, "OnPressAgain", fixed), S_OK);
  // The first listening moves to the new model without being registered again. The one with its
  // own handler object stays with fixed.
  EXPECT_EQ(connector->SetModelObject(other), S_OK);
  Raise(item);
  EXPECT_EQ(view->GetPressCount(), 0);
  EXPECT_EQ(other->GetPressCount(), 1);
  EXPECT_EQ(fixed->GetPressCount(), 1);
  // Without a model, its listenings end; the named handler object stays.
  EXPECT_EQ(connector->SetModelObject(nullptr), S_OK);
  EXPECT_EQ(connector->GetListeningCount(), 1);
  Raise(item);
  EXPECT_EQ(other->GetPressCount(), 1);
  EXPECT_EQ(fixed->GetPressCount(), 2);
}

TEST_F(QORSYPObjectConnectorTest, WeakModelMakesNoCycleAndAHeldModelIsKeptAlive) {
  // Taken before the model is set, so the comparison shows that neither setting it nor registering
  // a listening adds a reference.
  const unsigned long refs = view->GetRefCount();
  connector->SetModelObject(view);
  ASSERT_EQ(connector->RegisterEventListening("Changed", item, "OnPress"), S_OK);
  EXPECT_EQ(view->GetRefCount(), refs);
  Drop(view);  // the view goes; its handler now does nothing
  view = nullptr;
  // The connector notices that the model is gone and answers null, not a stale pointer.
  EXPECT_EQ(connector->GetModelObject(), nullptr);
  Raise(item);

  QORSYPObjectConnector* holding = new QORSYPObjectConnector(0, 0);
  QORTestGadget* model = new QORTestGadget();
  holding->SetModelObject(model);
  // The test's reference and the connector's.
  EXPECT_EQ(model->GetRefCount(), 2u);
  model->Release();  // the connector keeps it
  ASSERT_EQ(holding->RegisterEventListening("Changed", item, "OnPress"), S_OK);
  Raise(item);
  // The pointer is still valid only because the connector holds the model. After the detaching
  // below it must not be used.
  EXPECT_EQ(model->GetPressCount(), 1);
  holding->DetachViewFromItsModelObject();  // releases the model, which goes
  EXPECT_EQ(holding->GetListeningCount(), 0);
  EXPECT_EQ(holding->GetModelObject(), nullptr);
  Raise(item);
  holding->Release();
}

TEST_F(QORSYPObjectConnectorTest, PartThatWentAwayAndTheConnectorsEndAreHarmless) {
  connector->SetModelObject(view);
  QORTestGadget* second = New();
  ASSERT_EQ(connector->RegisterEventListening("Changed", item, "OnPress"), S_OK);
  ASSERT_EQ(connector->RegisterEventListening("Changed", second, "OnPress"), S_OK);
  // Goes while its listening is still registered. The other part's events must still arrive.
  Drop(item);
  item = nullptr;
  Raise(second);
  EXPECT_EQ(view->GetPressCount(), 1);
  // The connector's end removes its handler from the parts still there.
  connector->Release();
  // Keeps TearDown from releasing the connector a second time.
  connector = nullptr;
  Raise(second);
  EXPECT_EQ(view->GetPressCount(), 1);
}

TEST_F(QORSYPObjectConnectorTest, HandlerFlagsDecideWhetherHandledEventsArrive) {
  // A second connector on the same item, differing in its flags, so one handled event shows both
  // outcomes.
  QORSYPObjectConnector* seeAll = new QORSYPObjectConnector(1, QORSYPHandledEventsToo);
  QORTestGadget* watcher = New();
  connector->SetModelObject(view);
  seeAll->SetModelObject(watcher);
  ASSERT_EQ(connector->RegisterEventListening("Changed", item, "OnPress"), S_OK);
  ASSERT_EQ(seeAll->RegisterEventListening("Changed", item, "OnPress"), S_OK);
  Raise(item, true);
  EXPECT_EQ(view->GetPressCount(), 0);
  EXPECT_EQ(watcher->GetPressCount(), 1);
  // Not in _owned, so the test releases it itself.
  seeAll->Release();
}

TEST_F(QORSYPObjectConnectorTest, RefusedListeningsRegisterNothing) {
  QORTestPlain* plain = new QORTestPlain();
  // Made without New, so it is added by hand for TearDown to release.
  _owned.push_back(plain);
  struct Row {
    const char* what;
    const char* event;
    QORBaseUnknown* source;
    const char* handler;
    bool withModel;
    HRESULT expected;
  };
  const Row rows[] = {
      {"null source", "Changed", nullptr, "OnPress", true, E_INVALIDARG},
      {"empty event", "", item, "OnPress", true, E_INVALIDARG},
      {"empty handler", "Changed", item, "", true, E_INVALIDARG},
      {"unknown event", "Clicked", item, "OnPress", true, E_FAIL},
      {"source without introspection", "Changed", plain, "OnPress", true, E_FAIL},
      {"unknown handler", "Changed", item, "OnClick", true, E_FAIL},
      {"no model object", "Changed", item, "OnPress", false, E_FAIL},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Set anew for each row, so the row without a model does not depend on its place in the table.
    connector->SetModelObject(r.withModel ? view : nullptr);
    EXPECT_EQ(connector->RegisterEventListening(r.event, r.source, r.handler), r.expected);
    EXPECT_EQ(connector->GetListeningCount(), 0);
  }
  // A valid event at the end confirms that no refused row left a handler on the item.
  Raise(item);
  EXPECT_EQ(view->GetPressCount(), 0);
}

// Helpers of the toolkit's tests: one log of what widgets announced and raised, in the order it happened.
#pragma once

#include "QORCheck.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPEventHandler.h"
#include "QORVidWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Entries read "property:<name>" (or the prefix given) for an announcement and "event:<name>"
// for a routed event that reached a handler added through Listen.
class QORVidTestLog {
 public:
  explicit QORVidTestLog(std::string propertyPrefix = "property:") : _prefix(std::move(propertyPrefix)) {}
  void Watch(QORBaseUnknown* object, const std::vector<const char*>& properties) {
    QORISYPIntrospectable_var intro(object);
    ASSERT_TRUE(intro);
    std::shared_ptr<std::vector<std::string>> entries = _entries;
    const std::string prefix = _prefix;
    for (const char* p : properties)
      ASSERT_NE(intro->AddPropertyListener(p, [entries, prefix](QORISYPIntrospectable*, const QORUnicodeString& name, int) {
                  entries->push_back(prefix + name.str());
                }),
                0);
  }
  void Listen(QORVidWidget* widget, QORSYPEvent* event) {
    ASSERT_TRUE(event);
    QORSYPEventHandler* handler = new Handler(_entries);
    EXPECT_EQ(widget->AddHandler(event, handler, 0), 1);
    handler->Release();
  }
  const std::vector<std::string>& Entries() const { return *_entries; }
  int Count(const std::string& entry) const {
    int n = 0;
    for (const std::string& e : *_entries) n += e == entry;
    return n;
  }
  void Clear() { _entries->clear(); }

 private:
  class Handler : public QORSYPEventHandler {
   public:
    explicit Handler(std::shared_ptr<std::vector<std::string>> entries) : _entries(std::move(entries)) {}
    void HandleEvent(QORBaseUnknown*, QORSYPEventArgs* args) override {
      _entries->push_back(std::string("event:") + args->GetEvent()->GetName());
    }

   private:
    std::shared_ptr<std::vector<std::string>> _entries;
  };
  std::string _prefix;
  std::shared_ptr<std::vector<std::string>> _entries = std::make_shared<std::vector<std::string>>();
};

// Check reports are recorded quietly for each test.
class QORVidQuietTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _quiet = QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
  }
  void TearDown() override {
    QORCheckLog::Clear();
    QORCheckLog::SetQuiet(_quiet);
  }
  template <class T>
  static QORSmartPtr<T> Make(const char* name) {
    return QORSmartPtr<T>::Adopt(new T(nullptr, name));
  }

 private:
  bool _quiet = false;
};

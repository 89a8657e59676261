// Helpers of the indicators tests: a client command that records what reaches it, and a recorder of property announcements.
#pragma once

#include "QORCommand.h"
#include "QORISYPIntrospectable.h"
#include "QORNotification.h"

#include <string>
#include <vector>

// The command that owns the components under test: every notification that reaches it is
// recorded with its class name and identity, and handled.
class QOR3DAppTestClientCommand : public QORCommand {
 public:
  QOR3DAppTestClientCommand() : QORCommand(nullptr, QORString("ClientCommand")) {}

  bool AnalyseNotification(QORCommand* sender, QORNotification* notification) override {
    received.push_back({notification ? notification->GetMetaObject()->GetClassName() : "", notification, sender});
    return true;
  }

  struct Received {
    std::string kind;
    QORNotification* notification;
    QORCommand* sender;
  };
  std::vector<std::string> Kinds() const {
    std::vector<std::string> kinds;
    for (const Received& r : received) kinds.push_back(r.kind);
    return kinds;
  }
  std::vector<Received> received;

 protected:
  ~QOR3DAppTestClientCommand() override = default;
};

// The announcements of the listed properties of an object, in order.
struct QOR3DAppAnnouncements {
  QOR3DAppAnnouncements(QORBaseUnknown* object, const std::vector<const char*>& properties) : intro(object) {
    if (!intro) return;
    for (const char* p : properties)
      cookies.push_back(intro->AddPropertyListener(
          p, [this](QORISYPIntrospectable*, const QORUnicodeString& name, int) { names.push_back(name.str()); }));
    listening = true;
  }
  ~QOR3DAppAnnouncements() {
    if (intro)
      for (QORSYPPropertyListenerCookie cookie : cookies) intro->RemovePropertyListener(cookie);
  }
  QOR3DAppAnnouncements(const QOR3DAppAnnouncements&) = delete;
  QOR3DAppAnnouncements& operator=(const QOR3DAppAnnouncements&) = delete;

  QORISYPIntrospectable_var intro;
  std::vector<QORSYPPropertyListenerCookie> cookies;
  std::vector<std::string> names;
  bool listening = false;
};

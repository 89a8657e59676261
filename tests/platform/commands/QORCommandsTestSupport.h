// Probes shared by the commands tests: commands and notifications that log what happens to them.
#pragma once

#include "QORCommand.h"
#include "QORNotification.h"

#include <functional>
#include <string>
#include <vector>

namespace qortest {

// Every event the probes see, in order, as short texts ("analyse:b<-a:QORNotification", "delete:b").
inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

class QORProbeCommand : public QORCommand {
 public:
  explicit QORProbeCommand(const char* name, QORCommand* father = nullptr) : QORCommand(father, name) {}

  // Whether the probe keeps the notifications it analyses from going further up.
  bool handles = false;
  // Work to do inside the analysis, to shake the tree while a notification travels.
  std::function<void()> onAnalyse;

  bool AnalyseNotification(QORCommand* sender, QORNotification* notification) override {
    Log().push_back(std::string("analyse:") + GetName().ConvertToChar() + "<-" +
                    (sender ? sender->GetName().ConvertToChar() : "null") + ":" + notification->IsA());
    if (onAnalyse) onAnalyse();
    bool subscribed = QORCommand::AnalyseNotification(sender, notification);
    return handles || subscribed;
  }

  void OnSubscribed(QORCommand* from, QORNotification* notification, void* data) {
    Log().push_back(std::string("cb:") + GetName().ConvertToChar() + "<-" + from->GetName().ConvertToChar() + ":" +
                    notification->GetNotificationName() + (data ? ":" + *static_cast<std::string*>(data) : ""));
  }

 protected:
  ~QORProbeCommand() override { Log().push_back(std::string("delete:") + GetName().ConvertToChar()); }
};

// A notification class of its own, so that subscriptions by name can tell kinds apart.
class QORProbeNotification : public QORNotification {
  QOR_DECLARE_CLASS(QORProbeNotification)

 public:
  explicit QORProbeNotification(std::string tag = "", QORNotification* parent = nullptr)
      : QORNotification(parent), _tag(std::move(tag)) {}
  QORProbeNotification(const QORProbeNotification& other) = default;
  const std::string& GetTag() const { return _tag; }

 protected:
  ~QORProbeNotification() override {
    if (!_tag.empty()) Log().push_back("delete:" + _tag);
  }

 private:
  std::string _tag;
};

}  // namespace qortest

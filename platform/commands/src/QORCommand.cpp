// The command tree, notification delivery up the father chain, and delayed destruction.
#include "QORCommand.h"

#include "QORCheck.h"
#include "QORCleaner.h"
#include "QORDispatchCallbacks.h"
#include "QORNotification.h"
#include "QORWeakRef.h"

#include <algorithm>
#include <cstring>
#include <string>

// Links commands into a tree and carries notifications up it. SendNotification offers a
// notification to the destination, then to each father in turn, until an AnalyseNotification
// reports it handled. A command handles what it has subscribed to by sender and notification name,
// through entries kept in _analyseEntries. Since handlers may change subscriptions or release
// commands, the walk holds the objects it uses, and removed entries are only marked until no
// analysis is running.
QOR_IMPLEMENT_CLASS(QORCommand, QORCallbackManager, "QORCommands")

struct QORAnalyseNotificationEntry {
  QORCallback cookie = 0;
  // Weak, so a subscription does not keep its sender alive; an entry whose sender has gone is
  // dropped at the next compaction.
  QORBaseUnknown_WR sender;
  std::string name;
  QORAnalyseNotificationMethod method = nullptr;
  void* data = nullptr;
  // Cleared on removal, so that an analysis already walking its snapshot skips the entry.
  bool alive = true;
};

namespace {
// Cookies start at 1, which leaves 0 to mean a refused subscription.
QORCallback NextAnalyseCookie() {
  static QORCallback next = 0;
  return ++next;
}

// Keeps an object alive for a scope, unless it is already on its way out (no reference
// left), when taking one would make it die twice.
class QORScopedHold {
 public:
  explicit QORScopedHold(QORBaseUnknown* object) : _object(object && object->GetRefCount() > 0 ? object : nullptr) {
    if (_object) _object->AddRef();
  }
  ~QORScopedHold() {
    if (_object) _object->Release();
  }
  QORScopedHold(const QORScopedHold&) = delete;
  QORScopedHold& operator=(const QORScopedHold&) = delete;

 private:
  QORBaseUnknown* _object;
};

QORSmartPtr<QORCommand> HoldCommand(QORCommand* command) {
  QORSmartPtr<QORCommand> held;
  if (command && command->GetRefCount() > 0) held = command;
  return held;
}
}  // namespace

QORCommand::QORCommand(QORCommand* father, const QORString& name) : _name(name) {
  if (father) {
    // Neither link keeps the other command alive, which is why the destructor has to undo both.
    _father = father;
    father->_children.Append(this);
  }
}

QORCommand::~QORCommand() {
  // Sent before the links are cut, so subscribers can still see the father and children.
  DispatchCallbacks(DestroyedEvt());
  if (_father) _father->_children.RemoveValue(this);
  _father = nullptr;
  for (QORCommand* child : _children) child->_father = nullptr;
  _children.RemoveAll();
}

bool QORCommand::SetFather(QORCommand* father) {
  // The walk starts at father itself, so a command is also refused as its own father.
  for (QORCommand* c = father; c; c = c->_father) {
    if (c == this) {
      Check_TRUE_Failed__("father is not the command or one of its descendants",
                          "a command cannot become its own ancestor", __FILE__, __LINE__);
      return false;
    }
  }
  if (father == _father) return true;
  QORCommand* previous = _father;
  if (_father) _father->_children.RemoveValue(this);
  _father = father;
  if (_father) _father->_children.Append(this);
  // Called once both child lists are up to date, and not when the father stays the same.
  FatherChanged(previous);
  return true;
}

void QORCommand::FatherChanged(QORCommand*) {}

QORCallbackManager* QORCommand::GetCallbackManager() { return this; }

int QORCommand::DispatchCallbacks(QORCallbackManager* publisher, QORNotification* notification, void* publisherData) {
  // The :: is needed: without it the name would find this member, which would call itself.
  return ::DispatchCallbacks(publisher, notification, publisherData);
}

QORCallbackEvent QORCommand::DestroyedEvt() { return "QORCommand_DestroyedEvt"; }

bool QORCommand::SendNotification(QORCommand* destination, QORNotification* notification) {
  if (!destination || !notification) return false;
  QORScopedHold holdSender(this);
  QORScopedHold holdNotification(notification);
  // Each command on the way is held while it analyses, and its father is held before it is
  // let go, so that an analysis that releases commands never leaves the walk on a dead one.
  QORSmartPtr<QORCommand> held = HoldCommand(destination);
  for (QORCommand* step = destination; step;) {
    // The sender stays the same all the way up, so a father's subscription must name the original
    // sender, not the child the notification passed through. If the destination does not handle it
    // and its father does, the grandfather is not asked.
    if (step->AnalyseNotification(this, notification)) return true;
    QORCommand* father = step->_father;
    held = HoldCommand(father);
    step = father;
  }
  return false;
}

bool QORCommand::AnalyseNotification(QORCommand* sender, QORNotification* notification) {
  if (!sender || !notification || _analyseEntries.empty()) return false;
  const char* name = notification->GetNotificationName();
  if (!name) return false;
  QORScopedHold hold(this);
  ++_analyseDepth;
  // Subscriptions added during the analysis wait for the next notification.
  std::vector<std::shared_ptr<QORAnalyseNotificationEntry>> snapshot = _analyseEntries;
  bool handled = false;
  for (auto& e : snapshot) {
    // Tested just before each call, so an entry removed by an earlier handler is skipped. Every
    // matching entry runs, not just the first.
    if (!e->alive || e->sender.Peek() != sender || e->name != name) continue;
    (this->*(e->method))(sender, notification, e->data);
    handled = true;
  }
  // Lowered before compacting, which does nothing while the depth is above 0; with nested analyses
  // the outermost one cleans up.
  --_analyseDepth;
  CompactAnalyseEntries();
  return handled;
}

QORCallback QORCommand::AddAnalyseNotificationCB(QORCommand* sender, const char* notificationName,
                                                 QORAnalyseNotificationMethod method, void* data) {
  // An empty name is refused like a null one. Subscribing twice with the same arguments is
  // accepted, and the method then runs twice.
  if (!sender || !notificationName || !*notificationName || !method) return 0;
  auto e = std::make_shared<QORAnalyseNotificationEntry>();
  if (!e->sender.Set(sender)) return 0;
  e->cookie = NextAnalyseCookie();
  e->name = notificationName;
  e->method = method;
  e->data = data;
  _analyseEntries.push_back(e);
  return e->cookie;
}

int QORCommand::RemoveAnalyseNotificationCB(QORCommand* sender, const char* notificationName,
                                            QORAnalyseNotificationMethod method, void* data) {
  if (!sender || !notificationName) return 0;
  int removed = 0;
  for (auto& e : _analyseEntries) {
    // Method and data must match as well; each matching entry goes, so the result can exceed 1.
    if (e->alive && e->sender.Peek() == sender && e->name == notificationName && e->method == method &&
        e->data == data) {
      e->alive = false;
      ++removed;
    }
  }
  CompactAnalyseEntries();
  return removed;
}

void QORCommand::RemoveAnalyseNotificationCB(QORCallback cookie) {
  for (auto& e : _analyseEntries)
    if (e->alive && e->cookie == cookie) e->alive = false;
  CompactAnalyseEntries();
}

int QORCommand::GetAnalyseNotificationCBCount() const {
  return static_cast<int>(std::count_if(_analyseEntries.begin(), _analyseEntries.end(),
                                        [](const auto& e) { return e->alive && !e->sender.IsNull(); }));
}

void QORCommand::CompactAnalyseEntries() {
  if (_analyseDepth > 0) return;  // an analysis walks a snapshot; entries go once it is done
  _analyseEntries.erase(std::remove_if(_analyseEntries.begin(), _analyseEntries.end(),
                                       [](const auto& e) { return !e->alive || e->sender.IsNull(); }),
                        _analyseEntries.end());
}

void QORCommand::RequestDelayedDestruction() {
  // The flag limits a command to one hand-over: if it outlives that release through other
  // references, a later request must not release it again.
  if (_delayedDestructionRequested) return;
  _delayedDestructionRequested = true;
  QORCleaner::DeleteOnTransactionEnd(this);
}

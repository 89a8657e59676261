// QORCommand: a node of the command tree, which sends notifications to its fathers and
// analyses the notifications it receives.
#pragma once

#include "QORCallbackManager.h"
#include "QORList.h"
#include "QORObjectMacros.h"
#include "QORString.h"

#include <memory>
#include <vector>

class QORCommand;
class QORNotification;

// Member of a command called when it analyses a notification it subscribed to:
// (the command that sent the notification, the notification, the data given at subscription).
typedef void (QORCommand::*QORAnalyseNotificationMethod)(QORCommand* from, QORNotification* notification, void* data);

struct QORAnalyseNotificationEntry;

// A command is a callback manager (components publish callbacks on it) and a node of the
// command tree: it knows its father and its children, none of which it owns. When a father
// dies its children lose their father; when a child dies it leaves its father's children.
//
// Notifications travel up the tree: SendNotification offers the notification to the
// destination's AnalyseNotification, then to its father's, and so on up to the root, until
// one of them reports it handled. The default analysis runs the member callbacks subscribed
// with AddAnalyseNotificationCB for that sender and that notification name; a command that
// overrides AnalyseNotification sees every notification that reaches it.
//
// A command is released by whoever holds its references, or hands its own reference over with
// RequestDelayedDestruction: it is then released once, at the end of the current transaction.
class QORCommand : public QORCallbackManager {
  QOR_DECLARE_CLASS(QORCommand)

 public:
  explicit QORCommand(QORCommand* father = nullptr, const QORString& name = QORString(""));

  QORCommand* GetFather() const { return _father; }
  // Moves the command under father (null: no father). Refused, with a check report, when
  // father is the command itself or one of its descendants, which would make a loop.
  bool SetFather(QORCommand* father);
  const QORString& GetName() const { return _name; }
  // Renames the command (a template part taking the name its control gives it).
  void SetName(const QORString& name) { _name = name; }
  // The commands whose father this command is, in the order they joined it.
  const QORListPtr<QORCommand>& GetChildren() const { return _children; }

  // The callback manager on which the command publishes its events: the command itself,
  // unless a derived command publishes on another.
  virtual QORCallbackManager* GetCallbackManager();

  // Both dispatch forms stay callable unqualified from a command's own members: by event name
  // on this command, and by a notification's name on any publisher (QORDispatchCallbacks.h).
  using QORCallbackManager::DispatchCallbacks;
  static int DispatchCallbacks(QORCallbackManager* publisher, QORNotification* notification,
                               void* publisherData = nullptr);

  // The event a command dispatches on itself as it is destroyed (no notification, no data), so
  // that whoever follows a command without holding it (the header that started it) learns of
  // its end. The command is half gone then: a callback may compare the publisher, never use it.
  static QORCallbackEvent DestroyedEvt();

  // Offers notification, sent by this command, to destination and then up its father chain
  // until a command's AnalyseNotification reports it handled. Returns whether one did; false
  // without a destination or a notification. Sending neither takes nor gives a reference on
  // the notification: the sender frees it (usually through the cleaner).
  bool SendNotification(QORCommand* destination, QORNotification* notification);

  // The analysis of a notification that reached this command; true when handled, which stops
  // it from going further up. The default runs the matching analyse callbacks and reports
  // the notification handled when at least one ran.
  virtual bool AnalyseNotification(QORCommand* sender, QORNotification* notification);

  // Subscribes method of this command to the notifications named notificationName (their
  // GetNotificationName) that sender sends and that reach this command. Returns the cookie,
  // or 0 when the sender, the name or the method is missing. A subscription follows its
  // sender's life: it never matches once the sender is gone.
  QORCallback AddAnalyseNotificationCB(QORCommand* sender, const char* notificationName,
                                       QORAnalyseNotificationMethod method, void* data = nullptr);
  template <class T>
  QORCallback AddAnalyseNotificationCB(QORCommand* sender, const char* notificationName,
                                       void (T::*method)(QORCommand*, QORNotification*, void*), void* data = nullptr) {
    return AddAnalyseNotificationCB(sender, notificationName, static_cast<QORAnalyseNotificationMethod>(method), data);
  }
  // Removes the subscriptions made with exactly these arguments; returns how many.
  int RemoveAnalyseNotificationCB(QORCommand* sender, const char* notificationName, QORAnalyseNotificationMethod method,
                                  void* data = nullptr);
  template <class T>
  int RemoveAnalyseNotificationCB(QORCommand* sender, const char* notificationName,
                                  void (T::*method)(QORCommand*, QORNotification*, void*), void* data = nullptr) {
    return RemoveAnalyseNotificationCB(sender, notificationName, static_cast<QORAnalyseNotificationMethod>(method),
                                       data);
  }
  // Removes one subscription by its cookie; unknown cookies are ignored.
  void RemoveAnalyseNotificationCB(QORCallback cookie);
  // Live subscriptions of this command, whose sender still exists.
  int GetAnalyseNotificationCBCount() const;

  // Hands the command's own reference to the cleaner: the command is released at the end of
  // the current transaction. Only the first request counts, for the life of the command.
  // Derived commands override it to detach what they hold, then call this one.
  virtual void RequestDelayedDestruction();
  bool IsDelayedDestructionRequested() const { return _delayedDestructionRequested; }

 protected:
  ~QORCommand() override;
  // Called by SetFather once the command has a new father (previous: the one it left, or null).
  virtual void FatherChanged(QORCommand* previous);

 private:
  QORCommand* _father = nullptr;
  QORString _name;
  QORListPtr<QORCommand> _children;
  std::vector<std::shared_ptr<QORAnalyseNotificationEntry>> _analyseEntries;
  int _analyseDepth = 0;
  bool _delayedDestructionRequested = false;
  void CompactAnalyseEntries();
};

// QORCommandHeader: a named entry of the application that starts a command class by name and
// shows a state, found by its name in the process-wide list of headers.
#pragma once

#include "QORCallbackManager.h"
#include "QORList.h"
#include "QORObjectMacros.h"
#include "QORString.h"
#include "QORTypes.h"
#include "QORWeakRef.h"

class QORCommand;

// A header is what a menu item, a toolbar button or a keyboard shortcut of the application
// stands for: a name, the class name of the command it starts (created through the class
// dictionary, QORObjectDictionary::CreateObject), the arguments that command reads in its
// constructor (QORAfrGetArguments), a state and an availability.
//
// The list. A header is in the list of the process from its construction to its destruction;
// the list does not hold it (whoever made it does). GetHeaderFromList finds one by name.
//
// States: 0 idle or unchecked, 3 checked or running; other values are stored as given.
// SetCmdState dispatches CheckedEvt on the header whenever the state changes, whoever changes
// it, so that every view of the header follows it.
//
// Starting (StartCommand, virtual). A header of kind StartsCommand creates its command by class
// name, the arguments being readable through QORAfrGetArguments during the creation. The
// creation's reference is the command's own: a command that is done when its constructor returns
// (it requested its delayed destruction there) leaves the header idle; a command that goes on
// running makes the header "run": its state becomes 3 until the command is destroyed, when the
// state returns to 0 and the header dispatches Delete. A header of kind ChecksState starts no
// command: starting it toggles its state between 0 and 3.
//
// Stopping (StopCommand): a running command is asked for its delayed destruction and forgotten,
// the state becomes 0 and the header dispatches Cancel.
//
// The events carry no notification; the publisher is the header. User-interface thread only.
class QORCommandHeader : public QORCallbackManager {
  QOR_DECLARE_CLASS(QORCommandHeader)

 public:
  enum Kind { StartsCommand = 0, ChecksState = 1 };

  // Event names, for AddCallback on a header.
  static QORCallbackEvent CheckedEvt();  // the state changed
  static QORCallbackEvent Delete();      // the running command was destroyed
  static QORCallbackEvent Cancel();      // the header was stopped

  // A header named name (not empty for it to be found), entered in the list. A second header of
  // a name already listed is listed too, but lookups find the older one while it lives.
  explicit QORCommandHeader(const QORString& name, const QORString& commandClassName = QORString(""),
                            const QORListValQORString& arguments = QORListValQORString(),
                            Kind kind = StartsCommand);

  // The listed header of name, without a reference added; null when there is none (a null or
  // empty name included). With allHeaders 1 every listed header is searched; with 0 only the
  // available ones (IsAvailable positive).
  static QORCommandHeader* GetHeaderFromList(const QORString& name, int allHeaders = 1);
  static QORCommandHeader* GetHeaderFromList(const QORUnicodeString& name, int allHeaders = 1);
  static QORCommandHeader* GetHeaderFromList(const char* name, int allHeaders = 1);

  const QORString& GetName() const { return _name; }
  Kind GetKind() const { return _kind; }
  const QORString& GetCommandClassName() const { return _commandClassName; }
  void SetCommandClassName(const QORString& commandClassName) { _commandClassName = commandClassName; }
  const QORListValQORString& GetArguments() const { return _arguments; }
  void SetArguments(const QORListValQORString& arguments) { _arguments = arguments; }

  // The state, as every reader takes it.
  virtual int GetCmdState() const;
  void SetCmdState(int state);

  // 1 (the default) when the header can be used in the current context, 0 when not.
  int IsAvailable() const { return _available; }
  void SetAvailable(int available) { _available = available; }

  // The start entry, as described above. S_OK when a command was created or the check state
  // toggled; S_FALSE, starting nothing, while the header's command runs; E_FAIL when no command
  // could be created (no class name, a class the dictionary does not know or whose creation
  // returns null, or an object that is not a command, which is then released and reported).
  virtual HRESULT StartCommand();
  // S_OK when something was stopped (a running command, or a state other than 0); S_FALSE when
  // the header was idle.
  HRESULT StopCommand();

  // The command the header started and that still runs, without a reference added; null when none.
  QORCommand* GetRunningCommand() const;
  // Number of successful starts since the header was made.
  int GetStartCount() const { return _startCount; }

 protected:
  ~QORCommandHeader() override;

 private:
  void RunningCommandDestroyed(QORCallbackEvent event, QORCallbackManager* publisher, QORNotification* notification,
                               void* data, QORCallback cookie);
  // Stops following the running command without touching it; returns it, null when none.
  QORCommand* ForgetRunningCommand();

  QORString _name;
  QORString _commandClassName;
  QORListValQORString _arguments;
  Kind _kind = StartsCommand;
  int _state = 0;
  int _available = 1;
  int _startCount = 0;
  QORBaseUnknown_WR _running;
  QORCallback _runningCookie = 0;
};

// Command headers: the process-wide list, the start of a command by class name with its
// arguments, the state and the events that follow the running command.
#include "QORCommandHeader.h"

#include "QORAfrArgumentIterator.h"
#include "QORCheck.h"
#include "QORCommand.h"
#include "QORFillDictionary.h"
#include "QORVar.h"

#include <algorithm>
#include <string>
#include <vector>

QOR_IMPLEMENT_CLASS(QORCommandHeader, QORCallbackManager, "QORCommands")

namespace {
// Never destroyed, so that a header released after the other statics still leaves it safely.
std::vector<QORCommandHeader*>& HeaderList() {
  static std::vector<QORCommandHeader*>* list = new std::vector<QORCommandHeader*>();
  return *list;
}
}  // namespace

QORCallbackEvent QORCommandHeader::CheckedEvt() { return "QORCommandHeader_CheckedEvt"; }
QORCallbackEvent QORCommandHeader::Delete() { return "QORCommandHeader_Delete"; }
QORCallbackEvent QORCommandHeader::Cancel() { return "QORCommandHeader_Cancel"; }

QORCommandHeader::QORCommandHeader(const QORString& name, const QORString& commandClassName,
                                   const QORListValQORString& arguments, Kind kind)
    : _name(name), _commandClassName(commandClassName), _arguments(arguments), _kind(kind) {
  HeaderList().push_back(this);
}

QORCommandHeader::~QORCommandHeader() {
  // The command goes on as a command of its own; only the header's following of it ends.
  ForgetRunningCommand();
  std::vector<QORCommandHeader*>& list = HeaderList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

QORCommandHeader* QORCommandHeader::GetHeaderFromList(const char* name, int allHeaders) {
  if (!name || !*name) return nullptr;
  for (QORCommandHeader* header : HeaderList()) {
    if (header->_name != name) continue;
    if (allHeaders == 0 && header->IsAvailable() <= 0) continue;
    return header;
  }
  return nullptr;
}

QORCommandHeader* QORCommandHeader::GetHeaderFromList(const QORString& name, int allHeaders) {
  return name.IsNull() ? nullptr : GetHeaderFromList(name.ConvertToChar(), allHeaders);
}

QORCommandHeader* QORCommandHeader::GetHeaderFromList(const QORUnicodeString& name, int allHeaders) {
  return name.IsNull() ? nullptr : GetHeaderFromList(name.ConvertToChar(), allHeaders);
}

int QORCommandHeader::GetCmdState() const { return _state; }

void QORCommandHeader::SetCmdState(int state) {
  if (state == _state) return;
  _state = state;
  DispatchCallbacks(CheckedEvt());
}

QORCommand* QORCommandHeader::GetRunningCommand() const { return QORSysDynamicCast<QORCommand>(_running.Peek()); }

HRESULT QORCommandHeader::StartCommand() {
  if (_kind == ChecksState) {
    ++_startCount;
    SetCmdState(GetCmdState() == 3 ? 0 : 3);
    return S_OK;
  }
  if (GetRunningCommand()) return S_FALSE;
  if (_commandClassName.IsEmpty()) return E_FAIL;

  // The command's constructor may do anything, releasing the header's last holder included.
  QORSmartPtr<QORCommandHeader> hold;
  if (GetRefCount() > 0) hold = this;

  QORAfrArgumentIterator arguments(_arguments);
  QORBaseUnknown* created = nullptr;
  {
    QORAfrArgumentIterator::StartingScope starting(&arguments);
    created = QORObjectDictionary::CreateObject(_commandClassName.ConvertToChar());
  }
  if (!created) return E_FAIL;
  QORCommand* command = QORSysDynamicCast<QORCommand>(created);
  if (!command) {
    CheckFailure__("a command header starts commands",
                   (std::string("the class ") + _commandClassName.ConvertToChar() + " of the header " +
                    _name.ConvertToChar() + " does not make a command")
                       .c_str(),
                   __FILE__, __LINE__);
    created->Release();
    return E_FAIL;
  }
  ++_startCount;
  // A command that is done already belongs to the cleaner; only one that goes on is followed.
  if (command->IsDelayedDestructionRequested()) return S_OK;
  _running.Set(command);
  _runningCookie = AddCallback(command, QORCommand::DestroyedEvt(), &QORCommandHeader::RunningCommandDestroyed);
  SetCmdState(3);
  return S_OK;
}

HRESULT QORCommandHeader::StopCommand() {
  QORCommand* command = ForgetRunningCommand();
  if (!command && GetCmdState() == 0) return S_FALSE;
  QORSmartPtr<QORCommandHeader> hold;
  if (GetRefCount() > 0) hold = this;
  if (command) command->RequestDelayedDestruction();
  SetCmdState(0);
  DispatchCallbacks(Cancel());
  return S_OK;
}

QORCommand* QORCommandHeader::ForgetRunningCommand() {
  QORCommand* command = GetRunningCommand();
  if (_runningCookie) RemoveCallback(command, _runningCookie);
  _runningCookie = 0;
  _running.Reset();
  return command;
}

void QORCommandHeader::RunningCommandDestroyed(QORCallbackEvent, QORCallbackManager* publisher, QORNotification*,
                                               void*, QORCallback cookie) {
  if (cookie != _runningCookie) return;
  (void)publisher;  // being destroyed: not to be used
  _runningCookie = 0;
  _running.Reset();
  QORSmartPtr<QORCommandHeader> hold;
  if (GetRefCount() > 0) hold = this;
  SetCmdState(0);
  DispatchCallbacks(Delete());
}

// QORAfrArgumentIterator: walks the arguments of a command header; QORAfrGetArguments gives those
// of the header whose command is being started.
#pragma once

#include "QORList.h"
#include "QORString.h"

#include <vector>

// A header's arguments are texts, each an identifier alone ("Reframe") or an identifier and its
// value separated by the first '=' ("SwitchToView=NextTopView"; the value may itself hold '=').
// Identifier and value are taken as written, blanks included. The value is given as text:
// the value of an argument without '=' is empty.
//
// First and Next move over the arguments in order and return 0 when they land on one, -1 when
// there is none (then the identifier and the value read empty), so a walk reads
//   for (int rc = it->First(); rc >= 0; rc = it->Next()) ... it->GetIdentifier() ...
class QORAfrArgumentIterator {
 public:
  explicit QORAfrArgumentIterator(const QORListValQORString& arguments);

  int First();
  int Next();

  const QORUnicodeString& GetIdentifier() const;
  const QORUnicodeString& GetValue() const;
  int GetCount() const { return static_cast<int>(_arguments.size()); }

 private:
  friend class QORCommandHeader;
  // Makes arguments those that QORAfrGetArguments gives for its lifetime (one creation,
  // exceptions included); the starts in progress form a stack, innermost last.
  class StartingScope {
   public:
    explicit StartingScope(QORAfrArgumentIterator* arguments);
    ~StartingScope();
    StartingScope(const StartingScope&) = delete;
    StartingScope& operator=(const StartingScope&) = delete;
  };

  struct Argument {
    QORUnicodeString identifier;
    QORUnicodeString value;
  };
  std::vector<Argument> _arguments;
  int _position = -1;  // 0-based; outside the arguments before First and after the last
};

// The arguments of the header whose command is being started (QORCommandHeader::StartCommand),
// for the command to read in its constructor; when starts nest, those of the innermost. Null
// when no header is starting a command. The iterator belongs to the start: it is valid only
// until the command's creation returns.
QORAfrArgumentIterator* QORAfrGetArguments();

// Parsing and walking a command header's arguments.
#include "QORAfrArgumentIterator.h"

#include <string>
#include <vector>

namespace {
// Splits each "name=value" argument of a command header into an identifier and a value, and walks
// the pairs by position. First goes to the first pair and Next to the following one, both
// returning 0 on a pair and -1 when there is none; off a pair, the getters return a shared empty
// string. Separately, a stack of iterators lets code running inside a start find its arguments
// through QORAfrGetArguments.
const QORUnicodeString& Empty() {
  static const QORUnicodeString empty("");
  return empty;
}

// User-interface thread only, like the starts themselves.
std::vector<QORAfrArgumentIterator*>& Starting() {
  static std::vector<QORAfrArgumentIterator*>* starting = new std::vector<QORAfrArgumentIterator*>();
  return *starting;
}
}  // namespace

QORAfrArgumentIterator::StartingScope::StartingScope(QORAfrArgumentIterator* arguments) {
  Starting().push_back(arguments);
}

QORAfrArgumentIterator::StartingScope::~StartingScope() { Starting().pop_back(); }

// Starts can nest: the innermost scope's arguments win, and the outer ones return when it ends.
QORAfrArgumentIterator* QORAfrGetArguments() { return Starting().empty() ? nullptr : Starting().back(); }

QORAfrArgumentIterator::QORAfrArgumentIterator(const QORListValQORString& arguments) {
  _arguments.reserve(static_cast<size_t>(arguments.Size()));
  for (const QORString& text : arguments) {
    const std::string& s = text.str();
    // Only the first '=' splits: "a=b=c" gives "a" and "b=c", "flag" gives "flag" and an empty
    // value.
    const size_t equal = s.find('=');
    if (equal == std::string::npos)
      _arguments.push_back({QORUnicodeString(s), QORUnicodeString("")});
    else
      _arguments.push_back({QORUnicodeString(s.substr(0, equal)), QORUnicodeString(s.substr(equal + 1))});
  }
}

int QORAfrArgumentIterator::First() {
  _position = 0;
  return _arguments.empty() ? -1 : 0;
}

int QORAfrArgumentIterator::Next() {
  if (_position < 0 || _position >= GetCount()) return -1;  // not started, or already past the end
  ++_position;
  return _position < GetCount() ? 0 : -1;
}

const QORUnicodeString& QORAfrArgumentIterator::GetIdentifier() const {
  return _position >= 0 && _position < GetCount() ? _arguments[static_cast<size_t>(_position)].identifier : Empty();
}

const QORUnicodeString& QORAfrArgumentIterator::GetValue() const {
  return _position >= 0 && _position < GetCount() ? _arguments[static_cast<size_t>(_position)].value : Empty();
}

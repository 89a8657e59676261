// QORString and QORUnicodeString: value strings of the platform (8-bit and UTF-8 text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

// Shared implementation of both string kinds; Derived keeps results in its own type.
template <class Derived>
class QORStringBase {
 public:
  QORStringBase() = default;
  QORStringBase(const char* text) : _s(text ? text : ""), _null(text == nullptr) {}
  QORStringBase(const std::string& text) : _s(text), _null(false) {}
  QORStringBase(std::string_view text) : _s(text), _null(false) {}
  QORStringBase(const char* text, size_t length) : _s(text ? std::string(text, length) : std::string()), _null(text == nullptr) {}

  const char* ConvertToChar() const { return _s.c_str(); }
  const char* CastToCharPtr() const { return _s.c_str(); }
  const std::string& str() const { return _s; }
  operator std::string_view() const { return _s; }

  int GetLengthInChar() const { return static_cast<int>(_s.size()); }
  int GetLengthInByte() const { return static_cast<int>(_s.size()); }
  // A string built from a null pointer (or default-constructed) is null; "" is empty, not null.
  bool IsNull() const { return _null; }
  bool IsEmpty() const { return _s.empty(); }

  void Append(const Derived& other) { _s += other._s; _null = false; }
  void Append(const char* text) { if (text) _s += text; _null = false; }
  Derived& operator+=(const Derived& other) { Append(other); return self(); }
  Derived& operator+=(const char* text) { Append(text); return self(); }
  friend Derived operator+(const Derived& a, const Derived& b) { Derived r(a); r.Append(b); return r; }
  friend Derived operator+(const Derived& a, const char* b) { Derived r(a); r.Append(b); return r; }

  // 0 when equal, negative or positive as strcmp.
  int Compare(const Derived& other) const { return _s.compare(other._s); }
  friend bool operator==(const Derived& a, const Derived& b) { return a._s == b._s; }
  friend bool operator==(const Derived& a, const char* b) { return a._s == (b ? b : ""); }
  friend bool operator!=(const Derived& a, const Derived& b) { return !(a == b); }
  friend bool operator!=(const Derived& a, const char* b) { return !(a == b); }
  friend bool operator<(const Derived& a, const Derived& b) { return a._s < b._s; }

  // 0-based position of sub from start, or -1.
  int SearchSubString(const Derived& sub, int start = 0) const {
    if (start < 0 || static_cast<size_t>(start) > _s.size()) return -1;
    size_t p = _s.find(sub._s, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
  }
  // Characters [start, start + length), clipped to the string.
  Derived SubString(int start, int length) const {
    if (start < 0 || length <= 0 || static_cast<size_t>(start) >= _s.size()) return Derived("");
    return Derived(_s.substr(static_cast<size_t>(start), static_cast<size_t>(length)));
  }

  static Derived BuildFromNum(int value) { return Derived(std::to_string(value)); }
  static Derived BuildFromNum(double value) {
    std::string t = std::to_string(value);
    return Derived(t);
  }
  // value formatted with a printf format that converts one double, such as "%g"; "" when the
  // format gives nothing.
  static Derived BuildFromNum(double value, const char* format) {
    if (!format) return Derived("");
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    if (n < 0) return Derived("");
    if (static_cast<size_t>(n) < sizeof buffer) return Derived(std::string(buffer, static_cast<size_t>(n)));
    std::string t(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(t.data(), t.size(), format, value);
    t.resize(static_cast<size_t>(n));
    return Derived(t);
  }

 protected:
  Derived& self() { return static_cast<Derived&>(*this); }
  std::string _s;
  bool _null = true;
};

class QORString : public QORStringBase<QORString> {
 public:
  using QORStringBase::QORStringBase;
  QORString() = default;
};

class QORUnicodeString : public QORStringBase<QORUnicodeString> {
 public:
  using QORStringBase::QORStringBase;
  QORUnicodeString() = default;
  explicit QORUnicodeString(const QORString& s) : QORStringBase(s.str()) {}
  // Number of code points of the UTF-8 text.
  int GetLengthInCodePoints() const {
    int n = 0;
    for (unsigned char c : _s) n += (c & 0xC0) != 0x80;
    return n;
  }
};

// Equality of two short texts, such as property names, compared in place a word at a time: a
// hot path compares a few names on every announcement, where a library call costs more than
// the comparison.
inline bool QORSameShortText(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (p == q) return true;
  auto word = [](const char* at) {
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  auto half = [](const char* at) {
    std::uint32_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  if (n >= 8) {
    // Whole words, then the last eight bytes, which may overlap the words before.
    for (size_t i = 0; i + 8 < n; i += 8)
      if (word(p + i) != word(q + i)) return false;
    return word(p + n - 8) == word(q + n - 8);
  }
  if (n >= 4) return half(p) == half(q) && half(p + n - 4) == half(q + n - 4);
  for (size_t i = 0; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
}

template <>
struct std::hash<QORString> {
  size_t operator()(const QORString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};
template <>
struct std::hash<QORUnicodeString> {
  size_t operator()(const QORUnicodeString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};

// QORFuzzSupport: what the fuzz targets share: one headless session for the run, inputs laid down
// as files where the readers look for them, and the stop on a broken property.
#pragma once

#include "QORHeadlessSession.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

namespace QORFuzz {

// The session of the whole run, made on first use and ended when the process exits. The check log
// is silenced (a reader's reports on broken input are expected) and emptied by BeginInput.
QORHeadlessSession& Session();

// An installation searched before the shipped one: the first folder of QORInstallPath, where a
// target puts an input as an installed file (resources/...) so that it wins over the shipped one.
const std::filesystem::path& OverlayInstallation();

// The session's user settings folder.
std::filesystem::path UserFolder();

// Starts one input: the check log kept by the platform is emptied so that it does not grow over
// the run.
void BeginInput();

// Writes the bytes to path (its folder made when missing), and gives the file a modification time
// of its own, later than any given before, so that a reader that caches by size and time never
// mistakes one input for the last.
void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size);

// The bytes of the file at path (empty when it cannot be read).
std::string ReadFile(const std::filesystem::path& path);

// Equal values, where a real not-a-number equals another and zeros keep their sign: what a value
// that goes through a file and back must stay.
template <class T>
bool SameValue(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    return a == b && std::signbit(a) == std::signbit(b);
  } else {
    return a == b;
  }
}

// A real with every digit it needs, for reports.
std::string Number(double value);

// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

// A property of the reader that the input broke: printed with what was seen, then the process
// aborts, which libFuzzer records with the input that did it.
[[noreturn]] void Fail(const char* property, const std::string& detail);

}  // namespace QORFuzz

#define QOR_FUZZ_EXPECT(condition, detail) \
  do {                                     \
    if (!(condition)) ::QORFuzz::Fail(#condition, (detail)); \
  } while (0)

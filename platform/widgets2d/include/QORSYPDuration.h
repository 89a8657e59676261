// QORSYPDuration: a span of time of the styling framework's animations, in seconds.
#pragma once

#include <cmath>

class QORSYPDuration {
 public:
  constexpr QORSYPDuration() = default;
  // Negative and non-finite spans count as 0.
  explicit QORSYPDuration(double seconds) : _seconds(std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0) {}

  double GetSeconds() const { return _seconds; }
  // Whole milliseconds of the application clock, rounded.
  int GetMilliseconds() const { return static_cast<int>(std::lround(_seconds * 1000.0)); }

 private:
  double _seconds = 0.0;
};

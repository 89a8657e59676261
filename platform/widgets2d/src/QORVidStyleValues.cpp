// The texts by which style sheets give the toolkit's colour values: "red,green,blue[,alpha]".
#include "QORSYPStyle.h"
#include "QORVidColor.h"

#include <charconv>
#include <string>

namespace {
// Three or four channels 0..255 separated by commas, nothing else.
bool ParseChannels(const std::string& text, QORVidRGBA& rgba) {
  // Alpha is preset to 255, so "10,20,30" gives (10, 20, 30, 255).
  int channels[4] = {0, 0, 0, 255};
  int count = 0;
  const char* p = text.data();
  const char* end = p + text.size();
  while (count < 4) {
    int v = -1;
    // from_chars skips no white space and takes no plus sign, so "1, 2,3" is refused at its second
    // channel.
    auto [next, ec] = std::from_chars(p, end, v);
    if (ec != std::errc() || v < 0 || v > 255) return false;
    channels[count++] = v;
    p = next;
    if (p == end) break;
    if (*p++ != ',') return false;
  }
  // "1,2" ends the loop with too few channels, and "1,2,3,4,5" leaves its 5 unread; both are
  // refused here.
  if (p != end || count < 3) return false;
  // Written only after the whole text has passed, so refused text leaves the caller's colour
  // untouched.
  rgba = QORVidRGBA(static_cast<uint8_t>(channels[0]), static_cast<uint8_t>(channels[1]),
                    static_cast<uint8_t>(channels[2]), static_cast<uint8_t>(channels[3]));
  return true;
}

// Refused text yields null rather than a default colour.
QORBaseUnknown* ConvertRGBA(const QORUnicodeString& text) {
  QORVidRGBA rgba;
  return ParseChannels(text.str(), rgba) ? QORBoxingOfQORVidRGBA::Box(rgba) : nullptr;
}
QORBaseUnknown* ConvertColor(const QORUnicodeString& text) {
  QORVidRGBA rgba;
  return ParseChannels(text.str(), rgba) ? QORBoxingOfQORVidColor::Box(QORVidColor(rgba)) : nullptr;
}

const bool g_registered = [] {
  QORSYPStyle::RegisterValueConverter("QORVidRGBA", &ConvertRGBA);
  QORSYPStyle::RegisterValueConverter("QORVidColor", &ConvertColor);
  return true;
}();
}  // namespace

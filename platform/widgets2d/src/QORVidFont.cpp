// The toolkit's font: FreeType metrics of one face, cached per size, with a fixed-advance fallback.
#include "QORVidFont.h"

#include "QORCheck.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>
#include <utility>

namespace {

struct SizeMetrics {
  long lineHeight = 0;                          // 26.6 pixels
  std::unordered_map<char32_t, long> advances;  // 26.6 pixels
};

// One face for the whole process: the font is a read-only resource, not state of a session.
class FontFace {
 public:
  static FontFace& Get() {
    static FontFace face;
    return face;
  }

  void SetFile(const std::string& path) {
    Close();
    _path = path.empty() ? std::string(QORVidFont::DefaultFontFile) : path;
    _tried = false;
    _reported = false;
  }

  bool Open() {
    if (_tried) return _face != nullptr;
    _tried = true;
    if (FT_Init_FreeType(&_library) != 0) {
      _library = nullptr;
    } else if (FT_New_Face(_library, _path.c_str(), 0, &_face) != 0) {
      _face = nullptr;
    }
    if (!_face && !_reported) {
      _reported = true;
      QORSysLogAbend(("The 2D toolkit's font cannot be opened, texts are measured with a fixed advance: " + _path)
                         .c_str(),
                     __FILE__, __LINE__);
    }
    return _face != nullptr;
  }

  // Width of the widest line and the number of lines, in 26.6 pixels, at a 26.6 pixel size.
  QORMathVector2Df Measure(const std::u32string& text, long pixelSize26) {
    long widest = 0, line = 0;
    int lines = 1;
    const bool open = Open();
    SizeMetrics* metrics = open ? &MetricsFor(pixelSize26) : nullptr;
    const long fallbackAdvance = std::lround(pixelSize26 * QORVidFont::FallbackAdvance);
    for (char32_t c : text) {
      if (c == U'\n') {
        widest = std::max(widest, line);
        line = 0;
        ++lines;
        continue;
      }
      line += metrics ? Advance(pixelSize26, *metrics, c) : fallbackAdvance;
    }
    widest = std::max(widest, line);
    const long lineHeight = metrics ? metrics->lineHeight : std::lround(pixelSize26 * QORVidFont::FallbackLineHeight);
    return QORMathVector2Df(static_cast<float>(widest) / 64.0f, static_cast<float>(lineHeight * lines) / 64.0f);
  }

 private:
  FontFace() = default;
  ~FontFace() { Close(); }

  void Close() {
    if (_face) FT_Done_Face(_face);
    if (_library) FT_Done_FreeType(_library);
    _face = nullptr;
    _library = nullptr;
    _sizes.clear();
    _current = -1;
  }

  void Select(long pixelSize26) {
    if (_current == pixelSize26) return;
    _current = pixelSize26;
    FT_Set_Char_Size(_face, 0, pixelSize26, 72, 72);
  }

  SizeMetrics& MetricsFor(long pixelSize26) {
    auto found = _sizes.find(pixelSize26);
    if (found != _sizes.end()) return found->second;
    Select(pixelSize26);
    SizeMetrics& m = _sizes[pixelSize26];
    m.lineHeight = _face->size->metrics.height;
    return m;
  }

  long Advance(long pixelSize26, SizeMetrics& m, char32_t c) {
    auto found = m.advances.find(c);
    if (found != m.advances.end()) return found->second;
    long advance = 0;
    Select(pixelSize26);
    if (FT_Load_Char(_face, c, FT_LOAD_DEFAULT) == 0) advance = _face->glyph->advance.x;
    m.advances.emplace(c, advance);
    return advance;
  }

  std::string _path{QORVidFont::DefaultFontFile};
  bool _tried = false, _reported = false;
  FT_Library _library = nullptr;
  FT_Face _face = nullptr;
  std::map<long, SizeMetrics> _sizes;
  long _current = -1;
};

// UTF-8 to code points; a malformed sequence stands for one replacement character, so a broken
// text is measured rather than refused.
std::u32string Decode(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool good = extra >= 0 && i + static_cast<size_t>(std::max(extra, 0)) < s.size();
    for (int k = 1; good && k <= extra; ++k) {
      const unsigned char n = static_cast<unsigned char>(s[i + k]);
      if ((n >> 6) != 0x2) good = false;
      c = (c << 6) | (n & 0x3F);
    }
    if (!good) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

float Sane(float value, float fallback) { return std::isfinite(value) && value > 0.0f ? value : fallback; }

}  // namespace

QORMathVector2Df QORVidFont::GetTextExtentInPixels(const QORUnicodeString& text, float pixelSize) {
  const std::u32string decoded = Decode(text.str());
  if (decoded.empty()) return QORMathVector2Df(0.0f, 0.0f);
  const float maxPixels = MaximumPointSize * 96.0f / 72.0f;
  pixelSize = std::min(Sane(pixelSize, DefaultPointSize * 96.0f / 72.0f), maxPixels);
  const long size26 = std::max(1L, std::lround(pixelSize * 64.0f));
  return FontFace::Get().Measure(decoded, size26);
}

QORMathVector2Df QORVidFont::GetTextExtent(const QORUnicodeString& text, float pointSize, float density) {
  pointSize = std::min(Sane(pointSize, DefaultPointSize), MaximumPointSize);
  // A density is a scale of the screen, kept within what screens have.
  density = std::min(Sane(density, 1.0f), 16.0f);
  return GetTextExtentInPixels(text, pointSize * 96.0f / 72.0f * density);
}

void QORVidFont::SetFontFile(const std::string& path) { FontFace::Get().SetFile(path); }

bool QORVidFont::IsFontOpen() { return FontFace::Get().Open(); }

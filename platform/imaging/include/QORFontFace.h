// QORFontFace: the one face through which texts are both measured and drawn, opened with FreeType.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One face for the whole process (Get): the font is a read-only resource, not state of a session,
// and the toolkit's measure and the painter's drawing must use the same one for a text to be
// drawn where it was laid out. Sizes are in 26.6 fixed-point pixels (64 to a pixel), as FreeType
// gives its metrics, so that a line's width is the exact sum of its characters' advances.
//
// Opening is tried once per file (the first use after SetFile); a face that cannot be opened is
// reported once (QORSysLogAbend, with the path), and every answer below
// then says so (IsOpen false, no glyphs, advances and heights 0), for the caller's fallback.
class QORFontFace {
 public:
  static constexpr const char* DefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // A glyph as drawn: its coverage (0 none to 255 full), width x height, top row first, placed
  // with its top-left corner at (left, -top) from the pen on the baseline.
  struct Glyph {
    int width = 0, height = 0;
    int left = 0, top = 0;
    long advance = 0;  // 26.6 pixels
    std::vector<std::uint8_t> coverage;
  };

  static QORFontFace& Get();

  // The face used from now on; empty goes back to DefaultFontFile. The next use opens it.
  void SetFile(const std::string& path);
  const std::string& GetFile() const { return _path; }
  // Opens the face when it was not tried yet; whether it is open.
  bool Open();

  // Line height, ascender (above the baseline, positive), descender (below it, negative) and a
  // character's advance at a size.
  long GetLineHeight(long size26);
  long GetAscender(long size26);
  long GetDescender(long size26);
  long GetAdvance(long size26, char32_t c);
  // The rendered, antialiased glyph of c at a size; null when the face is not open. Kept until
  // the face changes.
  const Glyph* GetGlyph(long size26, char32_t c);

  // UTF-8 to code points; a malformed sequence stands for one replacement character, so that a
  // broken text is measured and drawn rather than refused.
  static std::u32string DecodeUtf8(const std::string& text);

  QORFontFace(const QORFontFace&) = delete;
  QORFontFace& operator=(const QORFontFace&) = delete;

 private:
  QORFontFace();
  ~QORFontFace();
  struct Lines {
    long height = 0, ascender = 0, descender = 0;
  };
  const Lines* LinesAt(long size26);
  struct State;
  State* _state;
  std::string _path{DefaultFontFile};
};

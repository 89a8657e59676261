// The shared face: FreeType opened once per file, metrics and rendered glyphs cached per size.
#include "QORFontFace.h"

#include "QORCheck.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

// The maps are keyed by the requested size, and current is the size last set on the face, -1 when
// none is. std::map leaves its entries in place when others are added, so the pointers that
// LinesAt and GetGlyph return hold until Close clears the maps.
struct QORFontFace::State {
  bool tried = false, reported = false;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  long current = -1;
  std::map<long, Lines> lines;
  std::map<std::pair<long, char32_t>, long> advances;
  std::map<std::pair<long, char32_t>, Glyph> glyphs;

  // The face belongs to the library and so is released first. Nulling both pointers makes a second
  // call harmless. The tried flag is left alone here, so SetFile has to reset it for the next use
  // to open anything.
  void Close() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
    face = nullptr;
    library = nullptr;
    current = -1;
    lines.clear();
    advances.clear();
    glyphs.clear();
  }
  // Needs an open face. A width of 0 means the same as the height, and at 72 dots per inch a point
  // is a pixel: a size26 of 768 selects 12 pixels.
  void Select(long size26) {
    if (current == size26) return;
    current = size26;
    FT_Set_Char_Size(face, 0, size26, 72, 72);
  }
};

QORFontFace::QORFontFace() : _state(new State) {}

QORFontFace::~QORFontFace() {
  _state->Close();
  delete _state;
}

QORFontFace& QORFontFace::Get() {
  static QORFontFace face;
  return face;
}

// Every glyph pointer handed out earlier dangles after this call, even when the path is the same.
// Nothing is opened here.
void QORFontFace::SetFile(const std::string& path) {
  _state->Close();
  _path = path.empty() ? std::string(DefaultFontFile) : path;
  _state->tried = false;
  _state->reported = false;
}

bool QORFontFace::Open() {
  State& s = *_state;
  // A failed opening is remembered as well: later calls answer false from the null face without
  // touching the file again.
  if (s.tried) return s.face != nullptr;
  s.tried = true;
  if (FT_Init_FreeType(&s.library) != 0)
    s.library = nullptr;
  else if (FT_New_Face(s.library, _path.c_str(), 0, &s.face) != 0)
    s.face = nullptr;
  if (!s.face && !s.reported) {
    s.reported = true;
    QORSysLogAbend(("The font cannot be opened, texts are measured with a fixed advance and not drawn: " + _path).c_str(),
                   __FILE__, __LINE__);
  }
  return s.face != nullptr;
}

const QORFontFace::Lines* QORFontFace::LinesAt(long size26) {
  if (!Open()) return nullptr;
  auto found = _state->lines.find(size26);
  if (found == _state->lines.end()) {
    // The face has one active size whose metrics change with it, so the size is selected before
    // they are read, and the numbers are copied into the cache.
    _state->Select(size26);
    const FT_Size_Metrics& m = _state->face->size->metrics;
    found = _state->lines.emplace(size26, Lines{m.height, m.ascender, m.descender}).first;
  }
  return &found->second;
}

long QORFontFace::GetLineHeight(long size26) {
  const Lines* lines = LinesAt(size26);
  return lines ? lines->height : 0;
}

long QORFontFace::GetAscender(long size26) {
  const Lines* lines = LinesAt(size26);
  return lines ? lines->ascender : 0;
}

long QORFontFace::GetDescender(long size26) {
  const Lines* lines = LinesAt(size26);
  return lines ? lines->descender : 0;
}

long QORFontFace::GetAdvance(long size26, char32_t c) {
  if (!Open()) return 0;
  const auto key = std::make_pair(size26, c);
  auto found = _state->advances.find(key);
  if (found != _state->advances.end()) return found->second;
  long advance = 0;
  _state->Select(size26);
  // The same load flags as the rendering below, so that a measured advance is the drawn one.
  if (FT_Load_Char(_state->face, c, FT_LOAD_DEFAULT) == 0) advance = _state->face->glyph->advance.x;
  // A character that fails to load is stored too, with advance 0, and is not tried again at this
  // size.
  _state->advances.emplace(key, advance);
  return advance;
}

const QORFontFace::Glyph* QORFontFace::GetGlyph(long size26, char32_t c) {
  if (!Open()) return nullptr;
  const auto key = std::make_pair(size26, c);
  auto found = _state->glyphs.find(key);
  if (found != _state->glyphs.end()) return &found->second;
  Glyph glyph;
  // Taken before the rendering load, because GetAdvance may load the character into the face's
  // single glyph slot and would then replace the bitmap read below.
  glyph.advance = GetAdvance(size26, c);
  _state->Select(size26);
  FT_Face face = _state->face;
  // When rendering fails or gives another pixel format, the glyph keeps zero width and height but
  // still has its advance, so the pen moves on. That result is cached like any other.
  if (FT_Load_Char(face, c, FT_LOAD_DEFAULT | FT_LOAD_RENDER) == 0 &&
      face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    glyph.coverage.resize(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height));
    // Rows may run bottom first (a negative pitch) and carry padding.
    for (int y = 0; y < glyph.height; ++y) {
      const unsigned char* row = bitmap.pitch >= 0 ? bitmap.buffer + static_cast<long>(y) * bitmap.pitch
                                                   : bitmap.buffer + static_cast<long>(glyph.height - 1 - y) * -bitmap.pitch;
      // The coverage is packed without padding, width bytes to a row. A glyph of no width has an
      // empty vector, which must not be indexed.
      if (glyph.width > 0) std::memcpy(&glyph.coverage[static_cast<size_t>(y) * static_cast<size_t>(glyph.width)], row,
                                       static_cast<size_t>(glyph.width));
    }
  }
  return &_state->glyphs.emplace(key, std::move(glyph)).first->second;
}

std::u32string QORFontFace::DecodeUtf8(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the number of continuation bytes, 0 to 3; -1 marks a
    // byte that cannot start a sequence.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool good = extra >= 0 && i + static_cast<size_t>(std::max(extra, 0)) < s.size();
    for (int k = 1; good && k <= extra; ++k) {
      const unsigned char n = static_cast<unsigned char>(s[i + k]);
      if ((n >> 6) != 0x2) good = false;
      // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      c = (c << 6) | (n & 0x3F);
    }
    if (!good) {
      out.push_back(U'\uFFFD');
      // Only the lead byte is skipped, so decoding resumes right behind it: C3 41 gives a
      // replacement character and then 'A'.
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

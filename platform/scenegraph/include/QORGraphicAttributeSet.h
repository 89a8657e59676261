// QORGraphicAttributeSet: the drawing attributes that a representation hands to its graphic primitives, two 32-bit words.
#pragma once

#include <cstdint>
#include <type_traits>

// A value of two words, kept as the primitives take them:
// - the attribute word: how the primitives are drawn (line type, thickness, symbol and the like,
//   packed by the scene graph's drawing code); its highest byte is the colour mode, which says how
//   the colour word applies (0xFF: the colour word is the colour to draw with);
// - the colour word: red << 24 | green << 16 | blue << 8 | alpha.
// Owners build one from its two words ({0xFD040400, 0x000000FF}) and change the words or the
// colour directly; nothing here validates the attribute bits, which belong to the drawing code.
// The layout is the two words in this order, nothing else, so the colour word is the 32 bits that
// follow the first four bytes of the set.
class QORGraphicAttributeSet {
 public:
  // Both words 0.
  constexpr QORGraphicAttributeSet() = default;
  constexpr QORGraphicAttributeSet(uint32_t attributeWord, uint32_t colorWord)
      : _attributeWord(attributeWord), _colorWord(colorWord) {}

  constexpr uint32_t GetAttributeWord() const { return _attributeWord; }
  constexpr void SetAttributeWord(uint32_t word) { _attributeWord = word; }
  constexpr uint32_t GetColorWord() const { return _colorWord; }
  constexpr void SetColorWord(uint32_t word) { _colorWord = word; }

  // The highest byte of the attribute word; the other 24 bits are left as they are.
  constexpr uint8_t GetColorMode() const { return static_cast<uint8_t>(_attributeWord >> 24); }
  constexpr void SetColorMode(uint8_t mode) {
    _attributeWord = (_attributeWord & 0x00FFFFFFu) | (static_cast<uint32_t>(mode) << 24);
  }

  // The colour word by channel; each channel keeps the low 8 bits of the value given.
  void SetColorRGBA(unsigned int red, unsigned int green, unsigned int blue, unsigned int alpha);
  void GetColorRGBA(unsigned int& red, unsigned int& green, unsigned int& blue, unsigned int& alpha) const;

  friend constexpr bool operator==(const QORGraphicAttributeSet&, const QORGraphicAttributeSet&) = default;

 private:
  uint32_t _attributeWord = 0;
  uint32_t _colorWord = 0;
};

static_assert(sizeof(QORGraphicAttributeSet) == 8 && std::is_standard_layout_v<QORGraphicAttributeSet>,
              "a graphic attribute set is its two words");

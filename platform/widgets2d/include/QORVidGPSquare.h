// QORVidGPSquare: a textured square graphic primitive of a template, whose black pixels can take a colour.
#pragma once

#include "QORVidColor.h"
#include "QORVidWidget.h"

// Seen by styles as "QORVidGPSquare" (base "QORVidWidget"), property Texture. The headless
// toolkit draws nothing: it keeps the texture, how many times it was set, and the colour that
// the black pixels were last given (ResetColorize forgets it). Its content is its texture's size
// (QORVidImage) unless a minimum dimension was asked for it; with the picking flag 0 it lets
// pixels through.
class QORVidGPSquare : public QORVidWidget {
  QOR_DECLARE_CLASS(QORVidGPSquare)

 public:
  explicit QORVidGPSquare(QORCommand* father = nullptr, const QORString& name = QORString(""));

  const QORUnicodeString& GetTexture() const { return _texture; }
  // Every call loads the texture again (counted); a changed one is announced.
  void SetTexture(const QORUnicodeString& texture);
  int GetTextureChangeCount() const { return _textureChanges; }

  void ResetColorize();
  void SetColorizeBlackPixelTo(const QORVidColor& colour);
  bool IsColorized() const { return _colorized; }
  QORVidColor GetColorizeBlackPixelTo() const { return _colour; }
  int GetResetColorizeCount() const { return _resets; }
  // Whether colourising also applies the colour's alpha (0 at first).
  bool GetColorizeWithAlpha() const { return _colorizeWithAlpha; }
  void SetColorizeWithAlpha(bool on) { _colorizeWithAlpha = on; }
  // The texture's own opacity, 0 to 255 (255 at first); other values are kept as given.
  int GetTextureAlpha() const { return _textureAlpha; }
  void SetTextureAlpha(int alpha) { _textureAlpha = alpha; }
  // Whether the square can be picked (1 at first; any non-zero value is 1).
  int GetPickingFlag() const { return _picking; }
  void SetPickingFlag(int flag) { _picking = flag ? 1 : 0; }
  bool IsPickable() const override;

 protected:
  ~QORVidGPSquare() override;
  QORMathVector2Df ComputeContentSize() override;

 private:
  QORUnicodeString _texture{""};
  int _textureChanges = 0;
  bool _colorized = false;
  QORVidColor _colour;
  int _resets = 0;
  bool _colorizeWithAlpha = false;
  int _textureAlpha = 255;
  int _picking = 1;
};

// QORVidGPLabel: a text graphic primitive, as flags and rows show their content.
#pragma once

#include "QORVidColor.h"
#include "QORVidWidget.h"

// Crop policy 0: the text is never cropped. The headless toolkit keeps what it would draw. Its
// content is the text's extent in the toolkit's font at the text height, in pixels times the
// viewer's density.
class QORVidGPLabel : public QORVidWidget {
  QOR_DECLARE_CLASS(QORVidGPLabel)

 public:
  // flags: kept as given (0: a plain label).
  QORVidGPLabel(QORCommand* father, const QORString& name, int flags);

  const QORUnicodeString& GetText() const { return _text; }
  void SetText(const QORUnicodeString& text) {
    _text = text;
    InvalidateLayout();
  }
  int GetTextHeight() const { return _textHeight; }
  void SetTextHeight(int height) {
    _textHeight = height;
    InvalidateLayout();
  }
  QORVidColor GetTextColor() const { return _textColor; }
  void SetTextColor(const QORVidColor& colour) { _textColor = colour; }
  int GetCropPolicy() const { return _cropPolicy; }
  void SetCropPolicy(int policy) { _cropPolicy = policy; }
  int GetUseManipulatorFlag() const { return _useManipulator; }
  void SetUseManipulatorFlag(int flag) { _useManipulator = flag ? 1 : 0; }
  int GetFlags() const { return _flags; }

 protected:
  ~QORVidGPLabel() override;
  QORMathVector2Df ComputeContentSize() override;

 private:
  int _flags;
  QORUnicodeString _text{""};
  int _textHeight = 12;
  QORVidColor _textColor;
  int _cropPolicy = 1;
  int _useManipulator = 1;
};

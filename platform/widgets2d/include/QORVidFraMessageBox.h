// QORVidFraMessageBox: a modal message box of a frame window, with an icon, texts and standard buttons.
#pragma once

#include "QORVidFraWindow.h"

class QORFrmWindow;

// The box belongs to the frame window it is shown over (GetFrameWindow, followed weakly) and to
// itself: it lives on its creation reference until the user answers (Answer, for the user),
// after which a box with the auto-close flag closes itself. Action icons: 0 none, 2
// information, 3 warning, 4 error. Standard buttons are bits: 1 Yes, 2 OK, 4 No, 8 Cancel. The
// headless frame draws nothing; the box keeps what it would show, and the live boxes are
// listed (GetMessageBoxCount, GetMessageBox).
//
// Its content is laid out as it would be drawn, within Padding: the action icon (IconSize
// square) and, Spacing after it, the text; below them the detailed text; below, one button
// (ButtonWidth x ButtonHeight, Spacing apart) per standard button offered; texts in the
// toolkit's font at its default size. A box that no client sized takes that size when shown.
class QORVidFraMessageBox : public QORVidFraWindow {
  QOR_DECLARE_CLASS(QORVidFraMessageBox)

 public:
  QORVidFraMessageBox(QORFrmWindow* window, const QORString& name);

  QORFrmWindow* GetFrameWindow() const;

  static constexpr float Padding = 12.0f;
  static constexpr float Spacing = 8.0f;
  static constexpr float IconSize = 32.0f;
  static constexpr float ButtonWidth = 80.0f;
  static constexpr float ButtonHeight = 24.0f;

  const QORUnicodeString& GetText() const { return _text; }
  void SetText(const QORUnicodeString& text) {
    _text = text;
    InvalidateLayout();
  }
  const QORUnicodeString& GetDetailedText() const { return _detailedText; }
  bool HasDetailedText() const { return _hasDetailedText; }
  void SetDetailedText(const QORUnicodeString& text) {
    _detailedText = text;
    _hasDetailedText = true;
    InvalidateLayout();
  }
  int GetActionIcon() const { return _actionIcon; }
  void SetActionIcon(int icon) {
    _actionIcon = icon;
    InvalidateLayout();
  }
  int GetStandardButtons() const { return _buttons; }
  void SetStandardButtons(int buttons) {
    _buttons = buttons;
    InvalidateLayout();
  }
  int GetDefaultButton() const { return _defaultButton; }
  void SetDefaultButton(int button) { _defaultButton = button; }
  int GetCloseButtonFlag() const { return _closeButton; }
  void SetCloseButtonFlag(int flag) { _closeButton = flag ? 1 : 0; }
  int GetModalFlag() const { return _modal; }
  void SetModalFlag(int flag) { _modal = flag ? 1 : 0; }

  // The user presses one of the standard buttons: refused (E_FAIL) for a button the box does
  // not offer or a box not shown. The answer is kept (GetAnswer, 0 before).
  HRESULT Answer(int button);
  int GetAnswer() const { return _answer; }

  static int GetMessageBoxCount();
  static QORVidFraMessageBox* GetMessageBox(int index);

 protected:
  ~QORVidFraMessageBox() override;
  QORMathVector2Df ComputeContentSize() override;

 private:
  QORBaseUnknown_WR _window;
  QORUnicodeString _text{""}, _detailedText{""};
  bool _hasDetailedText = false;
  int _actionIcon = 0, _buttons = 0, _defaultButton = 0, _closeButton = 1, _modal = 0, _answer = 0;
};

// QORMouseInteraction_Id: the kinds of mouse interaction that a viewer hands to its mouse-device editors.
#pragma once

// Buttons are counted from 0 (left), 1 (middle), 2 (right), 3 and 4 (the side buttons), as mouse
// events give them; an interaction id is the kind's first value plus the button.
enum QORMouseInteraction_Id : int {
  QORMouseInteraction_None = 0,
  QORMouseInteraction_PressLeft = 1,
  QORMouseInteraction_PressMiddle = 2,
  QORMouseInteraction_PressRight = 3,
  QORMouseInteraction_PressFourth = 4,
  QORMouseInteraction_PressFifth = 5,
  QORMouseInteraction_MoveNoButton = 8,
  QORMouseInteraction_MoveLeft = 9,
  QORMouseInteraction_MoveMiddle = 10,
  QORMouseInteraction_MoveRight = 11,
  QORMouseInteraction_MoveFourth = 12,
  QORMouseInteraction_MoveFifth = 13,
  QORMouseInteraction_ReleaseLeft = 15,
  QORMouseInteraction_ReleaseMiddle = 16,
  QORMouseInteraction_ReleaseRight = 17,
  QORMouseInteraction_ReleaseFourth = 18,
  QORMouseInteraction_ReleaseFifth = 19,
};

// The buttons a mouse device has.
inline constexpr int QORMouseButtonCount = 5;

// The id of a press, move or release of button (0 to 4); a move with button -1 is a move
// without button. None for a button out of range.
inline QORMouseInteraction_Id QORMouseInteractionOfPress(int button) {
  return button >= 0 && button < QORMouseButtonCount ? static_cast<QORMouseInteraction_Id>(1 + button) : QORMouseInteraction_None;
}
inline QORMouseInteraction_Id QORMouseInteractionOfMove(int button) {
  if (button == -1) return QORMouseInteraction_MoveNoButton;
  return button >= 0 && button < QORMouseButtonCount ? static_cast<QORMouseInteraction_Id>(9 + button) : QORMouseInteraction_None;
}
inline QORMouseInteraction_Id QORMouseInteractionOfRelease(int button) {
  return button >= 0 && button < QORMouseButtonCount ? static_cast<QORMouseInteraction_Id>(15 + button) : QORMouseInteraction_None;
}

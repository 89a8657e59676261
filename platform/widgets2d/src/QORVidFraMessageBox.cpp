// The message box: what it shows, the user's answer, and the record of live boxes.
#include "QORVidFraMessageBox.h"

#include "QORFrmWindow.h"
#include "QORVidFont.h"

#include <algorithm>
#include <vector>

// Measures a message box from its text, icon, details and buttons, and accepts the user's answer
// while the box is shown. Each box enters a shared list when constructed and leaves it when
// destroyed, and the static accessors read that list by index.
QOR_IMPLEMENT_CLASS(QORVidFraMessageBox, QORVidFraWindow, "QORWidgets2D")

namespace {
// A function-local static is built at its first use, so a box constructed during static
// initialisation still finds the list ready.
std::vector<QORVidFraMessageBox*>& LiveBoxes() {
  static std::vector<QORVidFraMessageBox*> boxes;
  return boxes;
}
}  // namespace

QORVidFraMessageBox::QORVidFraMessageBox(QORFrmWindow* window, const QORString& name)
    : QORVidFraWindow(nullptr, name) {
  _window.Set(window);
  LiveBoxes().push_back(this);
}

QORVidFraMessageBox::~QORVidFraMessageBox() {
  std::vector<QORVidFraMessageBox*>& boxes = LiveBoxes();
  boxes.erase(std::remove(boxes.begin(), boxes.end(), this), boxes.end());
}

QORFrmWindow* QORVidFraMessageBox::GetFrameWindow() const { return QORSysDynamicCast<QORFrmWindow>(_window.Peek()); }

HRESULT QORVidFraMessageBox::Answer(int button) {
  // The answer must be made of bits present in _buttons: with _buttons at 3, an answer of 1
  // passes, while 4 leaves 4 & ~3 = 4 and is refused. A box already due for destruction takes no
  // answer.
  if (!GetVisibleFlag() || button == 0 || (button & ~_buttons) != 0 || IsDelayedDestructionRequested()) return E_FAIL;
  // Stored before the destruction is requested, so code run by that request can already read it.
  // Without auto-close the box stays open and a later answer replaces this one.
  _answer = button;
  if (GetAutoCloseFlag()) RequestDelayedDestruction();
  return S_OK;
}

QORMathVector2Df QORVidFraMessageBox::ComputeContentSize() {
  const float d = GetDensity();
  const QORMathVector2Df text = QORVidFont::GetTextExtent(_text, QORVidFont::DefaultPointSize, d);
  const QORMathVector2Df detail = _hasDetailedText
                                      ? QORVidFont::GetTextExtent(_detailedText, QORVidFont::DefaultPointSize, d)
                                      : QORMathVector2Df(0.0f, 0.0f);
  const float icon = _actionIcon ? IconSize * d : 0.0f;
  // The gap exists only between an icon and a text that are both there.
  const float iconGap = icon > 0.0f && text.GetX() > 0.0f ? Spacing * d : 0.0f;
  int buttons = 0;
  for (int bit : {1, 2, 4, 8}) buttons += (_buttons & bit) != 0;
  // Gaps stand between buttons only: _buttons at 5 counts two buttons, so the row is two button
  // widths plus one spacing, scaled by the density.
  const float row = buttons ? buttons * ButtonWidth * d + (buttons - 1) * Spacing * d : 0.0f;
  float w = std::max({icon + iconGap + text.GetX(), detail.GetX(), row});
  float h = std::max(icon, text.GetY());
  // Details and buttons stack below what is already there, and a spacing is added only when
  // something stands above them.
  if (detail.GetY() > 0.0f) h += (h > 0.0f ? Spacing * d : 0.0f) + detail.GetY();
  if (buttons) h += (h > 0.0f ? Spacing * d : 0.0f) + ButtonHeight * d;
  // What the box holds as widgets (an applicative widget) is shown too.
  const QORMathVector2Df held = QORVidFraWindow::ComputeContentSize();
  // The larger of the two sizes is taken, not their sum, so held widgets share the area of the
  // text and buttons.
  w = std::max(w, held.GetX());
  h = std::max(h, held.GetY());
  return QORMathVector2Df(w + 2.0f * Padding * d, h + 2.0f * Padding * d);
}

int QORVidFraMessageBox::GetMessageBoxCount() { return static_cast<int>(LiveBoxes().size()); }

// Indices follow construction order and shift down when an earlier box is destroyed, so an index
// should not be kept across such a change.
QORVidFraMessageBox* QORVidFraMessageBox::GetMessageBox(int index) {
  return index >= 0 && index < GetMessageBoxCount() ? LiveBoxes()[index] : nullptr;
}

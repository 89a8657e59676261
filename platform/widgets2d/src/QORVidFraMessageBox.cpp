// The message box: what it shows, the user's answer, and the record of live boxes.
#include "QORVidFraMessageBox.h"

#include "QORFrmWindow.h"

#include <algorithm>
#include <vector>

QOR_IMPLEMENT_CLASS(QORVidFraMessageBox, QORVidFraWindow, "QORWidgets2D")

namespace {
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
  if (!GetVisibleFlag() || button == 0 || (button & ~_buttons) != 0 || IsDelayedDestructionRequested()) return E_FAIL;
  _answer = button;
  if (GetAutoCloseFlag()) RequestDelayedDestruction();
  return S_OK;
}

int QORVidFraMessageBox::GetMessageBoxCount() { return static_cast<int>(LiveBoxes().size()); }

QORVidFraMessageBox* QORVidFraMessageBox::GetMessageBox(int index) {
  return index >= 0 && index < GetMessageBoxCount() ? LiveBoxes()[index] : nullptr;
}

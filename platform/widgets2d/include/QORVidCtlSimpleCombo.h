// QORVidCtlSimpleCombo: a combo box of text lines, each with an image, in which the user picks a line or types a text.
#pragma once

#include "QORList.h"
#include "QORVar.h"
#include "QORVidCtl.h"
#include "QORVidFraWindow.h"

#include <vector>

// Lines are 0-based. The combo shows one text: the selected line's, or what the user typed.
// Typing (SetText) leaves no line selected (index -1), even when the text equals a line's;
// selecting a line (SetSelectedIndex) makes its text the combo's text. Removing the selected line
// leaves no line selected and keeps the text; removing a line above it moves the selection up
// with its line.
//
// Seen by styles through the meta-class "QORVidCtlSimpleCombo" (base "QORVidCtl"): properties
// SelectedIndex (int), Text and Lines (QORUnicodeString). Lines holds the line texts separated
// by '|' (lines set that way have no image), so a style gives a combo its built-in lines:
//   <Property Name="Lines" Value="Default|High Contrast"/>
// Setters announce SelectedIndex and Text when they change.
//
// By pixel (QORVidPointerEditor and QORVidKeyboardFocus) the combo is a field the user types
// into, with a button at its right that drops its list down: a window of its own, one line a
// button, just below the combo, over everything else. A click on a line selects it and closes
// the list; a press anywhere else but on the list, or on the button again, closes it.
class QORVidCtlSimpleCombo : public QORVidCtl {
  QOR_DECLARE_CLASS(QORVidCtlSimpleCombo)

 public:
  explicit QORVidCtlSimpleCombo(QORCommand* father = nullptr, const QORString& name = QORString(""));

  int GetLineCount() const { return static_cast<int>(_lines.size()); }
  // S_OK and the line's text and image name; E_INVALIDARG (both left as they were) outside
  // 0..GetLineCount()-1.
  HRESULT GetLine(int index, QORUnicodeString& text, QORUnicodeString& image) const;
  // Appends one line.
  void AddLine(const QORUnicodeString& text, const QORUnicodeString& image = QORUnicodeString(""));
  // Appends one line per text, in order, without image.
  void AddItems(const QORListValQORUnicodeString& texts);
  // S_OK; E_INVALIDARG outside 0..GetLineCount()-1.
  HRESULT RemoveLine(int index);
  void RemoveAllLines();

  // -1 when no line is selected.
  int GetSelectedIndex() const { return _selected; }
  // Selects a line (-1: none, the text stays). S_OK; E_INVALIDARG, nothing changed, for another
  // index outside 0..GetLineCount()-1.
  HRESULT SetSelectedIndex(int index);

  const QORUnicodeString& GetText() const { return _text; }
  // What the user types: the combo's text, no line selected.
  void SetText(const QORUnicodeString& text);

  // The lines as one text, separated by '|'; setting it replaces every line (nothing selected).
  QORUnicodeString GetLines() const;
  void SetLines(const QORUnicodeString& lines);

  // The column of the drop-down button, in pixels at density 1.
  static constexpr float ButtonWidth = 14.0f;
  bool IsButtonAt(float x, float y) const;
  // Drops the list down below the combo shown in a viewer (1), or closes it (0 when it was not
  // dropped or cannot be: no viewer, disabled).
  int PerformDropDown();
  int CloseList();
  // The dropped list, borrowed; null when closed.
  QORVidFraWindow* GetList() const { return _list.Get(); }
  // Closes the list dropped from any combo unless control lies in it or is that combo.
  static void CloseListsBeside(QORVidWidget* control);

 protected:
  ~QORVidCtlSimpleCombo() override;
  // Room for its widest line or its text, and the button beside it.
  QORMathVector2Df ComputeContentSize() override;

 private:
  struct Line {
    QORUnicodeString text;
    QORUnicodeString image;
  };
  void ChangeSelection(int index);
  void ChangeText(const QORUnicodeString& text);

  std::vector<Line> _lines;
  int _selected = -1;
  QORSmartPtr<QORVidFraWindow> _list;
  QORUnicodeString _text{""};
};

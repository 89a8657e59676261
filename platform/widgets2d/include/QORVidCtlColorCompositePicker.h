// QORVidCtlColorCompositePicker: a colour picker made of pages (palette, sliders, colour square...) with optional parts and custom colours.
#pragma once

#include "QORVidCtlColorPicker.h"

#include <string>
#include <vector>

// Pages: ColorPickers names them in order, separated by "|" (empty names are left out); one
// page is shown at a time, CurrentPicker (0-based, -1 while there is no page). The user's
// choice of another page (SelectPicker) raises CurrentPickerChange (bubbling, QORSYPEventArgs);
// a pick on any page is a pick of the picker (PickColor) and raises ColorChange.
//
// Parts: the hexadecimal editor, the comparator of the new and the former colour, the
// reference colour and the alpha editor are shown while their flag is 1 (each starts at 1);
// the row of custom colours while ShowCustomColors is not 0 (it starts at 1).
//
// Custom colours belong to a named set (CustomColorsName) that every picker of that name
// shares for the life of the process, so that a colour kept in one picker is offered by the
// next; a picker offers at most CustomColorCount of them, the most recent first, and a set
// keeps as many as the picker that last added one offers. A picker of count 0 offers none.
class QORVidCtlColorCompositePicker : public QORVidCtlColorPicker {
  QOR_DECLARE_CLASS(QORVidCtlColorCompositePicker)

 public:
  // Without pages, custom colour set "" of count 0.
  explicit QORVidCtlColorCompositePicker(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // A new picker (one reference, the caller's) under father, with the pages of pickerList and
  // customColorCount custom colours of the set customColorsName; null when pickerList names no
  // page, customColorCount is negative, or the allocation fails.
  static QORVidCtlColorCompositePicker* CreateColorPicker(QORCommand* father, const QORString& name,
                                                          const QORUnicodeString& pickerList,
                                                          const QORUnicodeString& customColorsName,
                                                          int customColorCount);

  static QORSYPEvent* CurrentPickerChange();

  QORUnicodeString GetColorPickers() const { return _pickers; }
  // Takes the new pages; the current page stays when it still exists, else becomes the first.
  void SetColorPickers(const QORUnicodeString& pickerList);
  int GetPickerCount() const { return static_cast<int>(_pages.size()); }
  // The page's name, "" outside 0..GetPickerCount()-1.
  QORUnicodeString GetPickerName(int index) const;

  int GetCurrentPicker() const { return _current; }
  // Refused outside 0..GetPickerCount()-1; raises nothing.
  void SetCurrentPicker(int index);
  // The user shows page index. 1 when it became current and CurrentPickerChange was raised; 0
  // when the picker is disabled, the index is out of range or already current.
  int SelectPicker(int index);

  int GetShowCustomColors() const { return _showCustomColors; }
  void SetShowCustomColors(int show);
  // Flags are 0 or 1 (any non-zero value is 1).
  int GetShowHexEditorFlag() const { return _showHexEditor; }
  void SetShowHexEditorFlag(int show);
  int GetShowColorComparatorFlag() const { return _showComparator; }
  void SetShowColorComparatorFlag(int show);
  int GetShowReferenceColorFlag() const { return _showReference; }
  void SetShowReferenceColorFlag(int show);
  int GetShowAlphaEditorFlag() const { return _showAlphaEditor; }
  void SetShowAlphaEditorFlag(int show);

  const QORUnicodeString& GetCustomColorsName() const { return _customName; }
  void SetCustomColorsName(const QORUnicodeString& name);
  int GetCustomColorCount() const { return _customCount; }
  // Negative counts are refused.
  void SetCustomColorCount(int count);
  // The custom colours this picker offers, the most recent first.
  std::vector<QORVidRGBA> GetCustomColors() const;
  // The user keeps the current colour among the custom colours of the set (a colour already
  // there moves to the front). S_OK; E_FAIL, nothing kept, when the custom colours are not
  // shown, the count is 0 or the picker is disabled.
  HRESULT AddCustomColor();

 protected:
  ~QORVidCtlColorCompositePicker() override;

 private:
  static std::vector<QORVidRGBA>& CustomColorSet(const std::string& name);
  void SetFlag(int& flag, int value, const char* property);

  QORUnicodeString _pickers{""};
  std::vector<QORUnicodeString> _pages;
  int _current = -1;
  int _showCustomColors = 1;
  int _showHexEditor = 1;
  int _showComparator = 1;
  int _showReference = 1;
  int _showAlphaEditor = 1;
  QORUnicodeString _customName{""};
  int _customCount = 0;
};

// The composite colour picker: its pages, parts and shared custom colours, its factory, and its meta-class builder.
#include "QORVidCtlColorCompositePicker.h"

#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidRoutedEvent.h"

#include <algorithm>
#include <map>
#include <new>

// Manages a colour picker made of several named pages, the switches for its optional parts, and
// lists of custom colours shared by name. The page list is one string split at bars, and _current
// indexes the result, or is -1 when there are no pages. Setters serve the program and send
// property notices; SelectPicker is the user's path, which also needs an enabled control and
// raises an event. Custom colours live outside the pickers, so those using the same name see the
// same set.
QOR_IMPLEMENT_CLASS(QORVidCtlColorCompositePicker, QORVidCtlColorPicker, "QORWidgets2D")

namespace {
std::vector<QORUnicodeString> SplitPages(const std::string& list) {
  std::vector<QORUnicodeString> pages;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find('|', start);
    if (end == std::string::npos) end = list.size();
    // Empty names are dropped: "a||b|" gives a and b, and the final bar adds no page.
    if (end > start) pages.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return pages;
}
}  // namespace

QORVidCtlColorCompositePicker::QORVidCtlColorCompositePicker(QORCommand* father, const QORString& name)
    : QORVidCtlColorPicker(father, name) {}

QORVidCtlColorCompositePicker::~QORVidCtlColorCompositePicker() = default;

QORVidCtlColorCompositePicker* QORVidCtlColorCompositePicker::CreateColorPicker(QORCommand* father,
                                                                              const QORString& name,
                                                                              const QORUnicodeString& pickerList,
                                                                              const QORUnicodeString& customColorsName,
                                                                              int customColorCount) {
  // Checked before anything is allocated: a list such as "||" has no page and is refused, as is a
  // negative count, while a count of 0 is accepted.
  if (SplitPages(pickerList.str()).empty() || customColorCount < 0) return nullptr;
  QORVidCtlColorCompositePicker* picker = new (std::nothrow) QORVidCtlColorCompositePicker(father, name);
  if (!picker) return nullptr;
  picker->SetColorPickers(pickerList);
  picker->SetCustomColorsName(customColorsName);
  picker->SetCustomColorCount(customColorCount);
  return picker;
}

QOR_VID_BUBBLING_EVENT(QORVidWidget, QORVidCtlColorCompositePicker, CurrentPickerChange, QORSYPEventArgs)

void QORVidCtlColorCompositePicker::SetColorPickers(const QORUnicodeString& pickerList) {
  if (pickerList == _pickers) return;
  _pickers = pickerList;
  _pages = SplitPages(_pickers.str());
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ColorPickers");
  // Worked out after the notice, so a page chosen by a follower meanwhile is respected. The index
  // is kept, not the name: with page 2 current, a new list of two pages falls back to 0, while
  // page 1 stays 1 even if its name differs.
  const int current = _pages.empty() ? -1 : (_current >= 0 && _current < GetPickerCount() ? _current : 0);
  if (current != _current) {
    _current = current;
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "CurrentPicker");
  }
}

QORUnicodeString QORVidCtlColorCompositePicker::GetPickerName(int index) const {
  // An index outside the list, including the -1 of a picker without pages, gives an empty string.
  return index >= 0 && index < GetPickerCount() ? _pages[index] : QORUnicodeString("");
}

void QORVidCtlColorCompositePicker::SetCurrentPicker(int index) {
  // A bad or unchanged index is ignored silently, with no notice.
  if (index < 0 || index >= GetPickerCount() || index == _current) return;
  _current = index;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "CurrentPicker");
}

int QORVidCtlColorCompositePicker::SelectPicker(int index) {
  // The conditions of SetCurrentPicker are tested here as well, because it does not tell whether
  // it changed anything and the event must follow only a real change.
  if (!GetEnableFlag() || index < 0 || index >= GetPickerCount() || index == _current) return 0;
  QORSmartPtr<QORVidCtlColorCompositePicker> self(this);
  SetCurrentPicker(index);
  return DispatchNewEvent(CurrentPickerChange());
}

void QORVidCtlColorCompositePicker::SetShowCustomColors(int show) {
  // Stored as given, unlike the flags below that go through SetFlag. AddCustomColor takes any
  // non-zero value as shown.
  QOR_SYP_CHANGE_PROPERTY(this, _showCustomColors, show, "ShowCustomColors");
}

// Common setter for the flags: the reference names the member to change and property the name to
// announce. Non-zero values become 1.
void QORVidCtlColorCompositePicker::SetFlag(int& flag, int value, const char* property) {
  QOR_SYP_CHANGE_PROPERTY(this, flag, value ? 1 : 0, property);
}

void QORVidCtlColorCompositePicker::SetShowHexEditorFlag(int show) { SetFlag(_showHexEditor, show, "ShowHexEditorFlag"); }
void QORVidCtlColorCompositePicker::SetShowColorComparatorFlag(int show) {
  SetFlag(_showComparator, show, "ShowColorComparatorFlag");
}
void QORVidCtlColorCompositePicker::SetShowReferenceColorFlag(int show) {
  SetFlag(_showReference, show, "ShowReferenceColorFlag");
}
void QORVidCtlColorCompositePicker::SetShowAlphaEditorFlag(int show) {
  SetFlag(_showAlphaEditor, show, "ShowAlphaEditorFlag");
}

void QORVidCtlColorCompositePicker::SetCustomColorsName(const QORUnicodeString& name) {
  QOR_SYP_CHANGE_PROPERTY(this, _customName, name, "CustomColorsName");
}

void QORVidCtlColorCompositePicker::SetCustomColorCount(int count) {
  // A smaller count leaves the shared set as it is; GetCustomColors merely returns fewer, and the
  // next AddCustomColor does the trimming.
  if (count < 0 || count == _customCount) return;
  _customCount = count;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "CustomColorCount");
}

std::vector<QORVidRGBA>& QORVidCtlColorCompositePicker::CustomColorSet(const std::string& name) {
  // One map for the whole process. Asking for an unknown name creates an empty set, and the
  // returned reference stays valid when other names are added, since map elements do not move.
  static std::map<std::string, std::vector<QORVidRGBA>> sets;
  return sets[name];
}

std::vector<QORVidRGBA> QORVidCtlColorCompositePicker::GetCustomColors() const {
  const std::vector<QORVidRGBA>& set = CustomColorSet(_customName.str());
  // Returns a copy, newest first. With 8 colours in the set and a count of 5, the first 5 are
  // returned; the minimum keeps the range inside a shorter set.
  return std::vector<QORVidRGBA>(set.begin(), set.begin() + std::min<size_t>(set.size(), _customCount));
}

HRESULT QORVidCtlColorCompositePicker::AddCustomColor() {
  // A count of 0 leaves no room for a colour, so it fails just as a disabled picker or hidden
  // custom colours do.
  if (!GetEnableFlag() || !_showCustomColors || _customCount == 0) return E_FAIL;
  std::vector<QORVidRGBA>& set = CustomColorSet(_customName.str());
  const QORVidRGBA colour = GetRGBAColor();
  // An earlier copy is removed first, so a repeated colour moves to the front instead of appearing
  // twice: adding B to R, G, B gives B, R, G.
  set.erase(std::remove(set.begin(), set.end(), colour), set.end());
  set.insert(set.begin(), colour);
  // The oldest colours fall off the end; with a count of 2, B, R, G becomes B, R. The cut applies
  // to the set itself, so other pickers with this name see it too.
  if (set.size() > static_cast<size_t>(_customCount)) set.resize(_customCount);
  return S_OK;
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORVidCtlColorCompositePicker)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QORVidCtlColorCompositePicker, ShowCustomColors)
  QOR_SYP_PROPERTY_BOOL(QORVidCtlColorCompositePicker, ShowHexEditorFlag)
  QOR_SYP_PROPERTY_BOOL(QORVidCtlColorCompositePicker, ShowColorComparatorFlag)
  QOR_SYP_PROPERTY_BOOL(QORVidCtlColorCompositePicker, ShowReferenceColorFlag)
  QOR_SYP_PROPERTY_BOOL(QORVidCtlColorCompositePicker, ShowAlphaEditorFlag)
  QOR_SYP_PROPERTY_INT(QORVidCtlColorCompositePicker, CurrentPicker)
  QOR_SYP_PROPERTY_INT(QORVidCtlColorCompositePicker, CustomColorCount)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORVidCtlColorCompositePicker, ColorPickers)
  QOR_SYP_PROPERTY_STRING(QORVidCtlColorCompositePicker, CustomColorsName)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORVidCtlColorCompositePicker, CurrentPickerChange)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORVidCtlColorCompositePicker), "QORVidCtlColorPicker")

namespace {
// Initialising this variable registers the builder during static initialisation, under the class
// name followed by SYPMetaClassBuilder.
const bool g_registered = [] {
  QORFillDictionary::Register("QORVidCtlColorCompositePickerSYPMetaClassBuilder",
                              &fctCreateQORVidCtlColorCompositePickerSYPMetaClassBuilder);
  return true;
}();
}  // namespace

// QORVidCtlButton: a push or check button with a label and an icon, whose icon's black pixels can take a colour.
#pragma once

#include "QORVidColor.h"
#include "QORList.h"
#include "QORVidCtl.h"
#include "QORWeakRef.h"

#include <memory>

class QORCmdStarter;
class QORVidCtlMenuItem;

// A click of the user (PerformClick and its two siblings, which the host calls for the user)
// is refused while the button is disabled. A left click first turns the check state of a
// check button (CheckableFlag 1) over, then raises Click, then, for the view of a command
// starter (SetStarter), starts the starter's command header when it is listed and available; DoubleClick and RightClick only raise
// their event. All three events bubble and carry QORSYPEventArgs. The check state may also be
// set by program or through a binding, which raises no event.
//
// The toolkit draws nothing: colouring the icon's black pixels is recorded, the colour last
// given and how many times the icon was painted, so that what was drawn can be checked.
//
// Without a template, the button's content is its icon (QORVidImage) and, after a Gap, its
// label's extent in the toolkit's font, within Padding on every side (all scaled by the
// viewer's density); with a template, what the template shows.
class QORVidCtlButton : public QORVidCtl {
  QOR_DECLARE_CLASS(QORVidCtlButton)

 public:
  explicit QORVidCtlButton(QORCommand* father = nullptr, const QORString& name = QORString(""));

  static constexpr float Padding = 4.0f;
  static constexpr float Gap = 4.0f;

  static QORSYPEvent* Click();
  static QORSYPEvent* DoubleClick();
  static QORSYPEvent* RightClick();

  const QORUnicodeString& GetLabel() const { return _label; }
  void SetLabel(const QORUnicodeString& label);
  // An icon file name, "" for none.
  const QORUnicodeString& GetIcon() const { return _icon; }
  void SetIcon(const QORUnicodeString& icon);

  // Flags are 0 or 1 (any non-zero value is 1); both start at 0.
  int GetCheckableFlag() const { return _checkable; }
  void SetCheckableFlag(int checkable);
  int GetCheckState() const { return _checked; }
  void SetCheckState(int checked);

  // Paints the icon's black pixels in colour; every call paints, a changed colour is also
  // announced (ColorizeIconBlackPixelTo).
  void SetColorizeIconBlackPixelTo(const QORVidColor& colour);
  // The colour last given; the default colour before the first call.
  QORVidColor GetColorizeIconBlackPixelTo() const { return _iconColour; }
  // How many times the icon was painted.
  int GetColorizeIconBlackPixelCount() const { return _iconPaints; }

  // The starter the button is a view of, followed weakly (the command tree may drop it while the
  // button is shown); null when none or gone.
  void SetStarter(QORCmdStarter* starter);
  QORCmdStarter* GetStarter() const;

  // What the user's clicks do. 1 when the event was raised, 0 when the button is disabled.
  int PerformClick();
  int PerformDoubleClick();
  int PerformRightClick();

  // Dragging, hovering: Drag (bubbling) is raised at each step of a drag with the button's
  // placement (GetTransformationMatrix) translated by the displacement since the previous step,
  // which the button takes back afterwards (whoever handles the drag moves what it stands for);
  // Entry and Leave when the mouse enters and leaves it. 1 when raised, 0 when disabled.
  static QORSYPEvent* Drag();
  static QORSYPEvent* Entry();
  static QORSYPEvent* Leave();
  int PerformDrag(float dx, float dy);
  int PerformEntry();
  int PerformLeave();

  // The contextual menu the button opens, its items held, in the order they were added. The
  // list is null until the first item is added.
  void AddItemToContextualMenu(QORVidCtlMenuItem* item);
  void RemoveItemFromContextualMenu(QORVidCtlMenuItem* item);
  QORListValQORBaseUnknown_var* GetMenuContextualItems() { return _menuItems.get(); }

 protected:
  ~QORVidCtlButton() override;
  QORMathVector2Df ComputeContentSize() override;

 private:
  QORUnicodeString _label{""};
  QORUnicodeString _icon{""};
  int _checkable = 0;
  int _checked = 0;
  QORVidColor _iconColour;
  int _iconPaints = 0;
  std::unique_ptr<QORListValQORBaseUnknown_var> _menuItems;
  QORBaseUnknown_WR _starter;
};

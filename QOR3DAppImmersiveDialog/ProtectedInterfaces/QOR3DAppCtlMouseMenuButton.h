// QOR3DAppCtlMouseMenuButton: a button of the crown mouse menu, whose weight puts it on the inner or the outer ring.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORVidCtlButton.h"

// The button takes part in a menu through its template part "PickZone": a square named
// "MiddleButtonPickZone" makes it the middle button, "RingButtonPickZone" a ring button. A ring
// button whose weight truncates to 2 lies on the outer ring, any other on the inner one.
//
// The menu hovers and presses the button through its pick zone (QORVidGP events); a press
// followed by a release of the pick zone clicks the button (PerformClick), so a disabled button
// is never clicked. While the pointer selects the button (its pick zone entered or moved over,
// and not left since) its read-only property "HighlightFlag" is 1, else 0, announced when it
// changes: the template binds the selected slot's look to it.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppCtlMouseMenuButton : public QORVidCtlButton {
  QOR_DECLARE_CLASS(QOR3DAppCtlMouseMenuButton)

 public:
  explicit QOR3DAppCtlMouseMenuButton(QORCommand* father = nullptr, const QORString& name = QORString(""));

  float GetWeight() const { return _weight; }
  // Announces "Weight" when it changed.
  void SetWeight(float weight);

  // Handlers of the pick zone's press and release, reached as they bubble up to the button.
  void OnPickZonePress(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void OnPickZoneRelease(QORBaseUnknown* sender, QORSYPEventArgs* args);

  // How often the pick zone was entered, moved over and left, for what was shown.
  int GetHoverEntryCount() const { return _entries; }
  int GetHoverLeaveCount() const { return _leaves; }
  int GetHoverMoveCount() const { return _moves; }
  void OnPickZoneEntry(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void OnPickZoneLeave(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void OnPickZoneMoveOver(QORBaseUnknown* sender, QORSYPEventArgs* args);

  int GetHighlightFlag() const { return _highlight; }
  // 0 or 1 (any non-zero value is 1); announces "HighlightFlag" when it changed.
  void SetHighlightFlag(int highlight);

 protected:
  ~QOR3DAppCtlMouseMenuButton() override;

 private:
  float _weight;
  bool _pressed = false;
  int _entries = 0, _leaves = 0, _moves = 0;
  int _highlight = 0;
};

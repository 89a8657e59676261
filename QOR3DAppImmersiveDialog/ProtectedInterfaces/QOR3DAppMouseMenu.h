// QOR3DAppMouseMenu: the radial mouse menu shown at the cursor: its rings of buttons, the choice of a button by the direction and distance of the mouse, and the gesture from pop to release.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORIMouseEditor.h"
#include "QORMathPoint2Df.h"
#include "QORVar.h"
#include "QORVidCtl.h"
#include "QORWeakRef.h"

#include <memory>
#include <vector>

class QOR3DAppMouseEditorWrapper;
class QOR3DKeyboardListener;
class QORKeybdEvent;
class QORManipulator;
class QORNotification;
class QORSYPBeginStoryboard;
class QORSYPIntAnimation;
class QORVidLayCollection;
class QORVidMouseEventArgs;

// Two flavours, told apart afresh in every routine by the ring button name: a crown menu when it
// contains "Crown", a plain mouse menu otherwise. Both click the chosen enabled button at the
// release (a starter's button starts its command); a crown menu also publishes the chosen
// command header through the crown-menu settings (QOR3DAppCrownMenuSettings::
// SetSelectedCrownMenuHeader), where a client reads it.
//
// Items holds the buttons in slot order once laid out: index 0 the middle slot, then the inner
// ring, then the outer ring; null entries are blank slots. The menu holds a reference on each
// item, so an item removed elsewhere never dangles here.
//
// The gesture: switching Activity on pops the menu at the mouse position of the current viewer,
// plugs the menu's own mouse editor for the rest of the gesture and listens to the keyboard; the
// menu shows itself after the crown-menu delay (0.5 s by default) of the application clock, at
// once while a record is replayed. The release of the pop button, a key or a change of the
// modifier keys ends the gesture and sends "Cancelled" to the controller of the component
// "QOR3DAppMouseMenu".
class ExportedByQOR3DAppImmersiveDialog QOR3DAppMouseMenu : public QORVidCtl {
  QOR_DECLARE_CLASS(QOR3DAppMouseMenu)

 public:
  // The mouse button of the pop in progress: -1 none, 1 left, 2 middle, 3 right. Set by the
  // mouse-menu controller when it pops a menu, reset when a menu's activity ends.
  static int _ActivePopButton;

  explicit QOR3DAppMouseMenu(QORCommand* father = nullptr, const QORString& name = QORString(""));

  bool IsCrownMenu() const;

  // Sorts Items into the rings and lays them out; nothing while Items is empty. Update (a change
  // of content) runs it too.
  void UpdateContainer();
  void Update() override;
  // The selected slot from the pop point and the mouse point; publishes a crown menu's header.
  void UpdateSelection();

  // Properties.
  bool GetActivity() const { return _activity; }
  void SetActivity(bool activity);
  int GetIsReallyVisible() const { return _isReallyVisible ? 1 : 0; }
  void SetIsReallyVisible(int visible);
  const QORString& GetRingButtonName() const { return _ringButtonName; }
  void SetRingButtonName(const QORString& name);

  // The collection the template fills (served as QORISYPCollection); only widgets are taken in.
  QORBaseUnknown_var GetItem(int index);
  int GetCount();
  HRESULT Add(const QORBaseUnknown_var& item);
  HRESULT Remove(const QORBaseUnknown_var& item);
  HRESULT Clear();
  HRESULT Insert(int index, const QORBaseUnknown_var& item);
  HRESULT RemoveAt(int index);
  HRESULT Move(int from, int to);
  int Contains(const QORBaseUnknown_var& item);

  // The mouse editor's action selector and its two actions (return 0).
  QORIMouseEditor::Action SelectMouseAction(QORMouseInteraction_Id id, QORNotification* notification, void* data,
                                            QORManipulator* first, QORManipulator* second);
  int TrackMouseAction(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);
  int ReleaseMouseAction(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);
  const QORIMouseEditor::InteractorPriority& GetPriority() { return _priority; }

  // A change of the modifier keys while popped: ends the gesture without choosing.
  void CancelSelection(QORCallbackEvent event, QORCallbackManager* publisher, QORNotification* notification,
                       void* data, QORCallback cookie);
  // Kind 4 with a boxed int flag: a QUV viewer the menu is shown in learns whether a widget
  // event holds it.
  void TunnelInformation(int kind, QORBaseUnknown* information) override;
  // A key while popped; returns 1.
  int OnKeyboardEvent(QORKeybdEvent* event);
  void OnCrownSettingsUpdated(QORCallbackEvent event, QORCallbackManager* publisher, QORNotification* notification,
                              void* data, QORCallback cookie);

  // State, for those who show or check the menu.
  int GetItemCount() const { return static_cast<int>(_items.size()); }
  // 0-based, borrowed; null for a blank slot or outside the range.
  QORVidWidget* GetItemAt(int index) const;
  int GetInnerSlotCount() const { return static_cast<int>(_inner.size()); }
  int GetOuterSlotCount() const { return static_cast<int>(_outer.size()); }
  int GetSelectedIndex() const { return _selectedIndex; }
  double GetBaseRadius() const { return _baseRadius; }
  float GetDensity() const { return _density; }
  bool IsPopped() const { return _popPoint != nullptr; }
  // (0, 0) when not popped.
  QORMathPoint2Df GetPopPoint() const;
  const QORMathPoint2Df& GetMousePoint() const { return _mousePoint; }
  QORVidWidget* GetHoveredItem() const { return _hoveredItem; }
  // The visibility delay in milliseconds, -1 while a record is replayed (no delay).
  int GetVisibilityDelay() const;
  bool IsVisibilityDelayRunning() const;
  // Where the menu last moved the cursor (QORGraphicWindow::SetMousePosition) to keep itself
  // inside the window; false when never.
  bool GetLastCursorWarp(int& x, int& y) const;

  // For hosts that track the mouse themselves: pops at point without plugging anything
  // (selected index 0), and the last mouse position seen.
  void PopAt(const QORMathPoint2Df& point);
  void SetMousePoint(const QORMathPoint2Df& point) { _mousePoint = point; }

 protected:
  ~QOR3DAppMouseMenu() override;

 private:
  typedef std::vector<QORSmartPtr<QORVidWidget>> Slots;

  void SortItemsIntoRings();
  void PlaceAtPopPoint();
  static void PadRing(Slots& ring);
  void LayoutRing(QORVidLayCollection* collection, Slots& ring, bool rotate, double extraRadius);
  // Sizes and centres the template's ring square "MouseMenuRing" on the laid-out rings.
  void PlaceRingSquare();
  QORVidLayCollection* FindCollection(const char* name) const;
  QORVidCtl* SelectedControl() const;
  void DispatchToPickZone(QORVidWidget* item, QORSYPEvent* event, QORNotification* notification);
  void SetDelay(float seconds);

  double _baseRadius;
  Slots _items;
  Slots _middle, _inner, _outer;
  bool _activity;
  std::unique_ptr<QORMathPoint2Df> _popPoint;
  QORMathPoint2Df _mousePoint;
  // Where the rings were last laid out about, in the menu's own pixels.
  QORMathPoint2Df _ringCentre;
  int _selectedIndex;
  QORVidWidget* _hoveredItem;  // one of _items, or null
  QORIMouseEditor::InteractorPriority _priority;
  QORCallback _modifierCookie;
  // The keyboard device whose modifier changes end the gesture; the viewer may take it away first.
  QORSysWeakRef<QORCallbackManager> _modifierDevice;
  QORSmartPtr<QOR3DAppMouseEditorWrapper> _mouseEditor;
  QORSmartPtr<QOR3DKeyboardListener> _keyboardListener;
  float _density;
  // The visibility delay: a storyboard whose animation sets VisibleFlag to 1; none in replay.
  QORSmartPtr<QORSYPBeginStoryboard> _beginStoryboard;
  QORSmartPtr<QORSYPIntAnimation> _animation;
  bool _replay;
  QORString _ringButtonName;
  bool _isReallyVisible;
  QORCallback _settingsCookie;
  bool _cursorWarped;
  int _cursorX, _cursorY;
  // The arguments last handed to a pick zone while tracking, made over for the next move.
  QORSmartPtr<QORVidMouseEventArgs> _trackArgs;
};

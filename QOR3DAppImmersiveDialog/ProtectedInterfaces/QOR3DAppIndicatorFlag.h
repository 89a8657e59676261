// QOR3DAppIndicatorFlag: a small 2D flag over the viewer that marks a 3D point or a screen place and reports the user's clicks, double-clicks and hovering.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DAppIndicatorActivation.h"
#include "QOR3DAppIndicatorDoubleClick.h"
#include "QOR3DAppIndicatorMouseOver.h"
#include "QORISYPPresenter.h"
#include "QORList.h"
#include "QORMathPoint2Df.h"
#include "QORMathPointf.h"
#include "QORSYPEventArgs.h"
#include "QORVidColor.h"
#include "QORVidCtl.h"
#include "QORWeakRef.h"

class QORVidCtlMenuItem;
class QORVidFraDialogBox;
class QORVidGPSquare;
class QORVidLay2DSyncToViewpointConstraints;

// The shape of the container behind the flag's icon.
enum QOR3DAppIconContainerLook { QOR3DAppIconContainerCircle = 0, QOR3DAppIconContainerRectangle = 1 };

// A client command creates the flag with itself as father, gives it an icon, anchors it to a 3D
// point (SetAnchorAndConnectionPoint: the flag follows the point, a leader line joins them) or
// places it on the screen (SetPositionOnScreen: the flag lives in a small dialog of its own),
// then calls ConnectToFrame. From then on the flag sends its father its activation (a click
// released without dragging), double-click and mouse-over notifications; it keeps one of each
// and sends it again on each event, releasing them only when it goes away. Dragging moves the
// flag; the hovered flag is opaque, the others translucent. The indicator manager lays the
// connected flags out.
//
// The look is the template "QOR3DAppIndicatorFlag" of the style sheet
// "QOR3DAppIndicatorFlag.QORSYPStyle": a background button named "PanRect" (the flag's PanRect,
// whose contextual menu the flag fills) bound to the handlers OnDragCB, OnReleaseCB,
// OnDoubleClickCB, OnEntryCB and OnLeaveCB, and a textured square "CircleGP" that holds the icon.
//
// Setters store and announce on every call, also an unchanged value.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppIndicatorFlag : public QORVidCtl {
  QOR_DECLARE_CLASS(QOR3DAppIndicatorFlag)

 public:
  QOR3DAppIndicatorFlag(QORCommand* father, const QORString& name);
  QOR3DAppIndicatorFlag();

  // Placement. Each one drops the other kind, ending it where the flag is connected (its
  // viewpoint sync, its dialog); neither connects the flag.
  void SetAnchorAndConnectionPoint(const QORMathPointf& anchor, const QORMathPoint2Df& connection);
  unsigned char GetAnchorAndConnectionPoint(QORMathPointf& anchor, QORMathPoint2Df& connection) const;
  void GetConnectionConstraints(QORVidLay2DSyncToViewpointConstraints*& out) const;
  void SetPositionOnScreen(const QORMathPoint2Df& position);
  unsigned char GetPositionOnScreen(QORMathPoint2Df& out) const;

  virtual void ConnectToFrame();

  // The dialog of a flag on the screen, made by the manager; takes the flag's visibility.
  // Followed weakly: null once the dialog is gone.
  void SetDialogBox(QORVidFraDialogBox* dialog);
  QORVidFraDialogBox* GetDialogBox() const;

  void SetAttachmentOn3D(const QORMathPoint2Df& point);
  const QORMathPoint2Df& GetAttachmentOn3D() const { return _attachmentOn3D; }
  void SetAttachmentOnFrame(const QORMathPoint2Df& point);
  const QORMathPoint2Df& GetAttachmentOnFrame() const { return _attachmentOnFrame; }
  void SetVisibilityLine(const int& visibility);
  const int& GetVisibilityLine() const { return _visibilityLine; }
  // Announces "AlphaValue" and then "MouseOver".
  void SetAlphaValue(const int& alpha);
  const int& GetAlphaValue() const { return _alphaValue; }
  void SetDesaturatedIcon(const int& desaturated);
  const int& GetDesaturatedIcon() const { return _desaturatedIcon; }
  void SetIcon(const QORUnicodeString& icon);
  const QORUnicodeString& GetIcon() const { return _icon; }
  // Announced as "BackgroundButton".
  void SetPanRect(const QORISYPPresenter_var& panRect);
  QORISYPPresenter_var GetPanRect() const;

  // Stores the state, makes the flag opaque (hovered) or translucent, and sends the mouse-over
  // notification to the father.
  virtual void SetMouseOver(const unsigned char& over);
  unsigned char GetMouseOver() const { return _mouseOver; }

  // Template handlers.
  void OnDragCB(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void OnReleaseCB(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void OnDoubleClickCB(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void OnLeaveCB(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void OnEntryCB(QORBaseUnknown* sender, QORSYPEventArgs* args);

  // Send the kept activation and double-click notifications to the father.
  virtual void OnRelease();
  virtual void OnDoubleClick();

  // Null after RequestDelayedDestruction.
  QOR3DAppIndicatorActivation* GetActivateNotification() const { return _activation; }
  QOR3DAppIndicatorDoubleClick* GetDoubleClickNotification() const { return _doubleClick; }
  QOR3DAppIndicatorMouseOver* GetMouseOverNotification() const { return _mouseOverNotification; }

  // The contextual menu of the background button; nothing when the pan rectangle is no button.
  void AddItemToContextualMenu(QORVidCtlMenuItem* item);
  void RemoveItemsFromContextualMenu(QORListValQORString& names);
  void EmptyContextualMenu();

  // Icon container; nothing when the template has no "CircleGP".
  void SetIconContainerLook(QOR3DAppIconContainerLook look);
  virtual void SetIconBackgroundColor(const QORVidColor& colour);
  virtual void ResetIconBackgroundColor();

  QORString GetResourceFilename(int level) const override;
  void RequestDelayedDestruction() override;

  // Picks the background button of a newly applied template as the pan rectangle.
  void TemplateDataUpdated() override;

 protected:
  ~QOR3DAppIndicatorFlag() override;

  virtual unsigned char IsTransparencyRequested();
  unsigned char IsDuringDragAndDrop() const { return _duringDragAndDrop; }
  void UpdateComputedMinimumDimension() override;

 private:
  void Init();
  void Announce(const char* property);
  QORVidGPSquare* GetIconContainer();
  void RemoveContextualMenuItems(const QORListValQORString& names, bool all);
  void ReleaseConstraints();
  void EndViewpointSync();
  void EndDialog();
  void ReleaseNotifications();

  QORBaseUnknown_var _panRect;
  QORMathPoint2Df _attachmentOn3D;
  QORMathPoint2Df _attachmentOnFrame;
  QORMathPoint2Df* _positionOnScreen = nullptr;
  int _visibilityLine = 0;
  int _alphaValue = 125;
  int _desaturatedIcon = 0;
  QORUnicodeString _icon{""};
  unsigned char _mouseOver = 0;
  QORVidLay2DSyncToViewpointConstraints* _connectionConstraints = nullptr;
  QORSysWeakRef<QORVidFraDialogBox> _dialogBox;
  unsigned char _duringDragAndDrop = 0;
  QOR3DAppIndicatorActivation* _activation = nullptr;
  QOR3DAppIndicatorDoubleClick* _doubleClick = nullptr;
  QOR3DAppIndicatorMouseOver* _mouseOverNotification = nullptr;
  QORVidGPSquare* _iconContainer = nullptr;
};

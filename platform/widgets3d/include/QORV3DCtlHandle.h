// QORV3DCtlHandle: a 3D control that the user presses, drags and hovers in the viewer, raising its routed events.
#pragma once

#include "QORV3DCtl.h"
#include "QORV3DManipulationEventArgs.h"
#include "QORV3DManipulatorParameters.h"

class QORManipulator;
class QORV3DGraphicPrimitive;
class QORSYPTemplateData;

// The handle's manipulator (GetManipulator) is what the viewer's mouse machinery points at when
// the mouse lies over the handle: the toolkit's editor of the viewer (QORV3DViewerEditor) turns
// the interactions on it into the handle operations below, which raise the handle's routed
// events with the arguments given (each event carries QORV3DMouseEventArgs, Drag
// QORV3DManipulationEventArgs). A derived handle overrides an operation to do its own part
// before or after the base raises the event. Every event bubbles up the widget tree.
//
// The manipulator parameters say how a drag moves the handle, in model space; the editor
// computes each drag step's transformation from them. A handle drawn from a template keeps them
// on its "GPManip" primitive (QORV3DGraphicPrimitive), which its owner may read and set too.
class QORV3DCtlHandle : public QORV3DCtl {
  QOR_DECLARE_CLASS(QORV3DCtlHandle)

 public:
  explicit QORV3DCtlHandle(QORCommand* father = nullptr, const QORString& name = QORString(""));

  static QORSYPEvent* Entry();
  static QORSYPEvent* Leave();
  static QORSYPEvent* Press();
  static QORSYPEvent* BeginDrag();
  static QORSYPEvent* Drag();
  static QORSYPEvent* EndDrag();
  // The event named "Release" (Release itself is the reference count's).
  static QORSYPEvent* ReleaseEvent();
  static QORSYPEvent* DoubleClick();
  static QORSYPEvent* MoveOver();
  static QORSYPEvent* RightClick();

  virtual void HandleEntry(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  virtual void HandleLeave(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  virtual void HandlePress(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  virtual void HandleBeginDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  virtual void HandleDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args);
  virtual void HandleEndDrag(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  virtual void HandleRelease(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  virtual void HandleDoubleClick(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  virtual void HandleDoubleRelease(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  virtual void HandleMoveOver(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  virtual void HandleRightClick(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  virtual void HandleEndRightClick(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);
  virtual void HandleMultiplePress(QORBaseUnknown* sender, QORV3DMouseEventArgs* args);

  // Those of the template's "GPManip" primitive when the handle's template has one, else the
  // handle's own; setting them sets both.
  const QORV3DManipulatorParameters& GetManipulatorParameters() const;
  void SetManipulatorParameters(const QORV3DManipulatorParameters& parameters);
  // Whether the handle's template has an element named "GPManip", whatever its class (the same
  // answer as TryRetrieveSypNamedObject("GPManip"), without a search by name at each step).
  bool HasManipElement() const;

  // The highlight of the handle: its owner sets it to show the handle lit (a robot lights the
  // handle under the mouse and those of its axes); 0 until set, any non-zero value is 1.
  int GetPressedFlag() const { return _pressedFlag; }
  void SetPressedFlag(int pressed) { _pressedFlag = pressed ? 1 : 0; }

  // Whether the handle moves itself with each drag step (0 at first). Only a top widget of its
  // own can; the toolkit only keeps the flag.
  int GetAutoPositionUpdateFlag() const { return _autoPositionUpdate; }
  void SetAutoPositionUpdateFlag(int flag) { _autoPositionUpdate = flag ? 1 : 0; }

  // Borrowed; the handle holds it and is its father command.
  QORManipulator* GetManipulator() const { return _manipulator.Get(); }
  // The handle a manipulator stands for, or null.
  static QORV3DCtlHandle* FromManipulator(QORManipulator* manipulator);

 protected:
  ~QORV3DCtlHandle() override;
  // Raises event with a copy of args (or empty arguments without) re-labelled with that event.
  void RaiseMouseEvent(QORSYPEvent* event, QORV3DMouseEventArgs* args);
  void RaiseManipulationEvent(QORSYPEvent* event, QORV3DManipulationEventArgs* args);

 private:
  // The template's "GPManip" primitive, or null; looked up again only once the template has
  // changed (another one applied, or elements added to it).
  QORV3DGraphicPrimitive* ManipPrimitive() const;
  // Looks the template's "GPManip" element up again when the template is not the one it was
  // found in.
  void FindManipElement() const;

  QORV3DManipulatorParameters _parameters;
  // What ManipPrimitive found, and the template it found it in: the handle holds that template,
  // which holds the primitive, for as long as the template is the same.
  mutable const QORSYPTemplateData* _manipTemplate = nullptr;
  mutable int _manipApplyCount = -1;
  mutable int _manipElementCount = -1;
  mutable QORBaseUnknown* _manipElement = nullptr;
  mutable QORV3DGraphicPrimitive* _manipPrimitive = nullptr;
  QORSmartPtr<QORManipulator> _manipulator;
  int _pressedFlag = 0;
  int _autoPositionUpdate = 0;
  // The arguments of the last manipulation event raised, made over for the next one.
  QORSmartPtr<QORV3DManipulationEventArgs> _raised;
};

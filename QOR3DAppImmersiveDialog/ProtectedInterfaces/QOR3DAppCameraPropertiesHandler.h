// QOR3DAppCameraPropertiesHandler: one row of the navigation bar's camera list: what it shows and its editing state.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORSYPEventArgs.h"
#include "QORSYPEventHandlersSupport.h"
#include "QORString.h"
#include "QORVidColor.h"

#include <memory>

// The list's row template binds to the properties and calls the three handler methods; the
// handler answers by raising its own event WidgetAction (QOR3DAppCameraListSubWidgetEventArgs
// with a code: 1 delete pressed, 2 pointer entered the delete button, 3 name editing finished,
// 4 return pressed in the name editor), which the camera list listens to.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppCameraPropertiesHandler : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QOR3DAppCameraPropertiesHandler)

 public:
  QOR3DAppCameraPropertiesHandler(const QORUnicodeString& name, const QORUnicodeString& shortcut,
                                  const QORVidColor& colour, const bool& deleteButtonVisible);

  static QORSYPEvent* WidgetAction();

  const QORUnicodeString& GetCameraName() const { return _name; }
  void SetCameraName(const QORUnicodeString& name);
  const QORUnicodeString& GetCameraShortcut() const { return _shortcut; }
  void SetCameraShortcut(const QORUnicodeString& shortcut);
  const QORUnicodeString& GetCameraToDelete() const { return _toDelete; }
  const QORUnicodeString& GetCameraTooltipTitle() const { return _tooltip; }
  void SetCameraTooltipTitle(const QORUnicodeString& title);
  QORVidColor GetCameraNameColor() const { return _colour; }
  void SetCameraNameColor(const QORVidColor& colour);
  bool GetCameraNameEditMode() const { return _editMode; }
  void SetCameraNameEditMode(const bool& editMode);
  bool GetCameraNameIncorrect() const { return _incorrect; }
  void SetCameraNameIncorrect(const bool& incorrect);
  bool GetDeleteButtonVisible() const { return _deleteVisible; }

  void OnDeleteCamera(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void OnEntryDeleteCamera(QORBaseUnknown* sender, QORSYPEventArgs* args);
  void HandleCameraNameEditorEvents(QORBaseUnknown* sender, QORSYPEventArgs* args);

  // Routed-event entry points.
  int AddHandler(QORSYPEvent* event, QORSYPEventHandler* handler, int flags);
  int RemoveHandler(QORSYPEvent* event, QORSYPEventHandler* handler);
  int Dispatch(QORSYPEventArgs* args);

  // Raises WidgetAction with the code; true.
  bool RaiseWidgetAction(const int& code);

 protected:
  ~QOR3DAppCameraPropertiesHandler() override;

 private:
  QORUnicodeString _name, _shortcut;
  QORUnicodeString _toDelete{""}, _tooltip{""};
  bool _editMode = false, _incorrect = false, _deleteVisible;
  std::unique_ptr<QORSYPEventHandlersSupport> _support;
  QORVidColor _colour;
};

// The camera row: its properties, its WidgetAction event, its three handler methods, its event
// entry points and its meta-class builder.
#include "QOR3DAppCameraPropertiesHandler.h"

#include "QOR3DAppCameraListSubWidgetEventArgs.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventFactory.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSYPSingleEventPathBuilder.h"
#include "QORVidCtlLineEditor.h"

#include <new>

// Holds one camera's display state and turns the events of its controls into a single WidgetAction
// event, whose integer code tells them apart. The three handler methods all end in
// RaiseWidgetAction, which dispatches to the handlers registered on this same object. Their table
// is created by the first AddHandler or RemoveHandler, so until then a dispatch does nothing. The
// setters store through a change macro that is given the property's name as the meta-class builder
// lists it.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCameraPropertiesHandler, QORBaseUnknown)
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCameraListSubWidgetEventArgs, QORSYPEventArgs)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppCameraPropertiesHandler)

QOR3DAppCameraListSubWidgetEventArgs::~QOR3DAppCameraListSubWidgetEventArgs() = default;

// Sets the members directly, without the change macro the setters use. The delete button's
// visibility is taken from here, and no setter below changes it.
QOR3DAppCameraPropertiesHandler::QOR3DAppCameraPropertiesHandler(const QORUnicodeString& name,
                                                                 const QORUnicodeString& shortcut,
                                                                 const QORVidColor& colour,
                                                                 const bool& deleteButtonVisible)
    : _name(name), _shortcut(shortcut), _deleteVisible(deleteButtonVisible), _colour(colour) {}

QOR3DAppCameraPropertiesHandler::~QOR3DAppCameraPropertiesHandler() = default;

// Created on the first call and returned as the same pointer afterwards, so that a handler
// registered with it and arguments built from it refer to one event.
QORSYPEvent* QOR3DAppCameraPropertiesHandler::WidgetAction() {
  static QORSYPEventFactory factory;
  // Declared with the base argument type, although RaiseWidgetAction sends
  // QOR3DAppCameraListSubWidgetEventArgs: a handler has to cast to read the action code.
  static QORSYPEvent* const event =
      factory.NewEvent("WidgetAction", QORSYPRoutingDirect, QORSYPEventArgs::MetaObject(), MetaObject());
  return event;
}

void QOR3DAppCameraPropertiesHandler::SetCameraName(const QORUnicodeString& name) {
  QOR_SYP_CHANGE_PROPERTY(this, _name, name, "CameraName");
}

void QOR3DAppCameraPropertiesHandler::SetCameraShortcut(const QORUnicodeString& shortcut) {
  QOR_SYP_CHANGE_PROPERTY(this, _shortcut, shortcut, "CameraShortcut");
}

void QOR3DAppCameraPropertiesHandler::SetCameraTooltipTitle(const QORUnicodeString& title) {
  QOR_SYP_CHANGE_PROPERTY(this, _tooltip, title, "CameraTooltipTitle");
}

void QOR3DAppCameraPropertiesHandler::SetCameraNameColor(const QORVidColor& colour) {
  QOR_SYP_CHANGE_PROPERTY(this, _colour, colour, "CameraNameColor");
}

// Also decides whether HandleCameraNameEditorEvents reacts: while the flag is false, the editor's
// events are dropped.
void QOR3DAppCameraPropertiesHandler::SetCameraNameEditMode(const bool& editMode) {
  QOR_SYP_CHANGE_PROPERTY(this, _editMode, editMode, "CameraNameEditMode");
}

void QOR3DAppCameraPropertiesHandler::SetCameraNameIncorrect(const bool& incorrect) {
  QOR_SYP_CHANGE_PROPERTY(this, _incorrect, incorrect, "CameraNameIncorrect");
}

// Returns true even when the arguments cannot be allocated or nobody listens, so the result does
// not tell whether a handler ran.
bool QOR3DAppCameraPropertiesHandler::RaiseWidgetAction(const int& code) {
  QOR3DAppCameraListSubWidgetEventArgs* args = new (std::nothrow) QOR3DAppCameraListSubWidgetEventArgs(WidgetAction());
  if (!args) return true;
  args->SetAction(code);
  if (_support) {
    // Holds a reference during the dispatch: a handler may release the row, and path still works
    // on its _support.
    QORSmartPtr<QOR3DAppCameraPropertiesHandler> self(this);
    QORSYPSingleEventPathBuilder path(_support.get());
    path.Dispatch(this, args);
  }
  // Gives back the reference from the creation; the arguments are not used here after the
  // dispatch.
  args->Release();
  return true;
}

void QOR3DAppCameraPropertiesHandler::OnDeleteCamera(QORBaseUnknown*, QORSYPEventArgs*) { RaiseWidgetAction(1); }

void QOR3DAppCameraPropertiesHandler::OnEntryDeleteCamera(QORBaseUnknown*, QORSYPEventArgs*) { RaiseWidgetAction(2); }

// Sends code 3 when editing finishes and 4 when Return is pressed. The edit flag is read for each
// event, so a handler of the first one that turns edit mode off also silences the second.
void QOR3DAppCameraPropertiesHandler::HandleCameraNameEditorEvents(QORBaseUnknown* sender, QORSYPEventArgs* args) {
  if (!sender || !args || !_editMode) return;
  if (args->GetEvent() == QORVidCtlLineEditor::EditingFinished())
    RaiseWidgetAction(3);
  else if (args->GetEvent() == QORVidCtlLineEditor::ReturnPressed())
    RaiseWidgetAction(4);
}

int QOR3DAppCameraPropertiesHandler::AddHandler(QORSYPEvent* event, QORSYPEventHandler* handler, int flags) {
  if (!_support) _support.reset(new (std::nothrow) QORSYPEventHandlersSupport());
  return _support ? _support->AddHandler(event, handler, flags) : 0;
}

// Creates the table too when there is none, so 0 for a missing table is returned only if its
// allocation failed.
int QOR3DAppCameraPropertiesHandler::RemoveHandler(QORSYPEvent* event, QORSYPEventHandler* handler) {
  if (!_support) _support.reset(new (std::nothrow) QORSYPEventHandlersSupport());
  return _support ? _support->RemoveHandler(event, handler) : 0;
}

// Unlike the two methods above, never creates the table: without one there is no handler to call,
// and the result is 0.
int QOR3DAppCameraPropertiesHandler::Dispatch(QORSYPEventArgs* args) {
  if (!args || !_support) return 0;
  QORSmartPtr<QOR3DAppCameraPropertiesHandler> self(this);
  QORSYPSingleEventPathBuilder path(_support.get());
  return path.Dispatch(this, args);
}

QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppCameraPropertiesHandler)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QOR3DAppCameraPropertiesHandler, CameraNameColor, QORVidColor)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL_RO(QOR3DAppCameraPropertiesHandler, CameraNameEditMode)
  QOR_SYP_PROPERTY_BOOL_RO(QOR3DAppCameraPropertiesHandler, DeleteButtonVisible)
  QOR_SYP_PROPERTY_BOOL_RO(QOR3DAppCameraPropertiesHandler, CameraNameIncorrect)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QOR3DAppCameraPropertiesHandler, CameraName)
  QOR_SYP_PROPERTY_STRING_RO(QOR3DAppCameraPropertiesHandler, CameraToDelete)
  QOR_SYP_PROPERTY_STRING_RO(QOR3DAppCameraPropertiesHandler, CameraTooltipTitle)
  QOR_SYP_PROPERTY_STRING(QOR3DAppCameraPropertiesHandler, CameraShortcut)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QOR3DAppCameraPropertiesHandler, WidgetAction)
QOR_SYP_EVENTS_END
QOR_SYP_EVENT_HANDLERS_BEGIN
  QOR_SYP_HANDLER(QOR3DAppCameraPropertiesHandler, OnDeleteCamera, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCameraPropertiesHandler, OnEntryDeleteCamera, QORSYPEventArgs)
  QOR_SYP_HANDLER(QOR3DAppCameraPropertiesHandler, HandleCameraNameEditorEvents, QORSYPEventArgs)
QOR_SYP_EVENT_HANDLERS_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(nullptr, nullptr,
                                            QORSYPRoutedEventEntriesOf<QOR3DAppCameraPropertiesHandler>::Get())

// QORVidWidget: the base of every 2D widget: a command of the widget tree with introspection, flags and routed events.
#pragma once

#include "QOR4x4Matrix.h"
#include "QORCommand.h"
#include "QORMathVector2Df.h"
#include "QORSYPEventArgs.h"
#include "QORSYPEventFactory.h"
#include "QORSYPEventHandlersSupport.h"

#include "QORWeakRef.h"

#include <memory>

class QORViewer;

// A widget is a command (its father is the widget or command above it) seen by name through its
// introspection meta-class "QORVidWidget" (properties VisibleFlag and EnableFlag, the routed-event
// entry points), which styles and templates instantiate by name. Setters announce a changed
// property with DispatchModifyProperty.
//
// Routed events raised from a widget (Dispatch) travel along the widget and its father widgets:
// a bubbling event from the widget outwards, a tunnelling one inwards, a direct one at the widget
// alone. Callers raise an event as the toolkit's convention has it:
//   QORSYPEvent* e = ...;                      // made once through GetEventFactory()
//   widget->DispatchNewEvent(e);               // "Dispatch(pArgs)" reported when refused
class QORVidWidget : public QORCommand {
  QOR_DECLARE_CLASS(QORVidWidget)

 public:
  // Dispatched on the widget's callback manager, without notification, when its delayed
  // destruction is first requested, before the request is handed over: whoever shows or
  // follows the widget lets go of it.
  static const QORCallbackEvent QORVID_WIDGET_DESTRUCTION_REQUESTED;

  explicit QORVidWidget(QORCommand* father = nullptr, const QORString& name = QORString(""));

  // The toolkit's event factory, which makes the routed events of every widget class.
  static QORSYPEventFactory* GetEventFactory();

  // The father when it is a widget, else null.
  QORVidWidget* GetFatherWidget() const;

  // Flags are 0 or 1 (any non-zero value is 1); both start at 1.
  int GetVisibleFlag() const { return _visible; }
  void SetVisibleFlag(int visible);
  int GetEnableFlag() const { return _enable; }
  void SetEnableFlag(int enable);

  // The resource file of the widget's texts at an inheritance level: a widget class answers its
  // own name at level 0 or less and its base's answer for level - 1 above. This base answers the
  // name given to SetResourceFilename (empty until then) at level 0 or less, "" above.
  virtual QORString GetResourceFilename(int level) const;
  void SetResourceFilename(const QORString& name) { _resourceFilename = name; }

  // Routed-event entry points (QORSYPRoutedEventEntries). 1 when done, 0 otherwise.
  int AddHandler(QORSYPEvent* event, QORSYPEventHandler* handler, int flags);
  int RemoveHandler(QORSYPEvent* event, QORSYPEventHandler* handler);
  int GetHandlerCount(QORSYPEvent* event = nullptr) const;
  // Raises args from this widget along its route; 0 (refused) for null arguments or arguments
  // without event, else 1.
  int Dispatch(QORSYPEventArgs* args);
  // Makes QORSYPEventArgs on event, dispatches them and releases them; a refused dispatch (no
  // event) is reported as "Dispatch(pArgs)" through Check_TRUE_Failed__. Returns Dispatch's result.
  int DispatchNewEvent(QORSYPEvent* event);

  // Announces QORVID_WIDGET_DESTRUCTION_REQUESTED once, then hands the widget's reference over.
  void RequestDelayedDestruction() override;

  // Geometry, in pixels of the viewer the widget is shown in (x to the right, y downwards).
  // The headless toolkit lays nothing out by itself: the dimension is what was set, the
  // minimum dimension what UpdateComputedMinimumDimension computed from the one asked for, and
  // the placement (GetTransformationMatrix, a translation relative to the father widget, or to
  // the viewer for a widget without one) what the widget's placer set.
  const QORMathVector2Df& GetDimension() const { return _dimension; }
  void SetDimension(const QORMathVector2Df& dimension) { _dimension = dimension; }
  const QORMathVector2Df& GetMinimumDimension() const { return _computedMinimum; }
  // The minimum asked for; the computed minimum is updated at once.
  void SetMinimumDimension(const QORMathVector2Df& minimum);
  const QORMathVector2Df& GetRequestedMinimumDimension() const { return _requestedMinimum; }
  const QOR4x4Matrix& GetTransformationMatrix() const { return _placement; }
  void SetTransformationMatrix(const QOR4x4Matrix& matrix) { _placement = matrix; }
  // The placements composed from the widget up to relativeTo (excluded), or up to the viewer
  // for null: the translation is then the widget's position in the viewer.
  QOR4x4Matrix GetRelativeToAbsoluteMatrix(const QORVidWidget* relativeTo = nullptr) const;
  // The viewer the widget is shown in: its own (SetViewer, followed weakly), else its father
  // widget's; null when none.
  QORViewer* GetViewer() const;
  void SetViewer(QORViewer* viewer);
  // The turn of the widget about its centre, in whole degrees (recorded; 0 at first).
  int GetRotationInDegree() const { return _rotationDegrees; }
  void SetRotationInDegree(int degrees) { _rotationDegrees = degrees; }
  // What a template binds on any widget, beside its flags: "Opacity" (int, 0 transparent to 255
  // opaque, 255 until set; other values are refused) and "Icon" (QORUnicodeString, an image
  // file name, "" until set). The headless toolkit draws nothing: the widget keeps them for its
  // drawing and its template's parts. A changed value is announced.
  int GetOpacity() const { return _opacity; }
  // S_OK, or E_INVALIDARG (nothing changed) outside 0 to 255.
  HRESULT SetOpacity(int opacity);
  const QORUnicodeString& GetIcon() const { return _icon; }
  void SetIcon(const QORUnicodeString& icon);
  // The command name as a text property ("Name"), so that a template can name its parts.
  QORUnicodeString GetNameText() const { return QORUnicodeString(GetName()); }
  void SetNameText(const QORUnicodeString& name) { SetName(QORString(name.str())); }

 protected:
  ~QORVidWidget() override;

  // Computes the minimum dimension; the base takes the one asked for.
  virtual void UpdateComputedMinimumDimension();
  void SetComputedMinimumDimension(const QORMathVector2Df& minimum) { _computedMinimum = minimum; }

 private:
  friend class QORVidWidgetEventPath;
  int _visible = 1;
  int _enable = 1;
  bool _destructionAnnounced = false;
  QORString _resourceFilename{""};
  std::unique_ptr<QORSYPEventHandlersSupport> _handlers;
  QORMathVector2Df _dimension, _requestedMinimum, _computedMinimum;
  QOR4x4Matrix _placement;
  QORBaseUnknown_WR _viewer;
  int _rotationDegrees = 0;
  int _opacity = 255;
  QORUnicodeString _icon{""};
};

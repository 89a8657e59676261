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
#include <vector>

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
class QORVidOverlayPickTarget;
class QORVidPointerEditor;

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
  //
  // A layout pass (UpdateLayout) gives every widget of a tree its rectangle, from the top widget
  // down. It first measures, children before their father: each widget's computed minimum
  // (GetMinimumDimension, through the virtual UpdateComputedMinimumDimension) is the larger of
  // the minimum asked for and the size of its content (ComputeContentSize: a text's extent in
  // the toolkit's font, an image's size, a layout's arrangement of its children). It then
  // arranges: a top widget that no client sized takes its computed minimum, and each container
  // gives its children their dimension and placement (ArrangeChildren). A widget that a client
  // sized (SetDimension) keeps that dimension as its size; its container still places it.
  // Margins are room kept around a widget by whatever lays it out, outside its dimension.
  // Hidden widgets take no room.
  //
  // The pass runs when a control's template was applied, when a container is updated, when a
  // top widget is shown, before the toolkit answers which widget is under a pixel, and on
  // UpdateLayout; a change of content or structure in between only marks the tree for it.
  //
  // The placement (GetTransformationMatrix) is a translation relative to the father widget, or
  // to the viewer for a widget without one; layouts set their children's, and the top widget's
  // is its placer's (a dialog's float constraint, a viewpoint synchronisation, a client).
  const QORMathVector2Df& GetDimension() const { return _dimension; }
  // Sizes the widget: its size from then on (negative or non-finite values are 0).
  void SetDimension(const QORMathVector2Df& dimension);
  // Whether a client sized the widget through SetDimension.
  bool IsClientSized() const { return _clientSized; }
  const QORMathVector2Df& GetMinimumDimension() const { return _computedMinimum; }
  // The minimum asked for (negative or non-finite values are 0); the computed minimum is
  // updated at once from it and the content last measured.
  void SetMinimumDimension(const QORMathVector2Df& minimum);
  const QORMathVector2Df& GetRequestedMinimumDimension() const { return _requestedMinimum; }
  // Margins in pixels; negative or non-finite values are 0.
  void SetMargins(float left, float top, float right, float bottom);
  float GetLeftMargin() const { return _margins[0]; }
  float GetTopMargin() const { return _margins[1]; }
  float GetRightMargin() const { return _margins[2]; }
  float GetBottomMargin() const { return _margins[3]; }
  // The size a container makes room for: the dimension of a widget a client sized, else its
  // computed minimum; the same with the margins added.
  QORMathVector2Df GetDesiredDimension() const;
  QORMathVector2Df GetDesiredDimensionWithMargins() const;
  // Places the widget at that translation (what layouts do for their children).
  void SetPosition(float x, float y);
  const QOR4x4Matrix& GetTransformationMatrix() const { return _placement; }
  void SetTransformationMatrix(const QOR4x4Matrix& matrix);
  // The placements composed from the widget up to relativeTo (excluded), or up to the viewer
  // for null: the translation is then the widget's position in the viewer.
  QOR4x4Matrix GetRelativeToAbsoluteMatrix(const QORVidWidget* relativeTo = nullptr) const;
  // The widget's top-left corner in its viewer's pixels.
  void GetPositionInViewer(float& x, float& y) const;

  // Lays out the tree this widget belongs to, from its top widget, when something changed in it
  // since its last pass (or always, with force).
  void UpdateLayout(bool force = false);
  // Marks the tree this widget belongs to for the next layout pass.
  void InvalidateLayout();
  // The widget at the top of the widget tree (this one without a father widget).
  QORVidWidget* GetTopWidget();
  // The density the widget's sizes are scaled by: its viewer's, 1 without one.
  float GetDensity() const;

  // Picking. A widget answers a pixel of its viewer within its rectangle (its position in the
  // viewer and its dimension, the right and bottom edges excluded) while it and every father
  // widget are visible; a widget with the never-picked flag (0 at first), or that cannot be
  // picked by its own kind (IsPickable), lets the pixel through to what lies under it, its
  // children still answering. Turns (SetRotationInDegree) are not taken into account.
  int GetNeverPickedFlag() const { return _neverPicked; }
  void SetNeverPickedFlag(int flag) { _neverPicked = flag ? 1 : 0; }
  virtual bool IsPickable() const;
  bool ContainsPixel(float x, float y) const;
  // The front-most widget of this subtree under the pixel (a later child over an earlier one,
  // a child over its father), or null; borrowed. Runs no layout pass and no callback.
  QORVidWidget* PickWidget(float x, float y);

  // The viewer the widget is shown in: its own (SetViewer, followed weakly), else its father
  // widget's; null when none. A widget given a viewer takes part in the viewer's picking
  // (QORViewer::Pick finds the front-most widget under a pixel before anything in 3D).
  QORViewer* GetViewer() const;
  void SetViewer(QORViewer* viewer);
  // The viewer given to this widget itself, null when none (or once it died).
  QORViewer* GetOwnViewer() const;
  // The live widgets given a viewer of their own, oldest first; borrowed, and the list itself too:
  // it changes as widgets are given a viewer, lose theirs or die, so a caller that runs code
  // while walking it walks a copy.
  static const std::vector<QORVidWidget*>& GetWidgetsWithOwnViewer();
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

  // Computes the minimum dimension: the base takes the larger of the one asked for and the
  // content size last measured. Called by the layout pass once the children are measured.
  virtual void UpdateComputedMinimumDimension();
  void SetComputedMinimumDimension(const QORMathVector2Df& minimum) { _computedMinimum = minimum; }
  // The size of what the widget shows, without margins, from its children's desired sizes when
  // it has children; the base shows nothing (0 x 0).
  virtual QORMathVector2Df ComputeContentSize();
  // Gives the children their dimension and placement within the widget's dimension; the base
  // has no children.
  virtual void ArrangeChildren();
  // The geometry of this widget's subtree changed (a widget of it resized, shown, hidden, given
  // or losing a child): the trees given a viewer that hold it measure their pick bounds again.
  void InvalidatePickBounds();
  // A layout's placing of a child: its position, and its dimension unless a client sized it
  // (unlike SetDimension, the child stays laid out).
  static void PlaceChild(QORVidWidget* child, float x, float y, float width, float height);
  // The same, leaving the child where it is.
  static void SizeChild(QORVidWidget* child, const QORMathVector2Df& dimension);

 private:
  friend class QORVidWidgetEventPath;
  // A widget that changes father leaves one tree for another.
  void FatherChanged(QORCommand* previous) override;
  void MeasureTree();
  void ArrangeTree();
  bool InRectangle(float x, float y) const;
  QORVidWidget* PickVisible(float x, float y);

  int _visible = 1;
  int _enable = 1;
  bool _destructionAnnounced = false;
  QORString _resourceFilename{""};
  std::unique_ptr<QORSYPEventHandlersSupport> _handlers;
  QORMathVector2Df _dimension, _requestedMinimum, _computedMinimum, _contentSize;
  float _margins[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  bool _clientSized = false;
  bool _layoutDirty = true;
  bool _inLayout = false;
  int _neverPicked = 0;
  QOR4x4Matrix _placement;
  // The placement only moves the widget, by a finite translation: a pick's walk then carries
  // its place down without a product of matrices.
  bool _placementIsShift = true;
  QORBaseUnknown_WR _viewer;
  std::unique_ptr<QORVidOverlayPickTarget> _pickTarget;
  // The viewer's 2D pointer editor, held while the widget is given the viewer.
  QORSmartPtr<QORVidPointerEditor> _pointerEditor;
  int _rotationDegrees = 0;
  int _opacity = 255;
  QORUnicodeString _icon{""};
};

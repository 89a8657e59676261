// The 3D handle: its routed events, the operations that raise them, its manipulator, with its meta-class builder.
#include "QORV3DCtlHandle.h"

#include "QORFillDictionary.h"
#include "QORManipulator.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"
#include "QORSYPTemplateData.h"
#include "QORV3DGraphicPrimitive.h"
#include "QORVidRoutedEvent.h"

// Turns calls to a handle's Handle operations into bubbling routed events, and keeps the
// manipulator and its parameters. Each operation picks the event and passes its arguments to
// RaiseMouseEvent or RaiseManipulationEvent, which dispatch arguments renewed for that event. The
// parameters come from the template element "GPManip" when it is a graphic primitive, otherwise
// from the handle's own copy. That element is looked up on demand and cached until the template
// changes. Derived handles update their totals and raise their own event, then call the operation
// here.
QOR_IMPLEMENT_CLASS(QORV3DCtlHandle, QORV3DCtl, "QORWidgets3D")

QORV3DCtlHandle::QORV3DCtlHandle(QORCommand* father, const QORString& name) : QORV3DCtl(father, name) {
  // The handle is the father of its manipulator, and FromManipulator relies on that link to get
  // back from one to the other.
  _manipulator = QORSmartPtr<QORManipulator>::Adopt(new QORManipulator(this, "QORV3DCtlHandleManipulator"));
}

QORV3DCtlHandle::~QORV3DCtlHandle() {
  // The manipulator is held by a smart pointer, so another holder may outlive the handle. Its link
  // back is cut here, or FromManipulator would read a destroyed father. A manipulator given
  // another father since keeps it.
  if (_manipulator && _manipulator->GetFather() == this) _manipulator->SetFather(nullptr);
}

// Refreshes the cached element and primitive only when the template, the count of applied styles
// or the number of elements differs from the last lookup. For example, a template growing from 3
// to 4 elements is searched again, so a "GPManip" added late is found.
void QORV3DCtlHandle::FindManipElement() const {
  // Each template applied counts, so that a new template made where the last one was freed is
  // not taken for it; its elements are only ever appended.
  const QORSYPTemplateData* data = GetTemplateData();
  const int applied = GetStyleApplyCount();
  const int elements = data ? data->GetElementCount() : 0;
  if (data == _manipTemplate && applied == _manipApplyCount && elements == _manipElementCount) return;
  // A failed lookup is remembered too: null stays the answer until one of the three keys changes,
  // which spares a search by name on every call.
  _manipElement = TryRetrieveSypNamedObject("GPManip");
  // The element may exist without being a graphic primitive. HasManipElement then returns true
  // while ManipPrimitive returns null and the handle's own parameters apply.
  _manipPrimitive = QORSysKindCast<QORV3DGraphicPrimitive>(_manipElement);
  _manipTemplate = data;
  _manipApplyCount = applied;
  _manipElementCount = elements;
}

QORV3DGraphicPrimitive* QORV3DCtlHandle::ManipPrimitive() const {
  FindManipElement();
  return _manipPrimitive;
}

bool QORV3DCtlHandle::HasManipElement() const {
  FindManipElement();
  return _manipElement != nullptr;
}

// The reference belongs either to the primitive or to this handle, so it should not be kept across
// a change of template.
const QORV3DManipulatorParameters& QORV3DCtlHandle::GetManipulatorParameters() const {
  if (QORV3DGraphicPrimitive* gp = ManipPrimitive()) return gp->GetManipulatorParameters();
  return _parameters;
}

// The handle's own copy is written even when a primitive takes the values, so the getter has them
// to fall back on if a later template has no such primitive.
void QORV3DCtlHandle::SetManipulatorParameters(const QORV3DManipulatorParameters& parameters) {
  _parameters = parameters;
  if (QORV3DGraphicPrimitive* gp = ManipPrimitive()) gp->SetManipulatorParameters(parameters);
}

// Gives null for a null manipulator and for one whose father is not a handle.
QORV3DCtlHandle* QORV3DCtlHandle::FromManipulator(QORManipulator* manipulator) {
  return manipulator ? QORSysKindCast<QORV3DCtlHandle>(manipulator->GetFather()) : nullptr;
}

// Getter and event name are separate arguments because the event "Release" is reached through
// ReleaseEvent; the other events use one word for both.
#define QORV3D_HANDLE_EVENT_NAMED(Getter, Name, Args) \
  QOR_VID_BUBBLING_EVENT_NAMED(QORV3DWidget, QORV3DCtlHandle, Getter, Name, Args)
#define QORV3D_HANDLE_EVENT(Name, Args) QORV3D_HANDLE_EVENT_NAMED(Name, #Name, Args)
QORV3D_HANDLE_EVENT(Entry, QORV3DMouseEventArgs)
QORV3D_HANDLE_EVENT(Leave, QORV3DMouseEventArgs)
QORV3D_HANDLE_EVENT(Press, QORV3DMouseEventArgs)
QORV3D_HANDLE_EVENT(BeginDrag, QORV3DMouseEventArgs)
QORV3D_HANDLE_EVENT(Drag, QORV3DManipulationEventArgs)
QORV3D_HANDLE_EVENT(EndDrag, QORV3DMouseEventArgs)
QORV3D_HANDLE_EVENT_NAMED(ReleaseEvent, "Release", QORV3DMouseEventArgs)
QORV3D_HANDLE_EVENT(DoubleClick, QORV3DMouseEventArgs)
QORV3D_HANDLE_EVENT(MoveOver, QORV3DMouseEventArgs)
QORV3D_HANDLE_EVENT(RightClick, QORV3DMouseEventArgs)
#undef QORV3D_HANDLE_EVENT
#undef QORV3D_HANDLE_EVENT_NAMED

void QORV3DCtlHandle::RaiseMouseEvent(QORSYPEvent* event, QORV3DMouseEventArgs* a) {
  if (!event) return;
  // The incoming arguments are copied rather than passed on, since the new ones must carry this
  // handle's event. Without incoming arguments the event is still raised, with nothing but the
  // event set.
  QORSmartPtr<QORV3DMouseEventArgs> args = QORSmartPtr<QORV3DMouseEventArgs>::Adopt(
      a ? new QORV3DMouseEventArgs(event, a->GetTimeStamp(), a->GetViewer(), a->GetMousePosition(),
                                   a->GetPickedElementIntersectionPoint(), a->GetElementNormal(),
                                   a->GetIndicationSegmentDirection(), a->GetPathElement(), a->GetModifiers(),
                                   a->GetPressedButton())
        : new QORV3DMouseEventArgs(event));
  Dispatch(args.Get());
}

void QORV3DCtlHandle::RaiseManipulationEvent(QORSYPEvent* event, QORV3DManipulationEventArgs* a) {
  if (!event) return;
  // A drag raises one step after another: the arguments of the last raise are made over when
  // nobody kept them, new ones made otherwise (a raise from a handler of this one among them).
  QORSmartPtr<QORV3DManipulationEventArgs> args = _raised;
  // Two holders are expected, _raised and the local pointer. A third means a handler kept the
  // arguments or a raise is still under way: a nested raise counts the outer local, _raised and
  // its own local, 3 in all, and so makes new ones. Arguments passed in as their own source are
  // not reused either, as Renew would overwrite what it reads.
  if (!args || a == args.Get() || !args->IsHeldOnlyBy(2)) {
    args = QORSmartPtr<QORV3DManipulationEventArgs>::Adopt(new QORV3DManipulationEventArgs());
    _raised = args;
  }
  if (a) {
    args->Renew(event, a->GetTimeStamp(), a->GetViewer(), a->GetMousePosition(), a->GetPickedElementIntersectionPoint(),
                a->GetElementNormal(), a->GetIndicationSegmentDirection(), a->GetPathElement(), a->GetModifiers(),
                a->GetTransformation(), a->GetPressedButton());
    args->SetMouseMove(a->GetMouseMove());
  } else {
    args->Renew(event);
  }
  Dispatch(args.Get());
  // Kept for the next raise, they hold nothing of this one meanwhile.
  if (args->IsHeldOnlyBy(2)) args->LetGo();
}

void QORV3DCtlHandle::HandleEntry(QORBaseUnknown*, QORV3DMouseEventArgs* a) { RaiseMouseEvent(Entry(), a); }
void QORV3DCtlHandle::HandleLeave(QORBaseUnknown*, QORV3DMouseEventArgs* a) { RaiseMouseEvent(Leave(), a); }
void QORV3DCtlHandle::HandlePress(QORBaseUnknown*, QORV3DMouseEventArgs* a) { RaiseMouseEvent(Press(), a); }
void QORV3DCtlHandle::HandleBeginDrag(QORBaseUnknown*, QORV3DMouseEventArgs* a) { RaiseMouseEvent(BeginDrag(), a); }
void QORV3DCtlHandle::HandleDrag(QORBaseUnknown*, QORV3DManipulationEventArgs* a) {
  RaiseManipulationEvent(Drag(), a);
}
void QORV3DCtlHandle::HandleEndDrag(QORBaseUnknown*, QORV3DMouseEventArgs* a) { RaiseMouseEvent(EndDrag(), a); }
void QORV3DCtlHandle::HandleRelease(QORBaseUnknown*, QORV3DMouseEventArgs* a) { RaiseMouseEvent(ReleaseEvent(), a); }
void QORV3DCtlHandle::HandleDoubleClick(QORBaseUnknown*, QORV3DMouseEventArgs* a) {
  RaiseMouseEvent(DoubleClick(), a);
}
// The release after a double click raises the same event as a plain release, as does the end of a
// right click below, and a multiple press raises Press. A listener can tell them apart by the
// pressed button the arguments carry, not by the event.
void QORV3DCtlHandle::HandleDoubleRelease(QORBaseUnknown*, QORV3DMouseEventArgs* a) { RaiseMouseEvent(ReleaseEvent(), a); }
void QORV3DCtlHandle::HandleMoveOver(QORBaseUnknown*, QORV3DMouseEventArgs* a) { RaiseMouseEvent(MoveOver(), a); }
void QORV3DCtlHandle::HandleRightClick(QORBaseUnknown*, QORV3DMouseEventArgs* a) { RaiseMouseEvent(RightClick(), a); }
void QORV3DCtlHandle::HandleEndRightClick(QORBaseUnknown*, QORV3DMouseEventArgs* a) { RaiseMouseEvent(ReleaseEvent(), a); }
void QORV3DCtlHandle::HandleMultiplePress(QORBaseUnknown*, QORV3DMouseEventArgs* a) { RaiseMouseEvent(Press(), a); }

// The names in these rows must match those given to the event getters above. Release is written
// out because its getter has another name.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QORV3DCtlHandle)
QOR_SYP_EVENTS_BEGIN
  QOR_SYP_EVENT(QORV3DCtlHandle, Entry)
  QOR_SYP_EVENT(QORV3DCtlHandle, Leave)
  QOR_SYP_EVENT(QORV3DCtlHandle, Press)
  QOR_SYP_EVENT(QORV3DCtlHandle, BeginDrag)
  QOR_SYP_EVENT(QORV3DCtlHandle, Drag)
  QOR_SYP_EVENT(QORV3DCtlHandle, EndDrag)
  {"Release", &QORV3DCtlHandle::ReleaseEvent},
  QOR_SYP_EVENT(QORV3DCtlHandle, DoubleClick)
  QOR_SYP_EVENT(QORV3DCtlHandle, MoveOver)
  QOR_SYP_EVENT(QORV3DCtlHandle, RightClick)
QOR_SYP_EVENTS_END
QOR_SYP_META_CLASS_BUILDER_END_WITH_ENTRIES(QOR_SYP_DEFAULT_INSTANCE(QORV3DCtlHandle), "QORV3DCtl",
                                            QORSYPRoutedEventEntriesOf<QORV3DWidget>::Get())

namespace {
// The variable exists for its initializer, which registers the builder during static
// initialization.
const bool g_registered = [] {
  QORFillDictionary::Register("QORV3DCtlHandleSYPMetaClassBuilder", &fctCreateQORV3DCtlHandleSYPMetaClassBuilder);
  return true;
}();
}  // namespace

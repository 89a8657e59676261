// QORIMouseEditor: the interface of a mouse-device editor, which a viewer asks for the action to run on each mouse interaction.
#pragma once

#include "QORBaseUnknown.h"
#include "QORMouseInteraction_Id.h"
#include "QORObjectMacros.h"
#include "QORVar.h"

class QORManipulator;
class QORNotification;

// A viewer offers each mouse interaction (QORMouseInteraction_Id) to the editors plugged into
// it for the interaction's modifier state, the highest priority first (QORViewer::
// AddMouseDeviceEditor). An editor answers with an action, a member function of itself that
// the viewer then calls once on the editor with the same notification, data and manipulators,
// or with null to let the next editor have it. The notification is the device event
// (QORPressEvent, QORMotionEvent or QORReleaseEvent); first is the manipulator under the
// pointer, second the one the mouse device currently drives; either may be null.
class QORIMouseEditor : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORIMouseEditor)

 public:
  // Editors are asked by decreasing priority, then decreasing sub-priority; editors of equal
  // priorities in the order they were plugged.
  struct InteractorPriority {
    int priority = 0;
    unsigned short subPriority = 0;

    InteractorPriority() = default;
    InteractorPriority(int p, unsigned short s) : priority(p), subPriority(s) {}
    friend bool operator==(const InteractorPriority& a, const InteractorPriority& b) {
      return a.priority == b.priority && a.subPriority == b.subPriority;
    }
    // Whether a is asked before b.
    friend bool operator>(const InteractorPriority& a, const InteractorPriority& b) {
      return a.priority != b.priority ? a.priority > b.priority : a.subPriority > b.subPriority;
    }
  };

  typedef int (QORBaseUnknown::*Action)(QORNotification* notification, void* data, QORManipulator* first,
                                        QORManipulator* second);

  virtual Action GetActionForInteraction(QORMouseInteraction_Id id, QORNotification* notification, void* data,
                                         QORManipulator* first, QORManipulator* second) = 0;
  virtual const InteractorPriority& GetPriority() = 0;
};
QOR_DECLARE_INTERFACE_IID(QORIMouseEditor)
QOR_DECLARE_VAR(QORIMouseEditor)

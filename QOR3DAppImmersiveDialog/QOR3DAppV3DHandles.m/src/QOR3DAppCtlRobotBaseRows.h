// The pieces every robot class repeats: its six routed events and the property rows it declares on the robot base's members.
#pragma once

#include "QOR3DAppCtlRobotBase.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPEventSlot.h"

// In a robot's source, QOR3DAPP_ROBOT_IMPLEMENT_ROUTED_EVENTS(Class) for the class body's
// QOR3DAPP_ROBOT_DECLARE_ROUTED_EVENTS: the six events, made once by the 3D toolkit's event factory
// with the class's meta-class as owner.

#define QOR3DAPP_ROBOT_ROUTED_EVENT_(Class, Name, Args)                                                    \
  QORSYPEvent* Class::Name() {                                                                             \
    static QORSYPEventSlot slot;                                                                           \
    return slot.Get(QORV3DWidget::GetEventFactory(), #Name, QORSYPRoutingBubble, Args::MetaObject(),       \
                    Class::MetaObject(), #Class, __LINE__);                                                \
  }
#define QOR3DAPP_ROBOT_IMPLEMENT_ROUTED_EVENTS(Class)                         \
  QOR3DAPP_ROBOT_ROUTED_EVENT_(Class, BeginRelocate, QORV3DMouseEventArgs)    \
  QOR3DAPP_ROBOT_ROUTED_EVENT_(Class, Relocate, QORV3DManipulationEventArgs)  \
  QOR3DAPP_ROBOT_ROUTED_EVENT_(Class, EndRelocate, QORV3DMouseEventArgs)      \
  QOR3DAPP_ROBOT_ROUTED_EVENT_(Class, BeginDrag, QORV3DMouseEventArgs)        \
  QOR3DAPP_ROBOT_ROUTED_EVENT_(Class, Drag, QORV3DManipulationEventArgs)      \
  QOR3DAPP_ROBOT_ROUTED_EVENT_(Class, EndDrag, QORV3DMouseEventArgs)

// Rows of a robot's builder, inside QOR_SYP_EVENTS_BEGIN / END.
#define QOR3DAPP_ROBOT_ROUTED_EVENT_ROWS(Class) \
  QOR_SYP_EVENT(Class, BeginRelocate)           \
  QOR_SYP_EVENT(Class, Relocate)                \
  QOR_SYP_EVENT(Class, EndRelocate)             \
  QOR_SYP_EVENT(Class, BeginDrag)               \
  QOR_SYP_EVENT(Class, Drag)                    \
  QOR_SYP_EVENT(Class, EndDrag)

// Property rows on the base's members, one per property, for a robot's builder to pick from:
// the double ones inside QOR_SYP_PROPERTIES_BEGIN / END, the int ones inside
// QOR_SYP_INT_PROPERTIES_BEGIN / END ("int" shown as "bool" for the flags).
#define QOR3DAPP_ROBOT_ROW_FeedbackValue(Class) QOR_SYP_PROPERTY(Class, FeedbackValue, double)
#define QOR3DAPP_ROBOT_ROW_TranslationIncrement(Class) QOR_SYP_PROPERTY(Class, TranslationIncrement, double)
#define QOR3DAPP_ROBOT_ROW_RotationIncrement(Class) QOR_SYP_PROPERTY(Class, RotationIncrement, double)
#define QOR3DAPP_ROBOT_ROW_MouseWarp(Class) QOR_SYP_PROPERTY(Class, MouseWarp, double)
#define QOR3DAPP_ROBOT_ROW_StepMode(Class) \
  QOR_SYP_ROW("StepMode", "int", "bool", 1, (&QORSYPGetInt<Class, &Class::GetStepMode>), (&QOR3DAppRobotSetStepMode<Class>))
#define QOR3DAPP_ROBOT_ROW_ShowSpinnerFeedback(Class) QOR_SYP_PROPERTY_BOOL(Class, ShowSpinnerFeedback)
#define QOR3DAPP_ROBOT_ROW_RemoteManipulationMode(Class)                                                   \
  QOR_SYP_ROW("RemoteManipulationMode", "int", "", 1, (&QORSYPGetInt<Class, &Class::GetRemoteManipulationMode>), \
              (&QOR3DAppRobotSetRemoteManipulationMode<Class>))
#define QOR3DAPP_ROBOT_ROW_ScaleMode(Class) \
  QOR_SYP_ROW("ScaleMode", "int", "bool", 1, (&QORSYPGetInt<Class, &Class::GetScaleMode>), (&QOR3DAppRobotSetScaleMode<Class>))
#define QOR3DAPP_ROBOT_ROW_RotateMode(Class) QOR_SYP_PROPERTY_BOOL(Class, RotateMode)
#define QOR3DAPP_ROBOT_ROW_DynamicAxis(Class) QOR_SYP_PROPERTY_INT(Class, DynamicAxis)
#define QOR3DAPP_ROBOT_ROW_PreviousDynamicAxis(Class) QOR_SYP_PROPERTY_INT(Class, PreviousDynamicAxis)
#define QOR3DAPP_ROBOT_ROW_BoundingSphereRadiusInMM(Class) QOR_SYP_PROPERTY_INT(Class, BoundingSphereRadiusInMM)

// The setters whose members take a byte by reference or a second argument.
template <class Class>
void QOR3DAppRobotSetStepMode(QORBaseUnknown* object, int value) {
  if (Class* c = QORSYPCastTarget<Class>(object, __FILE__, __LINE__)) c->SetStepMode(static_cast<unsigned char>(value));
}
template <class Class>
void QOR3DAppRobotSetScaleMode(QORBaseUnknown* object, int value) {
  if (Class* c = QORSYPCastTarget<Class>(object, __FILE__, __LINE__)) c->SetScaleMode(static_cast<unsigned char>(value));
}
template <class Class>
void QOR3DAppRobotSetRemoteManipulationMode(QORBaseUnknown* object, int value) {
  if (Class* c = QORSYPCastTarget<Class>(object, __FILE__, __LINE__)) c->SetRemoteManipulationMode(value, false);
}

// QOR3DAppTorqueHandleManipulatorNotif: the base of the torque handle's notifications, telling which part of the handle sent the event.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORNotification.h"
#include "QORObjectMacros.h"

// SendingManipulator: 0 the reversal (never set), 1 the translation arrow or a second-point step
// classified as a translation, 2 the rotation arrow (modes 1 and 2) or a second-point rotation in
// mode 1, 3 a rotation in mode 3, 4 the second point (begin, end, unclassified steps).
class ExportedByQOR3DAppImmersiveDialog QOR3DAppTorqueHandleManipulatorNotif : public QORNotification {
  QOR_DECLARE_CLASS(QOR3DAppTorqueHandleManipulatorNotif)

 public:
  enum SendingManipulator : int {};

  QOR3DAppTorqueHandleManipulatorNotif();
  QOR3DAppTorqueHandleManipulatorNotif(const QOR3DAppTorqueHandleManipulatorNotif& other);
  QOR3DAppTorqueHandleManipulatorNotif& operator=(const QOR3DAppTorqueHandleManipulatorNotif& other);

  const SendingManipulator& GetSendingManipulator() const { return _sendingManipulator; }
  void SetSendingManipulator(const SendingManipulator& value) {
    if (value != _sendingManipulator) _sendingManipulator = value;
  }

 protected:
  ~QOR3DAppTorqueHandleManipulatorNotif() override;

 private:
  SendingManipulator _sendingManipulator = SendingManipulator(0);
};

// The four kinds derive from it and add nothing but their class.
#define QOR3DAPP_DECLARE_TORQUE_HANDLE_NOTIF(Class)                                      \
  class ExportedByQOR3DAppImmersiveDialog Class : public QOR3DAppTorqueHandleManipulatorNotif { \
    QOR_DECLARE_CLASS(Class)                                                             \
                                                                                         \
   public:                                                                               \
    Class();                                                                             \
    Class(const Class& other);                                                           \
    Class& operator=(const Class& other);                                                \
    Class& operator=(Class&& other);                                                     \
                                                                                         \
   protected:                                                                            \
    ~Class() override;                                                                   \
  };

#define QOR3DAPP_IMPLEMENT_TORQUE_HANDLE_NOTIF(Class)                                                \
  QOR3DAPP_IMPLEMENT_CLASS(Class, QOR3DAppTorqueHandleManipulatorNotif)                              \
  Class::Class() = default;                                                                          \
  Class::Class(const Class& other) : QOR3DAppTorqueHandleManipulatorNotif(other) {}                  \
  Class& Class::operator=(const Class& other) {                                                      \
    QOR3DAppTorqueHandleManipulatorNotif::operator=(other);                                          \
    return *this;                                                                                    \
  }                                                                                                  \
  Class& Class::operator=(Class&& other) {                                                           \
    QOR3DAppTorqueHandleManipulatorNotif::operator=(other);                                          \
    return *this;                                                                                    \
  }                                                                                                  \
  Class::~Class() = default;

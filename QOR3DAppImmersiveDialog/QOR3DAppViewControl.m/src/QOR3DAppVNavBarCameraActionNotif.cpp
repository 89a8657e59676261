// The identity, payload and copies of QOR3DAppVNavBarCameraActionNotif.
#include "QOR3DAppVNavBarCameraActionNotif.h"

#include "QOR3DAppImmersiveDialogModule.h"

// Carries an action code to listeners, with an optional name, target, index and drop location. The
// four constructors differ only in how much of that payload they take; a field that a constructor
// is not given gets whatever the class declaration provides for it. The base always starts without
// a source object here, except in a copy.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppVNavBarCameraActionNotif, QORNotification)

QOR3DAppVNavBarCameraActionNotif::QOR3DAppVNavBarCameraActionNotif(int action)
    : QORNotification(nullptr), _action(action) {}

QOR3DAppVNavBarCameraActionNotif::QOR3DAppVNavBarCameraActionNotif(int action, const QORUnicodeString& name)
    : QORNotification(nullptr), _action(action), _name(name) {}

QOR3DAppVNavBarCameraActionNotif::QOR3DAppVNavBarCameraActionNotif(int action, const QORUnicodeString& name,
                                                                   int index)
    : QORNotification(nullptr), _action(action), _name(name), _index(index) {}

QOR3DAppVNavBarCameraActionNotif::QOR3DAppVNavBarCameraActionNotif(int action, const QORUnicodeString& name,
                                                                   const QORUnicodeString& target,
                                                                   const QORVidDnD::DropLocation& location)
    : QORNotification(nullptr), _action(action), _name(name), _target(target), _location(location) {}

// The base part is copied first, then each payload field by name, so a field added to the class
// must be added here too or copies would lose it.
QOR3DAppVNavBarCameraActionNotif::QOR3DAppVNavBarCameraActionNotif(const QOR3DAppVNavBarCameraActionNotif& other)
    : QORNotification(other),
      _action(other._action),
      _name(other._name),
      _target(other._target),
      _index(other._index),
      _location(other._location) {}

QOR3DAppVNavBarCameraActionNotif::~QOR3DAppVNavBarCameraActionNotif() = default;

// The body of a notification class that carries no value beyond its kind, written once.
//
//   // QORNotifyCancel: asks a command to cancel.
//   QOR_DECLARE_PLAIN_NOTIFICATION(QORNotifyCancel)        // in the class's header
//   QOR_IMPLEMENT_PLAIN_NOTIFICATION(QORNotifyCancel, "QORCommands")   // in its source
//
// The class derives from QORNotification, has a meta-class of its own name (implementation,
// base QORNotification, no extended class), an optional parent notification, and copies that are
// new objects of their own (see QORNotification). Its notification name is its class name.
#pragma once

#include "QORNotification.h"
#include "QORObjectMacros.h"

#define QOR_DECLARE_PLAIN_NOTIFICATION(Class)                                     \
  class Class : public QORNotification {                                          \
    QOR_DECLARE_CLASS(Class)                                                      \
                                                                                  \
   public:                                                                        \
    explicit Class(QORNotification* parent = nullptr) : QORNotification(parent) {} \
    Class(const Class& other) = default;                                          \
    Class& operator=(const Class& other) = default;                               \
                                                                                  \
   protected:                                                                     \
    ~Class() override = default;                                                  \
  };

#define QOR_IMPLEMENT_PLAIN_NOTIFICATION(Class, Module) QOR_IMPLEMENT_CLASS(Class, QORNotification, Module)

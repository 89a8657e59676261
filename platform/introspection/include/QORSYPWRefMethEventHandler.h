// QORSYPWRefMethEventHandler: a routed-event handler that calls a member function of an object
// it refers to weakly, so that it outlives its target harmlessly.
#pragma once

#include "QORCheck.h"
#include "QORSYPEventHandler.h"
#include "QORWeakRef.h"

#include <new>
#include <typeinfo>

// Target is the class whose member is called, Args the class of arguments the member takes.
// The member is called with (sender, arguments) while the target lives; once it is destroyed,
// events routed to the handler do nothing and report nothing.
//
// Virtual operations after those of QORBaseUnknown, in slot order: HandleEvent,
// GetArgsMetaObject, IsTargetNull, HandleTypedEvent, GetTargetObject.
template <class Target, class Args>
class QORSYPWRefMethEventHandler : public QORSYPEventHandler {
 public:
  typedef void (Target::*MemberFunc)(QORBaseUnknown* sender, Args* args);

  // A handler on target; the weak reference is set as CreateHandler sets it.
  QORSYPWRefMethEventHandler(Target* target, MemberFunc member) : _pMemberFunc(member) {
    SetTarget(target, __FILE__, __LINE__);
  }

  // The handler factory of one handler name, as meta-class builders bind it; file and line are
  // the caller's, for the reports. Null object: the pointer check "i_pObj" and null. An object
  // that is not a Target: the pointer check "pObj" and null. Otherwise a new handler (one
  // reference, the caller's) holding the member and a weak reference to the object; an object
  // that is not its own implementation (an extension) cannot be referenced weakly: the truth
  // check reports it and the handler keeps an empty reference.
  static QORSYPEventHandler* CreateHandler(QORBaseUnknown* i_pObj, MemberFunc member, const char* file, int line) {
    if (!i_pObj) {
      Check_Pointer_Failed__("i_pObj", "", file, line);
      return nullptr;
    }
    Target* pObj = QORSysDynamicCast<Target>(i_pObj);
    if (!pObj) {
      Check_Pointer_Failed__("pObj", "", file, line);
      return nullptr;
    }
    QORSYPWRefMethEventHandler* handler = new (std::nothrow) QORSYPWRefMethEventHandler(member);
    if (!handler) return nullptr;
    handler->SetTarget(pObj, file, line);
    return handler;
  }

  // Arguments of another class than Args: the pointer check "pArgs", nothing called.
  void HandleEvent(QORBaseUnknown* sender, QORSYPEventArgs* args) override {
    Args* pArgs = _argsCast.Of(static_cast<QORBaseUnknown*>(args));
    if (!pArgs) {
      Check_Pointer_Failed__("pArgs", "", __FILE__, __LINE__);
      return;
    }
    HandleTypedEvent(sender, pArgs);
  }

  QORMetaObject* GetArgsMetaObject() override { return Args::MetaObject(); }

  bool IsTargetNull() override { return _target.IsNull(); }

  virtual void HandleTypedEvent(QORBaseUnknown* sender, Args* args) {
    if (!_pMemberFunc) {
      Check_TRUE_Failed__("_pMemberFunc != NULL", "", __FILE__, __LINE__);
      return;
    }
    Target* target = GetTargetObject();
    if (!target) return;
    (target->*_pMemberFunc)(sender, args);
    target->Release();
  }

  // The target with one reference added; null when it is gone (or was never referenced), and
  // null after the pointer check "pObj" when the reference yields an object of another class.
  virtual Target* GetTargetObject() {
    QORBaseUnknown* object = _target.Get();
    if (!object) return nullptr;
    Target* pObj = _targetCast.Of(object);
    if (!pObj) {
      Check_Pointer_Failed__("pObj", "", __FILE__, __LINE__);
      object->Release();
      return nullptr;
    }
    return pObj;
  }

  MemberFunc GetMemberFunc() const { return _pMemberFunc; }

 protected:
  ~QORSYPWRefMethEventHandler() override { _target.Reset(); }

 private:
  // A down-cast to T remembered with the object it was made of and that object's class: a drag
  // routes the same arguments to the same target at every step, and the same object of the same
  // dynamic class casts the same, so the type names are not compared across libraries again.
  template <class T>
  class LastCast {
   public:
    T* Of(QORBaseUnknown* object) {
      if (!object) return nullptr;
      const std::type_info* type = &typeid(*object);
      if (object != _object || type != _type) {
        _cast = QORSysDynamicCast<T>(object);
        _object = object;
        _type = type;
      }
      return _cast;
    }

   private:
    const QORBaseUnknown* _object = nullptr;
    const std::type_info* _type = nullptr;
    T* _cast = nullptr;
  };

  explicit QORSYPWRefMethEventHandler(MemberFunc member) : _pMemberFunc(member) {}

  void SetTarget(Target* target, const char* file, int line) {
    QORBaseUnknown* i_pObj = target;
    if (!i_pObj) return;
    if (i_pObj->GetImpl() == i_pObj) {
      _target.Set(i_pObj);
    } else {
      Check_TRUE_Failed__("i_pObj->GetImpl() == i_pObj",
                          "i_pObj may be an extension; referencing an extension with a weak-ref is not possible.",
                          file, line);
    }
  }

  MemberFunc _pMemberFunc;
  QORBaseUnknown_WR _target;
  LastCast<Args> _argsCast;
  LastCast<Target> _targetCast;
};

// The begin-storyboard action: running a storyboard's animations on the application clock.
#include "QORSYPBeginStoryboard.h"

#include "QORApplication.h"
#include "QORBoxingOf.h"
#include "QORISYPIntrospectable.h"

#include <algorithm>

// Plays a storyboard by setting values at given times rather than by interpolating: Start
// registers one timeout for each animation plus a closing one, and OnTimeOut writes the
// animation's GetTo value to the storyboard's target property. _pending ties each timeout id to
// its animation, and Stop cancels whatever is still in it. The target is looked up when a timeout
// fires, not at Start.
QOR_IMPLEMENT_CLASS(QORSYPBeginStoryboard, QORCommand, "QORWidgets2D")

QORSYPBeginStoryboard::QORSYPBeginStoryboard() : QORCommand(nullptr, QORString("QORSYPBeginStoryboard")) {}

QORSYPBeginStoryboard::~QORSYPBeginStoryboard() { Stop(); }

HRESULT QORSYPBeginStoryboard::Start() {
  // An earlier run is cancelled even when this call then fails with E_FAIL, so two runs never
  // overlap.
  Stop();
  if (!_storyboard || !QORApplication::MainApplication()) return E_FAIL;
  int end = _storyboard->GetDuration().GetMilliseconds();
  for (int i = 0; i < _storyboard->GetAnimationCount(); ++i) {
    QORSYPIntAnimation* animation = _storyboard->GetAnimation(i);
    const int at = animation->GetBeginTime().GetMilliseconds();
    // An animation that begins after the nominal duration pushes the end back: a duration of 200
    // ms with a begin time of 300 ms ends at 300.
    end = std::max(end, at);
    const int id = QORApplication::AddTimeOut(at, this, nullptr, &QORSYPBeginStoryboard::OnTimeOut);
    if (id != 0) _pending.push_back({id, QORSmartPtr<QORSYPIntAnimation>(animation)});
  }
  // The end comes after the animations due at the same time.
  const int id = QORApplication::AddTimeOut(end, this, nullptr, &QORSYPBeginStoryboard::OnTimeOut);
  if (id != 0) _pending.push_back({id, QORSmartPtr<QORSYPIntAnimation>()});
  return S_OK;
}

void QORSYPBeginStoryboard::Stop() {
  for (const Pending& p : _pending) QORApplication::RemoveTimeOut(0, p.id);
  _pending.clear();
}

void QORSYPBeginStoryboard::OnTimeOut(QORCommand* subscriber, int id, void*) {
  QORSYPBeginStoryboard* self = QORSysDynamicCast<QORSYPBeginStoryboard>(subscriber);
  if (!self) return;
  QORSmartPtr<QORSYPBeginStoryboard> hold(self);
  auto it = std::find_if(self->_pending.begin(), self->_pending.end(), [id](const Pending& p) { return p.id == id; });
  if (it == self->_pending.end()) return;
  QORSmartPtr<QORSYPIntAnimation> animation = it->animation;
  // The entry leaves the list before the property is set, since a setter may call Start or Stop
  // and change _pending.
  self->_pending.erase(it);
  QORBaseUnknown* target = self->_storyboard ? self->_storyboard->GetTarget() : nullptr;
  if (!animation || !target) return;
  QORSmartPtr<QORBaseUnknown> held(target);
  QORISYPIntrospectable_var introspectable(target);
  if (!introspectable) return;
  QORBaseUnknown_var value = QORBaseUnknown_var::Adopt(QORBoxingOfint::Box(animation->GetTo()));
  introspectable->SetProperty(self->_storyboard->GetTargetProperty(), value.Get());
}

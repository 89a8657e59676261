// Property bindings: one listener per binding on its source, a weak target, and the table that finds them again.
#include "QORSYP.h"

#include "QORBoxingOf.h"
#include "QORSYPIntrospectableAdapter.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {
struct QORSYPBinding {
  QORBaseUnknown_WR source;
  QORBaseUnknown_WR target;
  std::string sourceProperty;
  std::string targetProperty;
  // The same names as the introspection interface takes them, made once: a transfer runs at
  // every announcement of the source's property.
  QORUnicodeString sourceName;
  QORUnicodeString targetName;
  QORSYPPropertyListenerCookie cookie = 0;
  bool writing = false;  // set while this binding writes its target
  // The box of the last value carried, lent to the next read of the source (QORBoxing::Reuse):
  // made over in place when nobody else kept it, so that carrying a value allocates nothing.
  QORBaseUnknown_var lastBox;
};

// The source's listener owns the binding, so a binding lives exactly as long as it listens; the
// table only finds live bindings again (for replacement and Disconnect).
struct QORSYPBindingTable {
  std::mutex mutex;
  std::vector<std::weak_ptr<QORSYPBinding>> bindings;
};
QORSYPBindingTable& Table() {
  static QORSYPBindingTable* table = new QORSYPBindingTable();
  return *table;
}

bool Alive(QORBaseUnknown* object) { return object && object->GetImpl()->GetRefCount() > 0; }

// Takes the binding out of the table when it is there; forgets the bindings that died.
std::shared_ptr<QORSYPBinding> TakeOut(QORBaseUnknown* source, const std::string& sourceProperty, QORBaseUnknown* target,
                                       const std::string& targetProperty) {
  QORSYPBindingTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  std::shared_ptr<QORSYPBinding> found;
  auto& all = table.bindings;
  all.erase(std::remove_if(all.begin(), all.end(),
                           [&](const std::weak_ptr<QORSYPBinding>& w) {
                             std::shared_ptr<QORSYPBinding> b = w.lock();
                             if (!b || b->source.IsNull()) return true;
                             if (!found && b->source.Peek() == source && b->target.Peek() == target &&
                                 b->sourceProperty == sourceProperty && b->targetProperty == targetProperty) {
                               found = b;
                               return true;
                             }
                             return false;
                           }),
            all.end());
  return found;
}

void StopListening(QORBaseUnknown* source, const QORSYPBinding& binding) {
  if (QORSYPIntrospectableAdapter* adapter = QORSYPIntrospectableAdapter::GetAdapter(source))
    adapter->RemovePropertyListener(binding.cookie);
}

// Writes the source's value into the target. S_FALSE when the binding is already writing (the
// change came back to it along another binding).
HRESULT Transfer(QORSYPBinding& binding, QORISYPIntrospectable* source) {
  if (binding.writing) return S_FALSE;
  QORBaseUnknown* targetObject = binding.target.Get();
  if (!targetObject) return E_FAIL;
  QORISYPIntrospectable_var target(targetObject);
  targetObject->Release();
  if (!target) return E_FAIL;
  QORBaseUnknown* read = nullptr;
  HRESULT hr = S_OK;
  {
    QORBoxing::Reuse lend(binding.lastBox.Get());
    hr = source->GetProperty(binding.sourceName, read);
  }
  const QORBaseUnknown_var value = QORBaseUnknown_var::Adopt(read);
  if (FAILED(hr)) return hr;
  // Only a box is kept: an object read from the source is the source's to keep alive, not ours.
  if (value && value.Get() != binding.lastBox.Get() && QORBoxing::IsBox(value.Get())) binding.lastBox = value;
  // Cleared however the setter leaves, a throw included.
  struct Writing {
    bool& flag;
    explicit Writing(bool& f) : flag(f) { flag = true; }
    ~Writing() { flag = false; }
  } writing(binding.writing);
  return target->SetProperty(binding.targetName, value.Get());
}
}  // namespace

HRESULT QORSYP::Connect(QORBaseUnknown* source, const QORUnicodeString& sourceProperty, QORBaseUnknown* target,
                        const QORUnicodeString& targetProperty, int mode) {
  if (!source || !target || sourceProperty.IsEmpty() || targetProperty.IsEmpty()) return E_INVALIDARG;
  if (!Alive(source) || !Alive(target)) return E_FAIL;
  QORBaseUnknown* sourceImpl = source->GetImpl();
  QORBaseUnknown* targetImpl = target->GetImpl();
  QORSYPIntrospectableAdapter* adapter = QORSYPIntrospectableAdapter::GetAdapter(sourceImpl);
  if (!adapter || !adapter->ContainsProperty(sourceProperty)) return E_FAIL;
  QORISYPIntrospectable_var targetItf(targetImpl);
  if (!targetItf || !targetItf->ContainsProperty(targetProperty)) return E_FAIL;

  if (std::shared_ptr<QORSYPBinding> old = TakeOut(sourceImpl, sourceProperty.str(), targetImpl, targetProperty.str()))
    StopListening(sourceImpl, *old);

  auto binding = std::make_shared<QORSYPBinding>();
  binding->source.Set(sourceImpl);
  binding->target.Set(targetImpl);
  binding->sourceProperty = sourceProperty.str();
  binding->targetProperty = targetProperty.str();
  binding->sourceName = sourceProperty;
  binding->targetName = targetProperty;
  binding->cookie = adapter->AddPropertyListener(
      sourceProperty, [binding](QORISYPIntrospectable* announcer, const QORUnicodeString&, int) {
        if (binding->target.IsNull()) {
          // The target is gone: leave the source (the announcement keeps this listener alive
          // until it returns).
          if (auto* a = QORSysDynamicCast<QORSYPIntrospectableAdapter>(static_cast<QORBaseUnknown*>(announcer)))
            a->RemovePropertyListener(binding->cookie);
          return;
        }
        Transfer(*binding, announcer);
      });
  if (!binding->cookie) return E_FAIL;
  {
    QORSYPBindingTable& table = Table();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.bindings.push_back(binding);
  }
  if (mode != 0 && FAILED(Transfer(*binding, adapter))) return S_FALSE;
  return S_OK;
}

HRESULT QORSYP::Disconnect(QORBaseUnknown* source, const QORUnicodeString& sourceProperty, QORBaseUnknown* target,
                           const QORUnicodeString& targetProperty) {
  if (!source || !target || sourceProperty.IsEmpty() || targetProperty.IsEmpty()) return E_INVALIDARG;
  QORBaseUnknown* sourceImpl = source->GetImpl();
  std::shared_ptr<QORSYPBinding> binding =
      TakeOut(sourceImpl, sourceProperty.str(), target->GetImpl(), targetProperty.str());
  if (!binding) return S_FALSE;
  if (Alive(sourceImpl)) StopListening(sourceImpl, *binding);
  return S_OK;
}

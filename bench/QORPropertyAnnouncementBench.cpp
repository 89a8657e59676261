// Property announcements on the hot path: one reaching a single listener from the adapter, one
// made by a setter that first finds its object's adapter, and a property set by name through
// the introspection interface whose setter announces it. Each reports its allocations.
#include "QORBenchAllocations.h"
#include "QORBoxingOf.h"
#include "QORFillDictionary.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"

#include <benchmark/benchmark.h>

class QORBenchIntroObject : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORBenchIntroObject)
 public:
  void SetValue(int value) {
    _value = value;
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, _name);
  }
  // A name too long to live inside a string object, as many flag properties are.
  void SetShowManipulatedSenderOnlyFlag(int value) {
    _value = value;
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ShowManipulatedSenderOnlyFlag");
  }

 private:
  int _value = 0;
  const QORUnicodeString _name{"Value"};
};
QOR_IMPLEMENT_CLASS(QORBenchIntroObject, QORBaseUnknown, "QORBench")

// A widget seen by name as styles see it: its own properties of each list over those of an
// introspection base class, and an adapter that the platform gives it on its first query.
class QORBenchIntroBase : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORBenchIntroBase)
 public:
  int GetWidth() const { return _width; }
  void SetWidth(const int& value) { QOR_SYP_CHANGE_PROPERTY(this, _width, value, "Width"); }
  int GetHeight() const { return _height; }
  void SetHeight(const int& value) { QOR_SYP_CHANGE_PROPERTY(this, _height, value, "Height"); }

 private:
  int _width = 0, _height = 0;
};
QOR_IMPLEMENT_CLASS(QORBenchIntroBase, QORBaseUnknown, "QORBench")

class QORBenchIntroWidget : public QORBenchIntroBase {
  QOR_DECLARE_CLASS(QORBenchIntroWidget)
 public:
  double GetSpeed() const { return _speed; }
  void SetSpeed(const double& value) { QOR_SYP_CHANGE_PROPERTY(this, _speed, value, "Speed"); }
  int GetVisibleFlag() const { return _visible; }
  void SetVisibleFlag(const int& value) { QOR_SYP_CHANGE_PROPERTY(this, _visible, value, "VisibleFlag"); }
  int GetValue() const { return _value; }
  void SetValue(const int& value) { QOR_SYP_CHANGE_PROPERTY(this, _value, value, "Value"); }
  QORUnicodeString GetLabel() const { return _label; }
  void SetLabel(const QORUnicodeString& value) { QOR_SYP_CHANGE_PROPERTY(this, _label, value, "Label"); }

 private:
  double _speed = 0;
  int _visible = 0, _value = 0;
  QORUnicodeString _label;
};
QOR_IMPLEMENT_CLASS(QORBenchIntroWidget, QORBenchIntroBase, "QORBench")

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORBenchIntroBase)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT(QORBenchIntroBase, Width)
  QOR_SYP_PROPERTY_INT(QORBenchIntroBase, Height)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORBenchIntroBase), nullptr)

QOR_SYP_META_CLASS_BUILDER_BEGIN(QORBenchIntroWidget)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY(QORBenchIntroWidget, Speed, double)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QORBenchIntroWidget, VisibleFlag)
  QOR_SYP_PROPERTY_INT(QORBenchIntroWidget, Value)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_STRING_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_STRING(QORBenchIntroWidget, Label)
QOR_SYP_STRING_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QORBenchIntroWidget), "QORBenchIntroBase")

namespace {

void RegisterBuildersOnce() {
  static const bool done = [] {
    QORFillDictionary::Register("QORBenchIntroBaseSYPMetaClassBuilder", &fctCreateQORBenchIntroBaseSYPMetaClassBuilder);
    QORFillDictionary::Register("QORBenchIntroWidgetSYPMetaClassBuilder",
                                &fctCreateQORBenchIntroWidgetSYPMetaClassBuilder);
    return true;
  }();
  (void)done;
}

// An object given an adapter of its own, with one listener of property and one of another
// property that the announcements pass over; step(object, adapter) announces property once.
// The first step, before counting, is the one that finds what is remembered afterwards.
template <class Step>
void AnnounceToOneListener(benchmark::State& state, const char* property, Step step) {
  QORBenchIntroObject* object = new QORBenchIntroObject();
  QORSYPIntrospectableAdapter* adapter = QORSYPIntrospectableAdapter::Attach(object, nullptr);
  long calls = 0;
  adapter->AddPropertyListener(property, [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++calls; });
  adapter->AddPropertyListener("Other", [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { --calls; });
  step(object, adapter);
  calls = 0;
  QORBenchAllocations allocations;
  for (auto _ : state) step(object, adapter);
  allocations.Report(state);
  if (calls != state.iterations()) state.SkipWithError("the listener was not reached once per announcement");
  object->Release();
}

void BM_DispatchModifyPropertyOneListener(benchmark::State& state) {
  const QORUnicodeString name("Value");
  AnnounceToOneListener(state, "Value", [&](QORBenchIntroObject*, QORSYPIntrospectableAdapter* adapter) {
    adapter->DispatchModifyProperty(name, 1);
  });
}
BENCHMARK(BM_DispatchModifyPropertyOneListener);

void BM_SetterAnnouncementOneListener(benchmark::State& state) {
  int v = 0;
  AnnounceToOneListener(state, "Value",
                        [&](QORBenchIntroObject* object, QORSYPIntrospectableAdapter*) { object->SetValue(++v); });
}
BENCHMARK(BM_SetterAnnouncementOneListener);

// The setter names its property with a literal longer than a string keeps in place.
void BM_SetterAnnouncementLongNameOneListener(benchmark::State& state) {
  int v = 0;
  AnnounceToOneListener(state, "ShowManipulatedSenderOnlyFlag", [&](QORBenchIntroObject* object, QORSYPIntrospectableAdapter*) {
    object->SetShowManipulatedSenderOnlyFlag(++v);
  });
}
BENCHMARK(BM_SetterAnnouncementLongNameOneListener);

// A style or a binding writing one property of a widget by name, with a value boxed once; the
// setter stores it and announces it to one listener. Two boxes alternate so that every set is
// a change.
void BM_SetPropertyByNameOneListener(benchmark::State& state) {
  RegisterBuildersOnce();
  QORBaseUnknown* widget = new QORBenchIntroWidget();
  void* out = nullptr;
  if (widget->QueryInterface(QORISYPIntrospectable::GetIID(), &out) != S_OK || !out) {
    state.SkipWithError("the widget serves no introspection interface");
    widget->Release();
    return;
  }
  QORISYPIntrospectable* introspectable = static_cast<QORISYPIntrospectable*>(out);
  long calls = 0;
  introspectable->AddPropertyListener("Value", [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++calls; });
  introspectable->AddPropertyListener("Width", [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { --calls; });
  QORBaseUnknown* boxes[2] = {QORBoxingOfint::Box(1), QORBoxingOfint::Box(2)};
  const QORUnicodeString name("Value");
  // The first set finds the meta-class, the property and the adapter, which are remembered.
  long failures = introspectable->SetProperty(name, boxes[0]) != S_OK;
  calls = 0;
  size_t i = 0;
  QORBenchAllocations allocations;
  for (auto _ : state) failures += introspectable->SetProperty(name, boxes[++i & 1]) != S_OK;
  allocations.Report(state);
  if (failures) state.SkipWithError("a set by name failed");
  else if (calls != state.iterations()) state.SkipWithError("the listener was not reached once per set");
  for (QORBaseUnknown* box : boxes) box->Release();
  introspectable->Release();
  widget->Release();
}
BENCHMARK(BM_SetPropertyByNameOneListener);

}  // namespace

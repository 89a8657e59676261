// Property announcements on the hot path: one reaching a single listener from the adapter, and
// one made by a setter that first finds its object's adapter.
#include "QORSYPIntrospectableAdapter.h"

#include <benchmark/benchmark.h>

class QORBenchIntroObject : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORBenchIntroObject)
 public:
  void SetValue(int value) {
    _value = value;
    QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, _name);
  }

 private:
  int _value = 0;
  const QORUnicodeString _name{"Value"};
};
QOR_IMPLEMENT_CLASS(QORBenchIntroObject, QORBaseUnknown, "QORBench")

static void BM_DispatchModifyPropertyOneListener(benchmark::State& state) {
  QORBenchIntroObject* object = new QORBenchIntroObject();
  QORSYPIntrospectableAdapter* adapter = QORSYPIntrospectableAdapter::Attach(object, nullptr);
  long calls = 0;
  adapter->AddPropertyListener("Value", [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++calls; });
  // A listener of another property, which the announcement must pass over.
  adapter->AddPropertyListener("Other", [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { --calls; });
  const QORUnicodeString name("Value");
  for (auto _ : state) adapter->DispatchModifyProperty(name, 1);
  if (calls != state.iterations()) state.SkipWithError("the listener was not reached once per announcement");
  object->Release();
}
BENCHMARK(BM_DispatchModifyPropertyOneListener);

static void BM_SetterAnnouncementOneListener(benchmark::State& state) {
  QORBenchIntroObject* object = new QORBenchIntroObject();
  QORSYPIntrospectableAdapter* adapter = QORSYPIntrospectableAdapter::Attach(object, nullptr);
  long calls = 0;
  adapter->AddPropertyListener("Value", [&](QORISYPIntrospectable*, const QORUnicodeString&, int) { ++calls; });
  int v = 0;
  for (auto _ : state) object->SetValue(++v);
  if (calls != state.iterations()) state.SkipWithError("the listener was not reached once per announcement");
  object->Release();
}
BENCHMARK(BM_SetterAnnouncementOneListener);

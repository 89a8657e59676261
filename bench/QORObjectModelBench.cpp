// Object-model hot paths: creation by name through the class dictionary, and an interface
// query answered by an already bound tie.
#include "QORFillDictionary.h"
#include "QORObjectMacros.h"
#include "QORVar.h"

#include <benchmark/benchmark.h>

class QORIBenchItf : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORIBenchItf)
 public:
  virtual int Value() = 0;
};
QOR_DECLARE_VAR(QORIBenchItf)
QOR_IMPLEMENT_INTERFACE(QORIBenchItf, "{6D0B2C4A-1E3F-4A5B-8C7D-9E0F1A2B3C4D}", "QORBench")

template <class Impl>
class TIEQORIBenchItf : public QORTie<QORIBenchItf, Impl> {
 public:
  using QORTie<QORIBenchItf, Impl>::QORTie;
  int Value() override { return this->_impl->Value(); }
};

class QORBenchObject : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORBenchObject)
 public:
  int Value() { return 42; }
};
QOR_IMPLEMENT_CLASS(QORBenchObject, QORBaseUnknown, "QORBench")

static QORBaseUnknown* fctCreateQORBenchObject() { return new QORBenchObject(); }
static QORBaseUnknown* CreateTIEQORIBenchItfQORBenchObject(QORBaseUnknown* o, QORBaseUnknown* e) {
  return QORCreateTIE<TIEQORIBenchItf<QORBenchObject>, QORIBenchItf, QORBenchObject>(o, e);
}

static void RegisterOnce() {
  static bool done = [] {
    // Rows of other classes in front, so the lookup is not trivially the first row.
    for (int i = 0; i < 60; ++i)
      QORFillDictionary::Register(("QORBenchFiller" + std::to_string(i)).c_str(), &fctCreateQORBenchObject);
    QORFillDictionary::Register("QORBenchObject", &fctCreateQORBenchObject);
    QORFillDictionary::Register(QORBenchObject::MetaObject(), QORIBenchItf::MetaObject(),
                                &CreateTIEQORIBenchItfQORBenchObject, nullptr, 1);
    return true;
  }();
  (void)done;
}

static void BM_CreateByName(benchmark::State& state) {
  RegisterOnce();
  for (auto _ : state) {
    QORBaseUnknown* o = QORObjectDictionary::CreateObject("QORBenchObject");
    benchmark::DoNotOptimize(o);
    o->Release();
  }
}
BENCHMARK(BM_CreateByName);

static void BM_QueryInterfaceThroughTie(benchmark::State& state) {
  RegisterOnce();
  QORBaseUnknown_var o = QORBaseUnknown_var::Adopt(QORObjectDictionary::CreateObject("QORBenchObject"));
  QORIBenchItf_var first(o.Get());  // binds the tie once; every query below finds it
  for (auto _ : state) {
    void* out = nullptr;
    o->QueryInterface(QORIBenchItf::GetIID(), &out);
    benchmark::DoNotOptimize(out);
    static_cast<QORBaseUnknown*>(out)->Release();
  }
}
BENCHMARK(BM_QueryInterfaceThroughTie);

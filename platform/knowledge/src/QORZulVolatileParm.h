// QORZulVolatileParm: the platform's volatile knowledge parameter, made by the volatile factory.
#pragma once

#include "QORIZulParm.h"

// Seen through the meta-class of QORIZulParm: callers only ever know the interface class.
class QORZulVolatileParm : public QORIZulParm {
 public:
  QORZulVolatileParm(const QORString& name, const char* typeName, QORIZulMagnitude* magnitude, double stored);

  QORMetaObject* GetMetaObject() const override { return QORIZulParm::MetaObject(); }
  const QORString& GetName() const override { return _name; }
  const QORString& GetTypeName() const override { return _type; }
  QORIZulMagnitude* GetMagnitude() const override { return _magnitude; }
  double GetStoredValue() const override { return _stored; }
  HRESULT SetStoredValue(double stored) override;
  HRESULT Valuate(double value) override { return SetStoredValue(value); }
  HRESULT GetIntegerValue(int& value) const override;
  bool HasValue() const override { return _hasValue; }
  QORZulValue* GetValueInstance() const override;
  QORIZulManipulator* GetManipulator(bool create) override;

 private:
  ~QORZulVolatileParm() override;
  QORString _name, _type;
  QORIZulMagnitude* _magnitude;
  double _stored;
  bool _hasValue = true;
  QORSmartPtr<QORIZulManipulator> _manipulator;
};

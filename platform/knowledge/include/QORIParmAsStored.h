// QORIParmAsStored: the stored-value side of a knowledge parameter, through which callers valuate it in its storage unit.
#pragma once

#include "QORBaseUnknown.h"
#include "QORFillDictionary.h"
#include "QORIZulMagnitude.h"
#include "QORObjectMacros.h"
#include "QORVar.h"

class QORIParmAsStored : public QORBaseUnknown {
  QOR_DECLARE_INTERFACE(QORIParmAsStored)

 public:
  // Borrowed; null for a type without magnitude.
  virtual QORIZulMagnitude* GetMagnitude() = 0;
  virtual HRESULT SetStoredValue(double stored) = 0;
  virtual HRESULT GetStoredValue(double& stored) = 0;
};
QOR_DECLARE_INTERFACE_IID(QORIParmAsStored)
QOR_DECLARE_VAR(QORIParmAsStored)

template <class Impl>
class TIEQORIParmAsStored : public QORTie<QORIParmAsStored, Impl> {
 public:
  using QORTie<QORIParmAsStored, Impl>::QORTie;
  QORIZulMagnitude* GetMagnitude() override { return this->_impl->GetMagnitude(); }
  HRESULT SetStoredValue(double stored) override { return this->_impl->SetStoredValue(stored); }
  HRESULT GetStoredValue(double& stored) override {
    stored = this->_impl->GetStoredValue();
    return S_OK;
  }
};

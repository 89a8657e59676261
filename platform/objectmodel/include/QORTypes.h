// Basic result codes and identifiers shared by the whole object model.
#pragma once

#include <cstdint>
#include <cstring>

typedef long HRESULT;

#ifndef S_OK
#define S_OK ((HRESULT)0L)
#define S_FALSE ((HRESULT)1L)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_NOTIMPL ((HRESULT)0x80004001L)
#endif

#ifndef SUCCEEDED
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#endif

// Interface identifier: a 128-bit value written as {8-4-4-4-12} hexadecimal digits.
struct IID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];

  friend bool operator==(const IID& a, const IID& b) { return std::memcmp(&a, &b, sizeof(IID)) == 0; }
  friend bool operator!=(const IID& a, const IID& b) { return !(a == b); }
};

typedef const char* QORClassId;

// Name used as "no class" in meta-class descriptions.
#define QORNull "QORNull"

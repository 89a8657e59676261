// Basic result codes and identifiers shared by the whole object model.
#pragma once

#include <cstdint>
#include <cstring>

// 32 bits whatever the platform's long: error codes have their top bit set and must read as
// negative, which a 64-bit long would not give them.
typedef int32_t HRESULT;

#ifndef S_OK
#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_FAIL ((HRESULT)0x80004005U)
#define E_NOINTERFACE ((HRESULT)0x80004002U)
#define E_INVALIDARG ((HRESULT)0x80070057U)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EU)
#define E_NOTIMPL ((HRESULT)0x80004001U)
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

// The crown-menu settings facade: header lists per context, the pop-up delay, the selected header.
#include "QOR3DAppCrownMenuSettings.h"

#include "QORCommandHeader.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
constexpr const char* kRepositoryName = "QOR3DAppCrownMenuSettings";
constexpr const char* kDelayKey = "CrownMenuDelayTime";
// Names are read in rounds of growing size, so that a count the file overstates never costs
// more memory than twice the names it really holds.
constexpr int kFirstReadSize = 16;

std::string HeadersKey(const QORUnicodeString& context) { return std::string(context.ConvertToChar()) + "HeadersSetting"; }
std::string SizeKey(const QORUnicodeString& context) { return HeadersKey(context) + ".size"; }
}  // namespace

QORSysSettingRepository* QOR3DAppCrownMenuSettings::_pSettingsRepo = nullptr;
QORSysWeakRef<QORCommandHeader> QOR3DAppCrownMenuSettings::_pCrownMenuHeader;

QORSysSettingRepository* QOR3DAppCrownMenuSettings::GetRepository() {
  InitRepository();
  return _pSettingsRepo;
}

void QOR3DAppCrownMenuSettings::InitRepository() {
  // Asked of the platform every time, which keeps its open repositories by name: the one had
  // before may belong to a session that has ended since, or be missing while no user settings
  // folder is set.
  _pSettingsRepo = QORSysSettingRepository::GetRepository(kRepositoryName, 0);
}

long QOR3DAppCrownMenuSettings::GetCrownMenuHeaders(const QORUnicodeString& context,
                                                    QORListValQORUnicodeString& headers) {
  headers.RemoveAll();
  QORSysSettingRepository* repository = GetRepository();
  if (!repository) return E_FAIL;
  int size = 0;
  if (repository->ReadAttr(SizeKey(context).c_str(), &size, 1) != 1 || size < 1) return E_FAIL;

  const std::string key = HeadersKey(context);
  std::vector<QORUnicodeString> names;
  for (int asked = std::min(size, kFirstReadSize);; asked = asked > size / 2 ? size : asked * 2) {
    names.assign(static_cast<size_t>(asked), QORUnicodeString());
    // Fewer names than asked means fewer than the count: the list does not hold that many.
    if (repository->ReadAttr(key.c_str(), names.data(), asked) != asked) return E_FAIL;
    if (asked == size) break;
  }
  for (const QORUnicodeString& name : names) headers.Append(name);
  return S_OK;
}

long QOR3DAppCrownMenuSettings::SetCrownMenuHeaders(const QORUnicodeString& context,
                                                    const QORListValQORUnicodeString& headers) {
  const int size = headers.Size();
  if (size < 1) return E_FAIL;
  QORSysSettingRepository* repository = GetRepository();
  if (!repository) return E_FAIL;
  std::vector<QORUnicodeString> names;
  names.reserve(static_cast<size_t>(size));
  for (int i = 1; i <= size; ++i) names.push_back(headers[i]);
  if (repository->WriteAttr(HeadersKey(context).c_str(), names.data(), size) != 1) return E_FAIL;
  if (repository->WriteAttr(SizeKey(context).c_str(), &size, 1) != 1) return E_FAIL;
  return repository->SaveRepository();
}

long QOR3DAppCrownMenuSettings::ResetToDefault(const QORUnicodeString& context) {
  QORSysSettingRepository* repository = GetRepository();
  if (!repository) return E_FAIL;
  return repository->DelAttr(HeadersKey(context).c_str()) == 1 ? S_OK : E_FAIL;
}

long QOR3DAppCrownMenuSettings::GetDelayTimeForCrownMenu(float& delay) {
  delay = 0.0f;
  QORSysSettingRepository* repository = GetRepository();
  if (!repository) return E_FAIL;
  return repository->ReadAttr(kDelayKey, &delay, 1) == 1 ? S_OK : E_FAIL;
}

long QOR3DAppCrownMenuSettings::SetDelayTimeForCrownMenu(const float& delay) {
  QORSysSettingRepository* repository = GetRepository();
  if (!repository) return E_FAIL;
  return repository->WriteAttr(kDelayKey, &delay, 1) == 1 ? S_OK : E_FAIL;
}

QORCommandHeader* QOR3DAppCrownMenuSettings::GetSelectedCrownMenuHeader() { return _pCrownMenuHeader.Peek(); }

void QOR3DAppCrownMenuSettings::SetSelectedCrownMenuHeader(QORCommandHeader* header) { _pCrownMenuHeader.Set(header); }

// The navigation settings facade: the id table, the repository pointer and the range rule of the writers.
#include "QOR3DAppVNavSettings.h"

namespace {
// Reads and writes the navigation settings by id in a named platform repository. Each access turns
// the id into an attribute key through tables generated from one .def list, and fetches the
// repository afresh. Scalar reads answer -1 on failure and colour reads 255 per component, while
// scalar writes outside the id's range are dropped without a report. Writers do not save: the
// caller has to call Save afterwards.
constexpr const char* kRepositoryName = "QOR3DAppVNavSettings";

// The id serves the compile-time order check alone; lookups index the table by position.
struct QOR3DAppVNavSettingRow {
  int id;
  int minimum;
  int maximum;
};
// The same .def list is expanded again for _IdName, so a range and a key at one index belong to
// the same setting.
constexpr QOR3DAppVNavSettingRow kRows[] = {
#define QOR3DAPP_VNAV_SETTING(id, key, minimum, maximum) {id, minimum, maximum},
#include "QOR3DAppVNavSettingsIds.def"
#undef QOR3DAPP_VNAV_SETTING
};
constexpr unsigned int kIdCount = sizeof(kRows) / sizeof(kRows[0]);
static_assert(kIdCount == 84, "the navigation settings have 84 ids");

// Evaluated at compile time: a row with id 5 at position 4 stops the build, where kRows[4] would
// otherwise give the range of another setting.
constexpr bool RowsAreInIdOrder() {
  for (unsigned int i = 0; i < kIdCount; ++i)
    if (kRows[i].id != static_cast<int>(i)) return false;
  return true;
}
static_assert(RowsAreInIdOrder(), "each row of the id table sits at its id");

template <class T>
bool WithinRange(T value, int minimum, int maximum) {
  // Written so that a value that compares with neither bound (not a number) is out of range.
  return value >= static_cast<T>(minimum) && value <= static_cast<T>(maximum);
}
}  // namespace

QORSysSettingRepository* QOR3DAppVNavSettings::_pSettingsRepo = nullptr;

const char* const QOR3DAppVNavSettings::_IdName[] = {
#define QOR3DAPP_VNAV_SETTING(id, key, minimum, maximum) #key,
#include "QOR3DAppVNavSettingsIds.def"
#undef QOR3DAPP_VNAV_SETTING
};

// The result can be null, so callers test it before use.
QORSysSettingRepository* QOR3DAppVNavSettings::GetRepository() {
  InitRepository();
  return _pSettingsRepo;
}

void QOR3DAppVNavSettings::InitRepository() {
  // Asked of the platform every time, which keeps its open repositories by name: the one had
  // before may belong to a session that has ended since, or be missing while no user settings
  // folder is set.
  _pSettingsRepo = QORSysSettingRepository::GetRepository(kRepositoryName, 0);
}

// The unsigned cast covers negative ids with one comparison: -1 becomes a huge number and fails,
// leaving 0 to 83 valid.
bool QOR3DAppVNavSettings::IdIsValid(Id id) { return static_cast<unsigned int>(id) < kIdCount; }

const char* QOR3DAppVNavSettings::GetIdName(Id id) { return IdIsValid(id) ? _IdName[id] : nullptr; }

// The -1 for an invalid id never acts as a bound in the writers, since the null key from GetIdName
// stops them before the range test.
int QOR3DAppVNavSettings::GetMinValue(Id id) { return IdIsValid(id) ? kRows[id].minimum : -1; }

int QOR3DAppVNavSettings::GetMaxValue(Id id) { return IdIsValid(id) ? kRows[id].maximum : -1; }

namespace {
// Accepts the value only if exactly one was read. A stored -1 cannot be told from a failure.
template <class T>
T ReadScalar(QORSysSettingRepository* repository, const char* key) {
  T value = static_cast<T>(-1);
  if (!repository || !key) return static_cast<T>(-1);
  return repository->ReadAttr(key, &value, 1) == 1 ? value : static_cast<T>(-1);
}
}  // namespace

int QOR3DAppVNavSettings::ReadInt(Id id) { return ReadScalar<int>(GetRepository(), GetIdName(id)); }

float QOR3DAppVNavSettings::ReadFloat(Id id) { return ReadScalar<float>(GetRepository(), GetIdName(id)); }

double QOR3DAppVNavSettings::ReadDouble(Id id) { return ReadScalar<double>(GetRepository(), GetIdName(id)); }

void QOR3DAppVNavSettings::ReadColor(Id id, unsigned int& red, unsigned int& green, unsigned int& blue,
                                     unsigned int& alpha) {
  // Set before anything can fail, so that the early return still leaves every output defined.
  red = green = blue = alpha = 255;
  QORSysSettingRepository* repository = GetRepository();
  const char* key = GetIdName(id);
  if (!repository || !key) return;
  // Read into a local array first, so the outputs change only when ReadAttr returns non-zero; a
  // component it leaves unwritten stays 255.
  unsigned int values[4] = {255, 255, 255, 255};
  if (repository->ReadAttr(key, values, 4) != 0) {
    red = values[0];
    green = values[1];
    blue = values[2];
    alpha = values[3];
  }
}

namespace {
// An out-of-range value is not clamped: with a range of 0 to 100, writing 101 leaves the stored
// value as it was.
template <class T>
void WriteScalar(QORSysSettingRepository* repository, const char* key, T value, int minimum, int maximum) {
  if (repository && key && WithinRange(value, minimum, maximum)) repository->WriteAttr(key, &value, 1);
}
}  // namespace

void QOR3DAppVNavSettings::WriteInt(Id id, int value) {
  WriteScalar(GetRepository(), GetIdName(id), value, GetMinValue(id), GetMaxValue(id));
}

void QOR3DAppVNavSettings::WriteFloat(Id id, float value) {
  WriteScalar(GetRepository(), GetIdName(id), value, GetMinValue(id), GetMaxValue(id));
}

void QOR3DAppVNavSettings::WriteDouble(Id id, double value) {
  WriteScalar(GetRepository(), GetIdName(id), value, GetMinValue(id), GetMaxValue(id));
}

// The row's range is not applied here. The component order must match the one ReadColor unpacks.
void QOR3DAppVNavSettings::WriteColor(Id id, unsigned int red, unsigned int green, unsigned int blue,
                                      unsigned int alpha) {
  QORSysSettingRepository* repository = GetRepository();
  const char* key = GetIdName(id);
  const unsigned int values[4] = {red, green, blue, alpha};
  if (repository && key) repository->WriteAttr(key, values, 4);
}

// Deletes the attribute instead of writing a value, as the id table holds bounds but no defaults.
void QOR3DAppVNavSettings::RestoreDefault(Id id) {
  QORSysSettingRepository* repository = GetRepository();
  const char* key = GetIdName(id);
  if (repository && key) repository->DelAttr(key);
}

void QOR3DAppVNavSettings::Save() {
  QORSysSettingRepository* repository = GetRepository();
  if (!repository) return;
  repository->SaveRepository();
  repository->Commit(0);
}

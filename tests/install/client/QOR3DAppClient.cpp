// A client of the installed library: links it, loads it through the platform and uses its headers.
#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DAppLoadReport.h"
#include "QOR3DAppVNavSettings.h"

#include <cstdio>

namespace {
// Every navigation setting's bounds as the library reports them, against the installed table.
int CheckNavigationBounds() {
  struct Row {
    QOR3DAppVNavSettings::Id id;
    const char* key;
    int minimum;
    int maximum;
  };
  // Including the installed table here turns each of its entries into a row, so the bounds are
  // fixed when this client is compiled, while the library gives its own at run time. A header and
  // a library that disagree show up as a wrong row.
  static const Row rows[] = {
#define QOR3DAPP_VNAV_SETTING(id, key, minimum, maximum) {QOR3DAppVNavSettings::key, #key, minimum, maximum},
#include "QOR3DAppVNavSettingsIds.def"
#undef QOR3DAPP_VNAV_SETTING
  };
  int wrong = 0;
  for (const Row& row : rows) {
    if (QOR3DAppVNavSettings::GetMinValue(row.id) != row.minimum ||
        QOR3DAppVNavSettings::GetMaxValue(row.id) != row.maximum) {
      std::printf("navigation setting %s: bounds %d to %d, table %d to %d\n", row.key,
                  QOR3DAppVNavSettings::GetMinValue(row.id), QOR3DAppVNavSettings::GetMaxValue(row.id),
                  row.minimum, row.maximum);
      ++wrong;
    }
  }
  const int count = static_cast<int>(sizeof(rows) / sizeof(rows[0]));
  // Takes the ids to number from zero in step with the rows, which makes the row count the first
  // value past them.
  const auto past = static_cast<QOR3DAppVNavSettings::Id>(count);
  if (QOR3DAppVNavSettings::GetMinValue(past) != -1 || QOR3DAppVNavSettings::GetMaxValue(past) != -1) {
    std::printf("navigation setting %d past the table has bounds\n", count);
    ++wrong;
  }
  std::printf("navigation settings: %d ids, %d wrong bounds\n", count, wrong);
  // An empty table fails as well, since the loop would then have compared nothing.
  return wrong == 0 && count > 0 ? 0 : 1;
}
}  // namespace

int main() {
  std::printf("library module name: %s\n", QOR3DAPP_MODULE_NAME);
  int result = QOR3DAppLoadAndReport(QOR3DAPP_MODULE_NAME);
  // Runs even after a failed load, and can turn a 0 into 1 but does not clear a load failure.
  if (CheckNavigationBounds() != 0) result = 1;
  return result;
}

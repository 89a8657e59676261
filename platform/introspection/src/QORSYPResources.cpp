// Loading an object's resources: its style sheet and the labels of its message catalogues, found by its resource names.
#include "QORSYP.h"

#include "QORBoxingOf.h"
#include "QORCatalogFile.h"
#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORISYPIntrospectable.h"
#include "QORPath.h"
#include "QORSYPResourceProvider.h"

#include <memory>
#include <string>
#include <vector>

namespace {
// A class chain deeper than this is a GetResourceFilename that never answers "".
constexpr int kMaxLevels = 64;

// Asks the provider level by level, from 0 up, and stops at the first empty name. A repeated name
// is skipped without ending the walk: the answers A, A, B, "" give {A, B}. The order matters to
// LoadResources, where earlier names win over later ones.
std::vector<std::string> ResourceNames(const QORSYPResourceProvider& provider, QORBaseUnknown* object) {
  std::vector<std::string> names;
  for (int level = 0; level < kMaxLevels; ++level) {
    const std::string name = provider.GetResourceFilename(object, level).str();
    if (name.empty()) break;
    bool known = false;
    for (const std::string& n : names) known = known || n == name;
    if (!known) names.push_back(name);
  }
  return names;
}

std::string InstallPath() {
  const char* path = QORGetEnvValue("QORInstallPath");
  return path ? path : "";
}

// {A, B} with .QORMsg becomes "A.QORMsg, B.QORMsg", for the failure details.
std::string Joined(const std::vector<std::string>& names, const char* extension) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n + extension;
  return text;
}

std::string Where(const char* folder) { return std::string(" in ") + folder + " of QORInstallPath \"" + InstallPath() + "\""; }

// The first sheet of the names, as a file name under resources/styles; "" when none exists.
std::string FindStyleSheet(const std::vector<std::string>& names) {
  const QORUnicodeString installPath(InstallPath());
  for (const std::string& name : names) {
    // A name that IsValidName refuses never becomes part of a path.
    if (!QORCatalogFile::IsValidName(QORString(name))) continue;
    // Both extensions are tried for one name before the next name, so A.sypstyle is chosen over
    // B.QORSYPStyle.
    for (const char* extension : {".QORSYPStyle", ".sypstyle"}) {
      QORUnicodeString found;
      if (QORFindPath(QORUnicodeString("resources/styles/" + name + extension), installPath, found) == S_OK)
        return name + extension;
    }
  }
  return std::string();
}

// The labels of one catalogue given to the template's elements; refused entries are added to
// refused.
void ApplyLabels(const QORCatalogFile& catalogue, QORSYPTemplateData* data, std::string& refused) {
  if (!data) return;
  for (const std::string& key : catalogue.GetKeys()) {
    const size_t dot = key.find('.');
    // A key must be element.property with exactly one dot: "ok.text" is property text of element
    // ok, while "ok", ".text" and "ok.text.x" are passed over without a report.
    if (dot == std::string::npos || dot == 0 || key.find('.', dot + 1) != std::string::npos) continue;
    const QORUnicodeString property(key.substr(dot + 1));
    if (property.IsEmpty()) continue;
    QORBaseUnknown* element = data->FindFromName(QORUnicodeString(key.substr(0, dot)));
    // A key for an element that this template lacks is skipped and does not count as refused.
    if (!element) continue;
    std::string text;
    catalogue.Lookup(QORString(key), text);
    QORISYPIntrospectable_var introspectable(element);
    const QORBaseUnknown_var boxed = QORBaseUnknown_var::Adopt(QORBoxingOf<QORUnicodeString>::Box(QORUnicodeString(text)));
    // Success codes other than S_OK, such as S_FALSE, count as refused too.
    if (!introspectable || !boxed || !introspectable->ContainsProperty(property) ||
        introspectable->SetProperty(property, boxed.Get()) != S_OK)
      refused += (refused.empty() ? "" : ", ") + key + " (" + catalogue.GetPath() + ")";
  }
}
}  // namespace

// E_INVALIDARG stands for a null object, E_FAIL for no provider or nothing loaded, S_FALSE for no
// names or a partial load, and S_OK for everything found and accepted.
HRESULT QORSYP::LoadResources(QORBaseUnknown* object) {
  if (!object) return E_INVALIDARG;
  QORBaseUnknown* impl = object->GetImpl();
  const QORSYPResourceProvider* provider = QORSYPResourceProvider::Find(impl);
  if (!provider) {
    const std::string detail = std::string("an object of class ") + impl->GetMetaObject()->GetClassName() +
                               " owns no resources";
    QOR_CHECK_FAILURE(kNoResources, detail.c_str());
    return E_FAIL;
  }
  // A widget that names no resources (a plain one a client made) has nothing to load, and
  // nothing is missing.
  const std::vector<std::string> names = ResourceNames(*provider, impl);
  if (names.empty()) return S_FALSE;
  // Keeps the object whole while its template is applied and labelled.
  QORBaseUnknown_var keep(impl);

  bool missing = false, loadedAny = false;
  if (provider->WantsStyleSheet(impl)) {
    const std::string sheet = FindStyleSheet(names);
    if (sheet.empty()) {
      const std::string detail = Joined(names, ".QORSYPStyle") + " (or .sypstyle)" + Where("resources/styles");
      QOR_CHECK_FAILURE(kStyleSheetNotFound, detail.c_str());
      missing = true;
    } else {
      // S_FALSE from ApplyStyleSheet sets both flags: the sheet counts as loaded and as
      // incomplete, so the final result is S_FALSE.
      const HRESULT applied = provider->ApplyStyleSheet(impl, QORUnicodeString(sheet));
      loadedAny = loadedAny || SUCCEEDED(applied);
      missing = missing || applied != S_OK;
    }
  }

  std::vector<std::shared_ptr<const QORCatalogFile>> catalogues;
  for (const std::string& name : names)
    if (auto catalogue = QORCatalogFile::Find(QORString(name), ".QORMsg")) catalogues.push_back(catalogue);
  if (catalogues.empty()) {
    const std::string detail = Joined(names, ".QORMsg") + Where("resources/msgcatalog");
    QOR_CHECK_FAILURE(kCatalogueNotFound, detail.c_str());
    missing = true;
  } else {
    // Finding one catalogue is enough here, even if GetTemplateData gives null and no label is
    // applied.
    loadedAny = true;
    std::string refused;
    QORSYPTemplateData* data = provider->GetTemplateData(impl);
    // Runs from the last name to the first, so that a label of an earlier catalogue is written
    // last and wins: with {A, B} and ok.text in both, the text of A stays.
    for (auto it = catalogues.rbegin(); it != catalogues.rend(); ++it) ApplyLabels(**it, data, refused);
    if (!refused.empty()) {
      const std::string detail = "no such string property, or the text refused: " + refused;
      QOR_CHECK_FAILURE(kLabelRefused, detail.c_str());
      missing = true;
    }
  }
  // With no sheet wanted and no catalogue found, the result is E_FAIL, not S_FALSE.
  if (!loadedAny) return E_FAIL;
  return missing ? S_FALSE : S_OK;
}

// QORRscCatalog: resource values looked up in the resource catalogue files.
#include "QORRscCatalog.h"

#include "QORCatalogFile.h"

#include <vector>

// Looks up a resource value and substitutes parameters into it, but hands back the default exactly
// as passed when catalogue or key is missing, so {1} in a default stays. The return code tells the
// two outcomes apart.
HRESULT QORRscCatalog::BuildResource(const QORString& catalog, const QORString& key, QORString& value,
                                     const QORString* params, int paramCount, const QORString& defaultValue) {
  std::string text;
  auto file = QORCatalogFile::Find(catalog, ".QORRsc");
  if (!file || file->Lookup(key, text) != S_OK) {
    value = defaultValue;
    return E_FAIL;
  }
  std::vector<std::string> texts;
  for (int i = 0; params && i < paramCount; ++i) texts.push_back(params[i].str());
  value = QORString(QORCatalogFile::Substitute(text, texts.data(), static_cast<int>(texts.size())));
  return S_OK;
}

// QORMsgCatalog: messages looked up in the message catalogue files.
#include "QORMsgCatalog.h"

#include "QORCatalogFile.h"

#include <vector>

namespace {
// Builds a message by starting from the default text, letting a successful lookup overwrite it,
// and substituting parameters into whichever text remains. A missing catalogue and a missing key
// therefore end the same way, with no error reported to the caller. Null params give an empty list
// here, which Substitute takes as nothing to replace.
std::vector<std::string> Texts(const QORUnicodeString* params, int count) {
  std::vector<std::string> texts;
  for (int i = 0; params && i < count; ++i) texts.push_back(params[i].str());
  return texts;
}
}  // namespace

QORUnicodeString QORMsgCatalog::BuildMessage(const QORString& catalog, const QORString& key,
                                             const QORUnicodeString* params, int paramCount,
                                             const QORUnicodeString& defaultText) {
  std::string text = defaultText.str();
  if (auto file = QORCatalogFile::Find(catalog, ".QORMsg")) file->Lookup(key, text);
  std::vector<std::string> texts = Texts(params, paramCount);
  return QORUnicodeString(QORCatalogFile::Substitute(text, texts.data(), static_cast<int>(texts.size())));
}

bool QORMsgCatalog::HasMessage(const QORString& catalog, const QORString& key) {
  std::string text;
  auto file = QORCatalogFile::Find(catalog, ".QORMsg");
  // An entry with an empty text still counts as a message.
  return file && file->Lookup(key, text) == S_OK;
}

// QORCatalogFile: the texts of one message or resource catalogue, read from its file under the installation's resources.
#pragma once

#include "QORString.h"
#include "QORTypes.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Catalogue files lie in <folder>/resources/msgcatalog/<name><extension> for a folder of the
// QORInstallPath list, the first folder that has the file winning: ".QORMsg" for message
// catalogues, ".QORRsc" for resource catalogues. A name is letters, digits, '_', '-' and '.',
// not starting with '.': any other name (a path, say) names no catalogue.
//
// The format, UTF-8, one entry per line:
//
//   # a comment line; blank lines are ignored too
//   Key.Of.Entry = the text, up to the end of the line
//   Padded = "  quotes keep the spaces they enclose  "
//   Lines = first line\nsecond line, a \\ backslash and a \" quote
//   Greeting = Hello {1}, you have {2} new messages
//
// The key is the text before the first '=' and the value the text after it, both without the
// spaces and tabs around them. A value wholly enclosed in double quotes loses them. In the value
// \n, \t, \\ and \" stand for a line feed, a tab, a backslash and a quote; any other backslash
// stays as it is. {1} to {9} stand for the parameters the caller passes, in order (a number
// with no parameter stays as written). A later entry of the same key replaces the earlier one.
// A line with no '=' or with an empty key is reported with the file and line number
// (QORSysLogAbend) and skipped; the rest of the file is still read.
//
// Files are read once and read again when their size or modification time changes.
class QORCatalogFile {
 public:
  // The catalogue name with extension along QORInstallPath; null when the name is refused or
  // no folder has the file.
  static std::shared_ptr<const QORCatalogFile> Find(const QORString& name, const char* extension);

  // S_OK and the raw text of key (before parameters), E_FAIL when the catalogue lacks it.
  HRESULT Lookup(const QORString& key, std::string& text) const;
  int GetEntryCount() const { return static_cast<int>(_entries.size()); }
  // Every key of the catalogue, in sorted order (so that whoever walks them does it the same
  // way each time).
  std::vector<std::string> GetKeys() const;
  const std::string& GetPath() const { return _path; }

  // text with {1} to {count} replaced by params[0] to params[count - 1].
  static std::string Substitute(const std::string& text, const std::string* params, int count);
  // Whether name may name a catalogue.
  static bool IsValidName(const QORString& name);

  explicit QORCatalogFile(std::string path);

 private:
  void Parse(const std::string& content);

  std::string _path;
  std::unordered_map<std::string, std::string> _entries;
};

// QORSettingsFile: the XML form of one layer of a settings repository, read strictly, written atomically.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

// The values of one key: an array of one kind. The order of the alternatives is the order of
// QORSettingsFile's type names.
typedef std::variant<std::vector<int>, std::vector<unsigned int>, std::vector<float>, std::vector<double>,
                     std::vector<std::string>>
    QORSettingValue;
// Ordered by key bytes (saved files list keys in that order); found by const char* without a copy.
typedef std::map<std::string, QORSettingValue, std::less<>> QORSettingMap;

class QORSettingsFile {
 public:
  enum class Status { Loaded, Missing, Unreadable, Malformed };

  // Reads the file at path into values (emptied first; left empty unless Loaded). error tells why
  // for Unreadable and Malformed. rootElement is the name the document's one element must have.
  static Status Load(const std::filesystem::path& path, QORSettingMap& values, std::string& error,
                     const char* rootElement = "QORSettings");

  // Writes values, under a root element of that name, to a temporary file in path's folder
  // (created when missing), flushes it and renames it onto path. When path is a symbolic link,
  // the file its links lead to is the one replaced, from a temporary file in that file's folder,
  // and the link stays. The replaced file keeps its permission bits; a new file is readable by
  // its owner only. On failure the file is untouched, no temporary file is left and error says
  // why.
  static bool Save(const std::filesystem::path& path, const QORSettingMap& values, std::string& error,
                   const char* rootElement = "QORSettings");
};

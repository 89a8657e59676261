// File paths of the system services: joining path pieces and searching a file along a path list.
#pragma once

#include "QORString.h"
#include "QORTypes.h"

#include <string>
#include <string_view>

// first and second joined by exactly one '/': trailing separators of first and leading ones of
// second are dropped at the seam, so a second piece that starts with '/' stays below first. An
// empty (or null) piece gives the other one unchanged. The pieces are not otherwise rewritten.
//   QORMakePath(QORMakePath("resources", "SettingsMetadata"), "Colors.xml")
//     == "resources/SettingsMetadata/Colors.xml"
QORUnicodeString QORMakePath(const QORUnicodeString& first, const QORUnicodeString& second);

// Searches relativePath in each folder of pathList, a ':'-separated list such as the value of
// QORInstallPath (empty entries skipped), in list order. S_OK with found = folder joined with
// relativePath (QORMakePath) for the first folder where it names a regular file (symbolic links
// followed). E_FAIL, found emptied, when no folder has it or the list is empty. E_INVALIDARG,
// without looking at any folder, when relativePath is empty, absolute, or has a ".." piece: a
// path searched along a list stays inside the list's folders, whatever text built it.
HRESULT QORFindPath(const QORUnicodeString& relativePath, const QORUnicodeString& pathList, QORUnicodeString& found);

// The same two, writing into a string the caller keeps, for lookups made again and again (a
// layout pass measures every image it shows): once the string has room for the answer they
// make none. QORMakePathInto sets joined to QORMakePath(first, second). QORFindPathInto answers
// as QORFindPath, with found set to what QORFindPath gives (emptied unless S_OK). The pieces
// never view the string written.
void QORMakePathInto(std::string_view first, std::string_view second, std::string& joined);
HRESULT QORFindPathInto(std::string_view relativePath, std::string_view pathList, std::string& found);

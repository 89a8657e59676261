// Listing a folder of the file system: open, read its entries one by one, close.
#pragma once

#include "QORString.h"
#include "QORTypes.h"

// An open folder listing; only the three functions below use it.
struct QORDirectory;

enum QORDirectoryEntryKind : int {
  QORDirectoryEntryFile = 0,    // a regular file, or a symbolic link to one
  QORDirectoryEntryFolder = 1,  // a folder, or a symbolic link to one
  QORDirectoryEntryOther = 2    // anything else, broken symbolic links included
};

struct QORDirectoryEntry {
  QORUnicodeString name;  // the entry's own name, without the folder
  int kind = QORDirectoryEntryOther;
};

// Opens the folder path for listing. S_OK with directory set; E_INVALIDARG for an empty path;
// E_FAIL when path is not a folder that can be listed (missing, a file, no permission). directory
// is null unless S_OK.
HRESULT QOROpenDirectory(const QORUnicodeString& path, QORDirectory*& directory);

// The next entry of the listing, in the folder's own order; "." and ".." are not entries.
// S_OK with entry set; S_FALSE at the end (and on every later call); E_FAIL for an entry that
// cannot be read: its name is not UTF-8 text, or the folder could not be read further (the
// listing then ends). A caller skips an E_FAIL entry and reads on. E_INVALIDARG without directory.
HRESULT QORReadDirectory(QORDirectory* directory, QORDirectoryEntry& entry);

// True when name can come back from QORReadDirectory as the name of an entry: not empty, not "."
// or "..", no '/', at most the longest name a folder entry may have, and UTF-8 text. A caller that
// makes a file it must find again by listing its folder asks this of the name first.
bool QORIsDirectoryEntryName(const char* name);

// Ends the listing and sets directory to null. S_OK; S_FALSE when directory is already null.
HRESULT QORCloseDirectory(QORDirectory*& directory);

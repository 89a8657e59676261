// QORVidImage: the size in pixels at which the 2D toolkit shows an image file (an icon, a texture).
#pragma once

#include "QORMathVector2Df.h"
#include "QORString.h"

#include <string>

// An image is looked for as resources/icons/<name> along QORInstallPath; a PNG file found there
// is shown at the size its header gives, times the density. A name that is empty gives 0 x 0; one
// that is not found, not a PNG, unreadable, refused as a path (absolute, or with a ".." piece) or
// of a size outside 1..MaximumSide is shown at DefaultIconSize square, so that an icon always
// takes the room of one.
class QORVidImage {
 public:
  static constexpr float DefaultIconSize = 24.0f;
  static constexpr int MaximumSide = 16384;

  static QORMathVector2Df GetSize(const QORUnicodeString& name, float density);
  // The file an image name stands for along QORInstallPath, as GetSize looks for it; false
  // (path emptied) when there is none or the name is refused.
  static bool FindFile(const QORUnicodeString& name, std::string& path);
};

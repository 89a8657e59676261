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

  // While one lives on the calling thread (a layout pass opens one for its measures), GetSize
  // searches a name along a search path and reads its header once, however many widgets show
  // it: the pass measures the files as they are at that pass. Passes inside a pass are the same
  // pass; the next pass reads again.
  class Pass {
   public:
    Pass();
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
  };
  // The file an image name stands for along QORInstallPath, as GetSize looks for it; false
  // (path emptied) when there is none or the name is refused.
  static bool FindFile(const QORUnicodeString& name, std::string& path);
};

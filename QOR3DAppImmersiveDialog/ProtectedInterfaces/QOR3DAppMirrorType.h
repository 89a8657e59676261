// QOR3DAppMirrorType: how the view shows the model beside its mirror image.
#pragma once

enum QOR3DAppMirrorType : int {
  QOR3DAppMirrorOriginal = 0,  // the model only
  QOR3DAppMirrorMirror = 1,    // its mirror image only
  QOR3DAppMirrorBoth = 2       // both, side by side
};

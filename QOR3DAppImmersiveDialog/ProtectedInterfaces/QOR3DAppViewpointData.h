// QOR3DAppViewpointData: the shared rotation centre that the host sets and view animations turn about.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORMathPoint.h"

// A static store without instances. The host application sets the centre (for instance the
// point under the cursor when the user starts rotating); the library only reads it, and view
// animations turn about it when the navigation mode asks for it (NavigationMode 1) and the
// centre is defined. User-interface thread only.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppViewpointData {
 public:
  QOR3DAppViewpointData() = delete;

  // A copy of the centre; (0, 0, 0) until the host sets one.
  static QORMathPoint GetRotationCenter();
  // 1 once a centre was set, until the host clears the flag.
  static unsigned char IsRotationCenterDefined();

  // Stores the centre and marks it defined.
  static void SetRotationCenter(const QORMathPoint& point);
  // 0 makes animations ignore the stored centre; any other value makes them use it.
  static void SetRotationCenterDefined(unsigned char flag);

 private:
  static QORMathPoint _rotationCenter;
  static unsigned char _rotationCenterDefined;
};

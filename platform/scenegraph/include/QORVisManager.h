// QORVisManager: shows model objects in viewpoints: attaches an object's representation under a path to a viewpoint and detaches it.
#pragma once

#include "QORObjectMacros.h"
#include "QORTypes.h"
#include "QORRep.h"
#include "QORVar.h"
#include "QORWeakRef.h"

#include <vector>

class QOR3DViewpoint;
class QORPathElement;
class QORRep;

// One per process (GetVisManager). AttachTo asks the path's leaf for the first interface of the
// list it serves (QORI3DGeoVisu for 3D viewpoints), takes its representation (GiveRep, which
// builds it) and adds it to the viewpoint's representations. The manager holds the path, the
// viewpoint and the representation until DetachFrom, which takes the representation out of the
// viewpoint and tells the object to forget it (UnreferenceRep). The manager holds a reference of
// its own on the representation while attached; whoever built it keeps its own.
class QORVisManager {
 public:
  static QORVisManager* GetVisManager();

  // S_OK; E_FAIL for a null path or viewpoint, a path without leaf, a leaf that serves no
  // listed interface or gives no representation, or a path attached to that viewpoint already.
  // selector and the four modes are kept for the visualisation's choices (the command selector
  // that handles picks, the attachment modes).
  HRESULT AttachTo(QORPathElement* path, QOR3DViewpoint* viewpoint, const std::vector<IID>& interfaces,
                   QORBaseUnknown* selector, int mode1, int mode2, int mode3, int mode4, int mode5);
  // S_OK; E_FAIL when the path is not attached to the viewpoint.
  HRESULT DetachFrom(QORPathElement* path, QOR3DViewpoint* viewpoint, int flag);
  int GetAttachmentCount() const { return static_cast<int>(_attachments.size()); }

 private:
  struct Attachment {
    QORSmartPtr<QORPathElement> path;
    QORBaseUnknown_WR viewpoint;
    QORSmartPtr<QORRep> rep;
    QORSmartPtr<QORBaseUnknown> object;
  };
  std::vector<Attachment> _attachments;
};

// QOR3DAppCtlVNavFace: the handle that draws one face of the navigation cube and turns its drags into the cube's "Rotate" event.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORMathPoint.h"
#include "QORMathPoint2Df.h"
#include "QORString.h"
#include "QORV3DCtlHandle.h"
#include "QORVidColor.h"

// Made by the cube's style template through its meta-class builder, never by code; the
// template sets and binds its properties. A drag on the face's grab area is raised again as
// "Rotate" with the same arguments, which the cube handles to turn the view freely.
// Not part of the library's interface: exported for the module's tests.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppCtlVNavFace : public QORV3DCtlHandle {
  QOR_DECLARE_CLASS(QOR3DAppCtlVNavFace)

 public:
  QOR3DAppCtlVNavFace();

  static QORSYPEvent* Rotate();

  int GetIsCurrentWorkPlane() const { return _isCurrentWorkPlane; }
  void SetIsCurrentWorkPlane(const int& value);
  // The work plane the face lies in (1 top and bottom, 2 left and right, 3 front and back, 0
  // none) and the cube's current one: the face is the current plane while they agree.
  int GetWorkPlane() const { return _workPlane; }
  void SetWorkPlane(const int& plane);
  int GetCurrentWorkPlane() const { return _currentWorkPlane; }
  void SetCurrentWorkPlane(const int& plane);
  // The cube's view quarter (0 to 14): the face is looked at square on in the two quarters of
  // the axis normal to its plane, and is then drawn in its face colour.
  int GetQuarter() const { return _quarter; }
  void SetQuarter(const int& quarter);
  bool IsViewAligned() const;
  QORVidColor GetShownColor() const { return IsViewAligned() ? _faceColor : QORVidColor(); }
  // The halo drawn: the current-plane halo while the face is the current plane.
  QORUnicodeString GetShownHaloTexture() const { return _isCurrentWorkPlane ? _haloTextureCurPlane : _haloTexture; }
  QORUnicodeString GetTexture() const { return _texture; }
  void SetTexture(const QORUnicodeString& value);
  QORUnicodeString GetHaloTexture() const { return _haloTexture; }
  void SetHaloTexture(const QORUnicodeString& value);
  QORUnicodeString GetHaloTextureCurPlane() const { return _haloTextureCurPlane; }
  void SetHaloTextureCurPlane(const QORUnicodeString& value);
  QORVidColor GetBordersColor() const { return _bordersColor; }
  void SetBordersColor(const QORVidColor& value);
  QORVidColor GetFaceColor() const { return _faceColor; }
  void SetFaceColor(const QORVidColor& value);
  QORMathPoint2Df GetFaceDimension() const { return _faceDimension; }
  void SetFaceDimension(const QORMathPoint2Df& value);
  QORMathPoint GetRotationPoint() const { return _rotationPoint; }
  void SetRotationPoint(const QORMathPoint& value);

  void TemplateDataUpdated() override;
  void HandleDrag(QORBaseUnknown* sender, QORV3DManipulationEventArgs* args) override;

 protected:
  ~QOR3DAppCtlVNavFace() override;

 private:
  void Announce(const char* property);
  // Stores a plane or the quarter and announces what follows from it: alignment, current plane.
  void SetPlaneState(int& field, int value, const char* property);

  int _isCurrentWorkPlane = 0;
  int _workPlane = 0;
  int _currentWorkPlane = 0;
  int _quarter = 14;
  QORUnicodeString _texture{""};
  QORUnicodeString _haloTexture{""};
  QORUnicodeString _haloTextureCurPlane{""};
  QORVidColor _bordersColor;
  QORVidColor _faceColor;
  QORMathPoint2Df _faceDimension{0.0f, 0.0f};
  QORMathPoint _rotationPoint;
  // The arguments of the last rotation raised, made over for the next drag step.
  QORSmartPtr<QORV3DManipulationEventArgs> _rotateArgs;
};

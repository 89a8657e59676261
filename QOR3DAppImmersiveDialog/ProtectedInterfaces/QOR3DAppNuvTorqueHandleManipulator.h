// QOR3DAppNuvTorqueHandleManipulator: the torque handle of a point on a surface, turning about a client-given normal (N) or tangent (UV) axis.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QOR3DAppTorqueHandleManipulator.h"

// Rotation mode 3 turns about the N axis, mode 1 about the UV axis, mode 2 still about the sight.
// With KUV_PREVIEW_M88X_LA set when the handle is made, the second point can be dragged freely on
// the screen: its position is solved on the cone that the lever sweeps about the rotation axis,
// so that the lever keeps its angle to that axis. Without it, and whenever the rotation axis is
// orthogonal to the lever at the begin of a drag, the second point drags as on the plain handle.
// The N and UV axes and the handle's placement cannot change while a drag runs.
class ExportedByQOR3DAppImmersiveDialog QOR3DAppNuvTorqueHandleManipulator : public QOR3DAppTorqueHandleManipulator {
  QOR_DECLARE_CLASS(QOR3DAppNuvTorqueHandleManipulator)

 public:
  QOR3DAppNuvTorqueHandleManipulator(QORCommand* father, const QORString& name, bool parts);

  void RequestDelayedDestruction() override;
  void SetRotationMode(const RotationMode& mode) override;
  // Places the handle at point with the lever along direction.
  virtual void SetHandle(const QORMathPoint& point, const QORMathVector& direction);
  // The axis is made unit unless isNormalized says it is; a zero axis that would need it is refused.
  virtual void SetNAxis(const QORMathVector& axis, unsigned char isNormalized);
  virtual void SetUVAxis(const QORMathVector& axis, unsigned char isNormalized);

  const QORMathVector& GetNAxis() const { return _nAxis; }
  const QORMathVector& GetUVAxis() const { return _uvAxis; }
  bool GetPreviewFlag() const { return _preview; }

  // The point X under the ray P + t s on the cone of apex O, axis a and generator f, with the
  // code of the solution, from the previous solution S and its code c0; false when none is found.
  static bool SolveRayCone(double tolerance, const QORMathPoint& S, int c0, const QORMathPoint& P,
                           const QORMathVector& s, const QORMathPoint& O, const QORMathVector& a,
                           const QORMathVector& f, QORMathPoint& X, int& code);
  // The coefficients in t of the ray's squared distance from the cone's surface (constant,
  // linear, quadratic); false when n is parallel or orthogonal to f.
  static bool ComputeRayConeQuadratic(const QORMathPoint& P, const QORMathVector& s, const QORMathPoint& O,
                                      const QORMathVector& n, const QORMathVector& f, double& c0, double& c1,
                                      double& c2);

 protected:
  ~QOR3DAppNuvTorqueHandleManipulator() override;

 private:
  void RefreshRotArrowRep(QOR3DAppArcArrowRep* arc) override;
  void RefreshRotRailRep() override;
  void Update2ndPntManipulator(const QORMathPoint& secondPoint) override;
  QORMathVector GetRotationAxis() override;
  void ManipulateCB(QORCommand* from, QORNotification* notification, void* data) override;
  double angleToRotAxis() override;
  bool StoreAxis(QORMathVector& stored, const QORMathVector& axis, unsigned char isNormalized);

  QORMathVector _nAxis{0.0, 1.0, 0.0};
  QORMathVector _uvAxis{0.0, 0.0, 1.0};
  bool _preview;
};

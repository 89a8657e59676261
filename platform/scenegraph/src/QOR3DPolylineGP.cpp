// Polyline primitives.
#include "QOR3DPolylineGP.h"

// Passes everything to the line primitive, tagged as Polyline.
QOR3DPolylineGP::QOR3DPolylineGP(const float* points, int pointCount, int flag)
    : QOR3DLineGP(Polyline, points, pointCount, flag, 0) {}

QOR3DPolylineGP::~QOR3DPolylineGP() = default;

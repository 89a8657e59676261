// Colour values of the 2D toolkit: the conversions between the RGBA and the full form, and the box.
#include "QORVidColor.h"

QORVidColor::QORVidColor(const QORVidRGBA& rgba)
    : QORVidColor(QORVidRGB(rgba.GetRed(), rgba.GetGreen(), rgba.GetBlue()), rgba.GetAlpha(), 1.0f, 0, 0) {}

QORVidRGBA QORVidColor::GetRGBA() const { return QORVidRGBA(GetRed(), GetGreen(), GetBlue(), _alpha); }

// The boxes' code and meta-classes live here, with the types, for every library that boxes them.
template class QORBoxingOf<QORVidColor>;
template class QORBoxingOf<QORVidRGBA>;

// The session's pictures of a viewer: its 3D scene (or its background where nothing can draw), then its 2D overlay, in memory or as PNG.
#include "QORHeadlessSession.h"

#include "QORPng.h"
#include "QORRenderer.h"
#include "QORVidOverlayPainter.h"
#include "QORVizViewer.h"

#include <cmath>

namespace {
std::uint8_t Channel(float v) {
  return static_cast<std::uint8_t>(std::lround(std::isfinite(v) ? std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f : 0.0f));
}
}  // namespace

QORImage QORHeadlessSession::TakePicture(QORViewer* viewer) const {
  if (!viewer) return QORImage();
  float width = 0.0f, height = 0.0f;
  viewer->GetGraphicSize(width, height);
  // The viewer's support units are its pixels; a size that cannot be a picture gives none.
  if (!std::isfinite(width) || !std::isfinite(height) || width < 1.0f || height < 1.0f || width > 1.0e5f ||
      height > 1.0e5f)
    return QORImage();
  const int w = static_cast<int>(std::lround(width)), h = static_cast<int>(std::lround(height));
  // The 3D scene is drawn at the viewer's size; without a device (reported once by the renderer)
  // the overlay still shows, over the background colour.
  QORImage picture = QORRenderer::IsAvailable() ? QORRenderer::Draw3D(*viewer) : QORImage();
  if (picture.GetWidth() != w || picture.GetHeight() != h) {
    float red = 0.0f, green = 0.0f, blue = 0.0f;
    if (QORVizViewer* viz = viewer->GetVizViewer()) viz->GetBackgroundColor(red, green, blue);
    picture = QORImage(w, h, QORRgba{Channel(red), Channel(green), Channel(blue), 255});
  }
  QORVidOverlayPainter::Paint(viewer, picture);
  return picture;
}

bool QORHeadlessSession::WritePicture(QORViewer* viewer, const std::string& path, std::string* error) const {
  std::string reason;
  const QORImage picture = TakePicture(viewer);
  bool written = false;
  if (picture.IsEmpty())
    reason = "Cannot write the picture " + path + ": the viewer shows nothing";
  else
    written = QORPng::Write(picture, path, reason);
  if (error) *error = written ? std::string() : reason;
  return written;
}

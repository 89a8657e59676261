// QORRenderer: the shapes of a viewer's 3D viewpoints, walked as a pick walks them, turned into triangles in clip space and drawn by the device.
#include "QORRenderer.h"

#include "QOR3DViewpoint.h"
#include "QORPicker.h"
#include "QORRenderDevice.h"
#include "QORCheck.h"
#include "QORPng.h"
#include "QORVidImage.h"
#include "QORViewer.h"
#include "QORVizViewer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {
// A dot is a disc of this many pieces: round enough at the few pixels markers are drawn.
constexpr int kDotPieces = 16;
constexpr double kPi = 3.14159265358979323846;

using Colour = std::array<float, 4>;
using Texel = std::array<float, 2>;

// The textures of the library's resources (QORVidImage::FindFile), read once per name for the
// life of the process, as the device keeps them once uploaded. A name without a readable file
// is reported once, and its shapes are drawn in their colour.
class TextureFiles {
 public:
  struct Texture {
    QORImage image;
    bool opaque = true;  // no pixel lets what lies behind show through
  };
  static const Texture* Find(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Texture>> read;
    std::lock_guard<std::mutex> lock(mutex);
    auto found = read.find(name);
    if (found != read.end()) return found->second.get();
    auto texture = std::make_unique<Texture>();
    std::string path, error;
    if (!QORVidImage::FindFile(QORUnicodeString(name.c_str()), path))
      error = "no file " + name + " among the resources' icons";
    else if (!QORPng::Read(path, texture->image, error) || texture->image.IsEmpty())
      error = error.empty() ? path + " holds no pixels" : error;
    if (!error.empty()) {
      QORSysLogAbend(("A texture is drawn in its shape's colour: " + error).c_str(), __FILE__, __LINE__);
      texture.reset();
    } else {
      const std::uint8_t* data = texture->image.GetData();
      const size_t bytes = texture->image.GetStride() * texture->image.GetHeight();
      for (size_t i = 3; i < bytes && texture->opaque; i += 4) texture->opaque = data[i] == 255;
    }
    return read.emplace(name, std::move(texture)).first->second.get();
  }
};

// Where each corner of a flat shape (a square, a disc, a ribbon's band, a planar face) lies in its
// texture: across the shape's plane from its first side (a face's first triangle's first edge,
// else the reference direction) to the right
// and the plane's normal turned from it upwards, so that the texture reads the right way round
// seen from the side the normal points to, and stretched to the shape's extent.
bool TexelsOf(const QORShape& shape, const std::vector<QORMathPoint>& corners, std::vector<Texel>& texels) {
  if (corners.size() < 3) return false;
  QORMathVector normal = shape.GetAxis(), right = shape.GetReference();
  if (shape.GetKind() == QORShape::PlanarFace) {
    right = corners[1] - corners[0];
    normal = right ^ (corners[2] - corners[0]);
  } else if (shape.GetKind() != QORShape::Square && shape.GetKind() != QORShape::Disc &&
             shape.GetKind() != QORShape::ArcRibbon) {
    return false;
  }
  if (FAILED(normal.Normalize())) return false;
  right = right - (right * normal) * normal;
  if (FAILED(right.Normalize())) return false;
  const QORMathVector up = normal ^ right;
  double left = std::numeric_limits<double>::infinity(), rightmost = -left, bottom = left, top = -left;
  for (const QORMathPoint& p : corners) {
    const QORMathVector v = p - corners[0];
    left = std::min(left, v * right);
    rightmost = std::max(rightmost, v * right);
    bottom = std::min(bottom, v * up);
    top = std::max(top, v * up);
  }
  if (!(rightmost - left > 0.0 && top - bottom > 0.0)) return false;
  texels.clear();
  for (const QORMathPoint& p : corners) {
    const QORMathVector v = p - corners[0];
    texels.push_back({static_cast<float>((v * right - left) / (rightmost - left)),
                      static_cast<float>((top - v * up) / (top - bottom))});
  }
  return true;
}

// One shape's pieces, in the model or on screen, kept until the viewpoint's depth range is known.
struct Piece {
  Colour colour{};
  double sortDepth = 0.0;  // its origin's: the blended pieces are drawn the farthest first
  std::vector<QORMathPoint> triangles;
  std::string texture;          // the triangles', empty for none
  std::vector<Texel> texels;    // one a corner of the triangles when textured
  bool translucent = false;     // its texture lets what lies behind show through
  std::vector<QORMathPoint> segments;
  double halfLine = 0.5;  // half a line's width, in pixels
  std::vector<QORMathPoint> dots;
  std::vector<double> dotRadii;  // in pixels
  bool rectangle = false;        // a label's or an embedded widget's, lower-left corner at its origin
  QORMathPoint anchor;
  double width = 0.0, height = 0.0;  // the rectangle's, in pixels
};

double Clamp01(double value) { return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0; }

// Gathers what one viewpoint shows, as the walk hands it over.
class Collector : public QOR3DShapeVisitor {
 public:
  void Visit(const QORPlacedShape& placed) override {
    const QORShape& shape = placed.shape;
    unsigned int r = 0, g = 0, b = 0, a = 0;
    shape.GetColorRGBA(r, g, b, a);
    const double alpha = a / 255.0 * Clamp01(shape.GetOpacity());
    // Not seen, though still there for a pick.
    if (!(alpha > 0.0)) return;
    Piece piece;
    piece.colour = {static_cast<float>(r / 255.0), static_cast<float>(g / 255.0), static_cast<float>(b / 255.0),
                    static_cast<float>(alpha)};
    piece.sortDepth = placed.adepth;
    const double unitsPerLength = placed.scale * placed.holderScale / placed.modelPerUnit;
    if (shape.GetKind() == QORShape::TextLabel || shape.GetKind() == QORShape::EmbeddedWidget) {
      placed.GetScreenSize(piece.width, piece.height);
      if (!(piece.width > 0.0 && piece.height > 0.0)) return;
      piece.rectangle = true;
      piece.anchor = placed.anchor;
      Extend(placed.adepth);
    } else {
      QORShapeGeometry geometry;
      placed.Build(geometry);
      for (const QORMathPoint& p : geometry.triangles) piece.triangles.push_back(ToModel(placed, p));
      const std::string& texture = shape.GetTextureName().str();
      if (!texture.empty() && TexelsOf(shape, geometry.triangles, piece.texels)) {
        if (const TextureFiles::Texture* found = TextureFiles::Find(texture)) {
          piece.texture = texture;
          piece.translucent = !found->opaque;
          textures[texture] = &found->image;
        } else {
          piece.texels.clear();
        }
      }
      // A ribbon with a width is its band; its centre line serves picking only.
      const bool band = shape.GetKind() == QORShape::ArcRibbon && !geometry.triangles.empty();
      if (!band)
        for (const QORMathPoint& p : geometry.segments) piece.segments.push_back(ToModel(placed, p));
      if (shape.GetKind() == QORShape::Segment || shape.GetKind() == QORShape::Arrow)
        piece.halfLine = std::max(1.0, shape.GetWidth() * unitsPerLength) / 2.0;
      for (size_t i = 0; i < geometry.points.size(); ++i) {
        const QORMathPoint centre = ToModel(placed, geometry.points[i]);
        const double depth = placed.window.DepthOf(centre);
        const double perUnit = placed.window.ModelPerUnit(depth);
        if (!(perUnit > 0.0)) continue;
        piece.dots.push_back(centre);
        piece.dotRadii.push_back(std::max(0.5, geometry.pointRadii[i] * placed.holderScale / perUnit));
        Extend(depth);
      }
    }
    pieces.push_back(std::move(piece));
  }

  QORMathPoint ToModel(const QORPlacedShape& placed, const QORMathPoint& local) {
    const QORMathPoint model = placed.toModel * local;
    Extend(placed.window.DepthOf(model));
    return model;
  }
  void Extend(double depth) {
    if (!std::isfinite(depth)) return;
    nearest = std::min(nearest, depth);
    farthest = std::max(farthest, depth);
  }

  std::vector<Piece> pieces;
  std::map<std::string, const QORImage*> textures;  // those the pieces use
  double nearest = std::numeric_limits<double>::infinity();
  double farthest = -std::numeric_limits<double>::infinity();
};

// Turns pixels and depths of one window into clip space, with a depth range around what is shown.
class ClipSpace {
 public:
  // false when nothing shown can be seen (all behind the eye).
  bool Set(const QOR3DViewWindow& window, double nearest, double farthest) {
    _window = &window;
    _perspective = window.viewpoint->GetProjectionType() == QOR3DViewpoint::Perspective;
    if (!(nearest <= farthest)) return false;
    if (_perspective) {
      if (!(farthest > 0.0)) return false;
      _far = farthest * 1.01;
      // Nearer than a ten-thousandth of the range is cut: the depth buffer could not tell it apart.
      _near = std::max(nearest, farthest * 1e-4) * 0.99;
      _a = (_far + _near) / (_far - _near);
      _b = -2.0 * _far * _near / (_far - _near);
    } else {
      const double magnitude = std::max({1.0, std::fabs(nearest), std::fabs(farthest)});
      const double pad = std::max((farthest - nearest) * 0.01, 1e-6 * magnitude);
      _near = nearest - pad;
      _far = farthest + pad;
    }
    return true;
  }
  bool Clips() const { return _perspective; }
  double Near() const { return _near; }

  void Vertex(double px, double py, double depth, const Colour& colour, std::vector<QORRenderVertex>& out,
              const Texel& texel = {}) const {
    const double xn = 2.0 * px / _window->width - 1.0;
    const double yn = 1.0 - 2.0 * py / _window->height;
    QORRenderVertex v{};
    if (_perspective) {
      v.clip[0] = static_cast<float>(xn * depth);
      v.clip[1] = static_cast<float>(yn * depth);
      v.clip[2] = static_cast<float>(_a * depth + _b);
      v.clip[3] = static_cast<float>(depth);
    } else {
      v.clip[0] = static_cast<float>(xn);
      v.clip[1] = static_cast<float>(yn);
      v.clip[2] = static_cast<float>(2.0 * (depth - _near) / (_far - _near) - 1.0);
      v.clip[3] = 1.0f;
    }
    std::copy(colour.begin(), colour.end(), v.colour);
    std::copy(texel.begin(), texel.end(), v.texel);
    out.push_back(v);
  }
  // A model point's pixel and depth; false when it cannot be seen.
  bool Project(const QORMathPoint& model, double& px, double& py, double& depth) const {
    return _window->projector.Project(model, px, py, depth) && (!_perspective || depth >= _near * 0.999);
  }

 private:
  const QOR3DViewWindow* _window = nullptr;
  bool _perspective = false;
  double _near = 0.0, _far = 1.0, _a = 0.0, _b = 0.0;
};

QORMathPoint Lerp(const QORMathPoint& a, const QORMathPoint& b, double t) { return a + t * (b - a); }
Texel Lerp(const Texel& a, const Texel& b, double t) {
  return {static_cast<float>(a[0] + t * (b[0] - a[0])), static_cast<float>(a[1] + t * (b[1] - a[1]))};
}

void EmitTriangles(const Piece& piece, const ClipSpace& clip, const QOR3DViewWindow& window,
                   std::vector<QORRenderVertex>& out) {
  for (size_t i = 0; i + 2 < piece.triangles.size(); i += 3) {
    // In perspective, the part before the near plane (and behind the eye) is cut off first.
    const bool textured = piece.texels.size() == piece.triangles.size();
    QORMathPoint polygon[4];
    Texel texels[4] = {};
    int count = 0;
    for (int k = 0; k < 3; ++k) {
      const size_t ia = i + k, ib = i + (k + 1) % 3;
      const QORMathPoint& a = piece.triangles[ia];
      const QORMathPoint& b = piece.triangles[ib];
      const double da = clip.Clips() ? window.DepthOf(a) - clip.Near() : 1.0;
      const double db = clip.Clips() ? window.DepthOf(b) - clip.Near() : 1.0;
      if (da >= 0.0) {
        if (textured) texels[count] = piece.texels[ia];
        polygon[count++] = a;
      }
      if ((da >= 0.0) != (db >= 0.0)) {
        if (textured) texels[count] = Lerp(piece.texels[ia], piece.texels[ib], da / (da - db));
        polygon[count++] = Lerp(a, b, da / (da - db));
      }
    }
    if (count < 3) continue;
    double x[4], y[4], d[4];
    bool seen = true;
    for (int k = 0; k < count && seen; ++k) seen = clip.Project(polygon[k], x[k], y[k], d[k]);
    if (!seen) continue;
    for (int k = 1; k + 1 < count; ++k)
      for (int c : {0, k, k + 1}) clip.Vertex(x[c], y[c], d[c], piece.colour, out, texels[c]);
  }
}

void EmitLines(const Piece& piece, const ClipSpace& clip, const QOR3DViewWindow& window,
               std::vector<QORRenderVertex>& out) {
  for (size_t i = 0; i + 1 < piece.segments.size(); i += 2) {
    const QORMathPoint& from = piece.segments[i];
    const QORMathPoint& to = piece.segments[i + 1];
    QORMathPoint a = from, b = to;
    if (clip.Clips()) {
      const double da = window.DepthOf(from) - clip.Near(), db = window.DepthOf(to) - clip.Near();
      if (da < 0.0 && db < 0.0) continue;
      if (da < 0.0) a = Lerp(from, to, da / (da - db));
      if (db < 0.0) b = Lerp(from, to, da / (da - db));
    }
    double ax = 0, ay = 0, ad = 0, bx = 0, by = 0, bd = 0;
    if (!clip.Project(a, ax, ay, ad) || !clip.Project(b, bx, by, bd)) continue;
    const double length = std::hypot(bx - ax, by - ay);
    if (!(length > 1e-9)) continue;
    // A band of the line's width on screen, square at its ends.
    const double nx = -(by - ay) / length * piece.halfLine, ny = (bx - ax) / length * piece.halfLine;
    for (auto [px, py, depth] : {std::array{ax + nx, ay + ny, ad}, std::array{ax - nx, ay - ny, ad},
                                 std::array{bx + nx, by + ny, bd}, std::array{ax - nx, ay - ny, ad},
                                 std::array{bx - nx, by - ny, bd}, std::array{bx + nx, by + ny, bd}})
      clip.Vertex(px, py, depth, piece.colour, out);
  }
}

void EmitDots(const Piece& piece, const ClipSpace& clip, std::vector<QORRenderVertex>& out) {
  for (size_t i = 0; i < piece.dots.size(); ++i) {
    double cx = 0, cy = 0, depth = 0;
    if (!clip.Project(piece.dots[i], cx, cy, depth)) continue;
    const double r = piece.dotRadii[i];
    for (int k = 0; k < kDotPieces; ++k) {
      const double a0 = 2 * kPi * k / kDotPieces, a1 = 2 * kPi * (k + 1) / kDotPieces;
      clip.Vertex(cx, cy, depth, piece.colour, out);
      clip.Vertex(cx + r * std::cos(a0), cy + r * std::sin(a0), depth, piece.colour, out);
      clip.Vertex(cx + r * std::cos(a1), cy + r * std::sin(a1), depth, piece.colour, out);
    }
  }
}

void EmitRectangle(const Piece& piece, const ClipSpace& clip, std::vector<QORRenderVertex>& out) {
  double x = 0, y = 0, depth = 0;
  if (!piece.rectangle || !clip.Project(piece.anchor, x, y, depth)) return;
  const double right = x + piece.width, top = y - piece.height;
  for (auto [px, py] : {std::array{x, y}, std::array{right, y}, std::array{right, top}, std::array{x, y},
                        std::array{right, top}, std::array{x, top}})
    clip.Vertex(px, py, depth, piece.colour, out);
}

// What one viewpoint draws, ready for the device.
struct ViewpointDrawing {
  int x = 0, y = 0, width = 0, height = 0;
  std::vector<QORRenderBatch> opaque, blended;
  std::map<std::string, const QORImage*> textures;
};

// The vertices drawn with that texture after what batches hold, in their order.
std::vector<QORRenderVertex>& BatchOf(std::vector<QORRenderBatch>& batches, const std::string& texture) {
  if (batches.empty() || batches.back().texture != texture) batches.push_back(QORRenderBatch{texture, {}});
  return batches.back().vertices;
}

void Emit(const Piece& piece, const ClipSpace& clip, const QOR3DViewWindow& window,
          std::vector<QORRenderBatch>& batches) {
  EmitTriangles(piece, clip, window, BatchOf(batches, piece.texture));
  std::vector<QORRenderVertex>& plain = BatchOf(batches, std::string());
  EmitLines(piece, clip, window, plain);
  EmitDots(piece, clip, plain);
  EmitRectangle(piece, clip, plain);
}

bool DrawViewpoint(QORPicker& walk, Collector& collector, QOR3DViewpoint* viewpoint, int pictureWidth,
                   int pictureHeight, ViewpointDrawing& drawing) {
  collector = Collector();
  if (!walk.WalkViewpoint(viewpoint)) return false;
  const QOR3DViewWindow& window = walk.GetWindow();
  int vx = 0, vy = 0, vw = 0, vh = 0;
  viewpoint->GetGLViewport(vx, vy, vw, vh);
  if (vw > 0 && vh > 0) {
    drawing.x = vx;
    drawing.y = vy;
    drawing.width = vw;
    drawing.height = vh;
  } else {
    drawing.width = pictureWidth;
    drawing.height = pictureHeight;
  }
  ClipSpace clip;
  if (collector.pieces.empty() || !clip.Set(window, collector.nearest, collector.farthest)) return false;
  std::vector<const Piece*> blended;
  for (const Piece& piece : collector.pieces) {
    if (piece.colour[3] < 1.0f || piece.translucent) {
      blended.push_back(&piece);
      continue;
    }
    Emit(piece, clip, window, drawing.opaque);
  }
  std::stable_sort(blended.begin(), blended.end(),
                   [](const Piece* a, const Piece* b) { return a->sortDepth > b->sortDepth; });
  for (const Piece* piece : blended) Emit(*piece, clip, window, drawing.blended);
  drawing.textures = collector.textures;
  return true;
}
}  // namespace

bool QORRenderer::IsAvailable() { return QORRenderDevice::Get().IsAvailable(); }

const std::string& QORRenderer::GetUnavailableReason() { return QORRenderDevice::Get().GetUnavailableReason(); }

QORImage QORRenderer::Draw3D(QORViewer& viewer) {
  QORRenderDevice& device = QORRenderDevice::Get();
  if (!device.IsAvailable()) return QORImage();
  float width = 0.0f, height = 0.0f;
  viewer.GetGraphicSize(width, height);
  const double limit = device.GetMaxSize();
  if (!(width >= 0.5f && height >= 0.5f)) return QORImage();
  if (!(width <= limit && height <= limit)) {
    QORSysLogAbend("A viewer larger than the OpenGL device draws was not drawn", __FILE__, __LINE__);
    return QORImage();
  }
  const int pictureWidth = static_cast<int>(std::lround(width)), pictureHeight = static_cast<int>(std::lround(height));

  // Walked before the device is taken: the pick sources run code of their own, which may draw.
  std::vector<QOR3DViewpoint*> order = viewer.Get3DViewpointsInPickOrder();
  std::reverse(order.begin(), order.end());
  const std::vector<QORSmartPtr<QOR3DViewpoint>> held(order.begin(), order.end());
  std::vector<ViewpointDrawing> drawings;
  Collector collector;
  QORPicker walk(viewer, QORPicker::Drawing, collector);
  for (QOR3DViewpoint* viewpoint : order) {
    ViewpointDrawing drawing;
    if (DrawViewpoint(walk, collector, viewpoint, pictureWidth, pictureHeight, drawing))
      drawings.push_back(std::move(drawing));
  }

  float background[3] = {0.0f, 0.0f, 0.0f};
  if (QORVizViewer* viz = viewer.GetVizViewer()) viz->GetBackgroundColor(background[0], background[1], background[2]);
  for (float& channel : background) channel = static_cast<float>(Clamp01(channel));

  std::lock_guard<std::mutex> lock(device.GetMutex());
  std::string error;
  QORImage picture(pictureWidth, pictureHeight);
  if (picture.IsEmpty() || !device.BeginFrame(pictureWidth, pictureHeight, background, error)) {
    QORSysLogAbend(("The 3D scene was not drawn: " + error).c_str(), __FILE__, __LINE__);
    return QORImage();
  }
  for (const ViewpointDrawing& drawing : drawings) {
    device.BeginViewport(drawing.x, drawing.y, drawing.width, drawing.height);
    device.DrawTriangles(drawing.opaque, drawing.blended, drawing.textures);
  }
  if (!device.ReadPixels(picture, error)) {
    QORSysLogAbend(("The 3D scene was not drawn: " + error).c_str(), __FILE__, __LINE__);
    return QORImage();
  }
  return picture;
}

// QORRenderer: a viewer's 3D scene drawn offscreen with OpenGL into a picture.
#pragma once

#include "QORImage.h"

#include <string>

class QORViewer;

// What is drawn. The viewer's background, then each of its 3D viewpoints in the order they
// are drawn (the reverse of the order a pick asks them: the main viewpoint and those drawn with
// the model, then those drawn over it in the order they were attached, each with a depth of its
// own) in its GL viewport (the whole area when it gives none), with every shape a pick of that
// viewpoint would test (QORPicker: the same representations and pick sources, skipped, hidden
// and sized alike; those shown only or never picked are drawn, those used for picking only are
// not), depth-tested, with the viewpoint's projection. A shape is drawn in its colour with its
// opacity times its colour's alpha; those not opaque are blended after the opaque ones, the
// farthest first, and those fully transparent are not drawn. A flat shape (a square, a disc, a
// ribbon's band, a planar face) with a texture name is drawn with that texture, stretched over
// the shape's extent in its plane (a whole ribbon's: the square round its outer edge), the
// texture's top along the plane's normal turned from the shape's first side (a face's first edge, else its reference direction) so that it reads the right
// way round from the side the normal points to; the texture's black pixels take the shape's
// colour, the others keep theirs, and its alpha multiplies the shape's (a texture not fully
// opaque is blended). Textures are the library's resources found by name as the 2D toolkit
// finds its images (QORVidImage::FindFile), read once and uploaded once per name for the life
// of the device; a name not found or not readable is reported once and its shapes are drawn in
// their colour, as are textured shapes of other kinds. Segments and the shafts of arrows are lines as wide
// as the shape's Width (in its unit, as every length), one pixel at least; ribbons without
// width are their centre lines; a point marker is a dot one pixel wide at least. Labels and
// embedded widgets are drawn as their screen-aligned rectangles in their colour, at the depth of
// their origin (the text and the 2D widget inside them are the 2D painter's).
//
// The device. One EGL display and one OpenGL context without a surface (4.5 core, else 3.3
// core) serve the process, made on the first use and kept to its end. Drawing is
// single-threaded: calls are serialised and the context is made current for each. When no
// device can be had, that is reported once through the check log (QORSysLogAbend) with the
// reason, and every drawing gives an empty picture.
class QORRenderer {
 public:
  // An EGL device and a GL context could be had (tried once).
  static bool IsAvailable();
  // Why not, empty when available.
  static const std::string& GetUnavailableReason();
  // The viewer's 3D scene at the viewer's size in pixels, background included; an empty
  // picture when drawing is unavailable (or the viewer has no area, or one larger than the
  // device can draw).
  static QORImage Draw3D(QORViewer& viewer);
};

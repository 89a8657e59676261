// QORRenderDevice: the process's one EGL display and OpenGL context without a surface, and the framebuffer, program and buffers the drawing uses.
#pragma once

#include "QORImage.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// One vertex as the drawing hands it over: its clip-space position, its straight colour and,
// for a textured shape, where it lies in the texture (0 to 1, the picture's top row at 0).
struct QORRenderVertex {
  float clip[4];
  float colour[4];
  float texel[2];
};

// Triangles drawn alike: in their colour, or with the texture of that name (its black pixels in
// the vertices' colour, its alpha times theirs).
struct QORRenderBatch {
  std::string texture;  // empty: none
  std::vector<QORRenderVertex> vertices;
};

// Made on the first Get and never ended: Mesa's driver, once unloaded by eglTerminate, leaves
// allocations behind that the leak check of an instrumented build would report as ours.
class QORRenderDevice {
 public:
  static QORRenderDevice& Get();

  bool IsAvailable() const { return _available; }
  const std::string& GetUnavailableReason() const { return _reason; }
  // Held by whoever draws, from BeginFrame to ReadPixels.
  std::mutex& GetMutex() { return _mutex; }

  // The largest picture side the device draws.
  int GetMaxSize() const { return _maxSize; }
  // Makes the context current and the framebuffer width x height, cleared to the opaque
  // background; false (error set) when the device cannot.
  bool BeginFrame(int width, int height, const float background[3], std::string& error);
  // The part of the framebuffer the next triangles are drawn in (from its lower-left corner),
  // its depth cleared.
  void BeginViewport(int x, int y, int width, int height);
  // Opaque triangles with depth writes, then the blended ones in the order given, tested
  // against that depth but not writing it. A batch's texture is taken from textures by its name,
  // uploaded the first time the name is drawn and kept from then on; a name that textures lacks
  // is drawn in colour.
  void DrawTriangles(const std::vector<QORRenderBatch>& opaque, const std::vector<QORRenderBatch>& blended,
                     const std::map<std::string, const QORImage*>& textures);
  // The framebuffer into picture (its size), top row first; false (error set) on a GL error.
  // Ends the frame: the context is no longer current.
  bool ReadPixels(QORImage& picture, std::string& error);

 private:
  QORRenderDevice();
  ~QORRenderDevice() = delete;
  bool Open(std::string& reason);
  bool MakeProgram(std::string& reason);
  bool MakeCurrent();
  void Release();
  void Upload(const std::vector<QORRenderVertex>& vertices);
  void Draw(const QORRenderBatch& batch, const std::map<std::string, const QORImage*>& textures);
  // The texture object of a name, made from image the first time; 0 when it cannot be made.
  unsigned int TextureOf(const std::string& name, const QORImage& image);

  std::mutex _mutex;
  bool _available = false;
  std::string _reason;
  void* _display = nullptr;  // EGLDisplay
  void* _context = nullptr;  // EGLContext
  unsigned int _program = 0, _vertexArray = 0, _buffer = 0;
  int _texturedLocation = -1;
  std::map<std::string, unsigned int> _textures;
  unsigned int _framebuffer = 0, _colour = 0, _depth = 0;
  int _width = 0, _height = 0;
  int _maxSize = 0;
};

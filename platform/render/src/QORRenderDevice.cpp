// QORRenderDevice: EGL on Mesa's surfaceless platform, one core-profile context, an offscreen framebuffer and a pass-through program.
#include "QORRenderDevice.h"

#include "QORCheck.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
// Must come before glcorearb.h, which declares the GL functions for direct calls only when this is
// defined, and otherwise just their pointer types.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {
// Positions come in clip space, worked out on the CPU in double precision from the viewpoint's
// own projection, so that what is drawn lies exactly where a pick finds it.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec4 clipPosition;
layout(location = 1) in vec4 colour;
layout(location = 2) in vec2 texel;
out vec4 vertexColour;
out vec2 vertexTexel;
void main() {
  gl_Position = clipPosition;
  vertexColour = colour;
  vertexTexel = texel;
}
)";
// A texture's black pixels take the shape's colour, as the 2D toolkit colourises its images, so
// that one texture serves every colour a shape is given; the others keep their own.
const char* const kFragmentShader = R"(#version 330 core
uniform sampler2D image;
uniform bool textured;
in vec4 vertexColour;
in vec2 vertexTexel;
out vec4 fragmentColour;
void main() {
  if (!textured) {
    fragmentColour = vertexColour;
    return;
  }
  vec4 t = texture(image, vertexTexel);
  vec3 rgb = all(lessThan(t.rgb, vec3(0.5 / 255.0))) ? vertexColour.rgb : t.rgb;
  fragmentColour = vec4(rgb, t.a * vertexColour.a);
}
)";

// Looks for the name as a whole word of the space-separated list, going on after a partial hit:
// "EGL_KHR_image" is not found in "EGL_KHR_image_base". A null list, which eglQueryString gives on
// failure, counts as holding nothing.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t length = std::strlen(name);
  for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name))
    if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
  return false;
}

// eglGetError tells of the latest EGL call on this thread and resets the code, so this must run
// straight after the call that failed.
std::string EglError(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string(what) + " failed (EGL error " + code + ")";
}

std::string ShaderLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length GL reports counts the closing zero, so the buffer has room for it. An object
  // without a log gives an empty string.
  std::string log(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) {
    if (program)
      glGetProgramInfoLog(object, length, nullptr, log.data());
    else
      glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  return log;
}

// Gives a shader the caller must delete, or 0 with reason set; GL never uses 0 as the name of a
// shader.
GLuint Compile(GLenum kind, const char* source, std::string& reason) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    reason = "the drawing's shader does not compile: " + ShaderLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

// The static's initialiser runs once, even when several threads come first together. A device that
// could not be opened is kept as well, so the attempt is not repeated and its reason stays
// readable.
QORRenderDevice& QORRenderDevice::Get() {
  // Never deleted, on purpose (see the class).
  static QORRenderDevice* device = new QORRenderDevice();
  return *device;
}

QORRenderDevice::QORRenderDevice() {
  _available = Open(_reason);
  if (!_available)
    QORSysLogAbend(("No OpenGL device for drawing, pictures of the 3D scene are empty: " + _reason).c_str(), __FILE__,
                   __LINE__);
}

bool QORRenderDevice::Open(std::string& reason) {
  // Asked without a display, EGL lists what the client library itself offers. This has to be known
  // before a display of the surfaceless platform can be requested.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    reason = "EGL offers no surfaceless platform (EGL_MESA_platform_surfaceless)";
    return false;
  }
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!getPlatformDisplay) {
    reason = "EGL has no eglGetPlatformDisplayEXT";
    return false;
  }
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0, minor = 0;
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
    reason = EglError("eglInitialize on the surfaceless platform");
    return false;
  }
  // Kept initialised from here on, even when what follows fails: see the class.
  _display = display;
  if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
    reason = "the EGL display cannot make a context current without a surface (EGL_KHR_surfaceless_context)";
    return false;
  }
  // EGL creates contexts for the API bound on the calling thread, which is OpenGL ES by default,
  // so this comes before eglCreateContext.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    reason = EglError("eglBindAPI(EGL_OPENGL_API)");
    return false;
  }
  // The surface type is named because EGL otherwise asks for window support, which a surfaceless
  // display need not have. No depth size is asked for: depth lives in the framebuffer's own
  // renderbuffer.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // eglChooseConfig also succeeds when nothing matches, leaving count at 0, hence the second test.
  if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count < 1) {
    reason = "the EGL display has no configuration for OpenGL";
    return false;
  }
  EGLContext context = EGL_NO_CONTEXT;
  // Tried in this order, the first context made being kept. The shaders are written for version
  // 330, so they serve both.
  const EGLint versions[][2] = {{4, 5}, {3, 3}};
  for (const auto& v : versions) {
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, v[0], EGL_CONTEXT_MINOR_VERSION, v[1],
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context != EGL_NO_CONTEXT) break;
  }
  if (context == EGL_NO_CONTEXT) {
    reason = EglError("eglCreateContext for OpenGL 4.5 or 3.3 core");
    return false;
  }
  _context = context;
  if (!MakeCurrent()) {
    reason = EglError("eglMakeCurrent without a surface");
    return false;
  }
  GLint maxRenderbuffer = 0, maxViewport[2] = {0, 0};
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
  // A picture side must fit the renderbuffers and the viewport in both directions. Limits of 16384
  // for the one and 32768 x 32768 for the other give 16384.
  _maxSize = std::min({maxRenderbuffer, maxViewport[0], maxViewport[1]});
  if (!MakeProgram(reason)) return false;
  // Only names are made here; BeginFrame gives the renderbuffers their storage once a picture's
  // size is known.
  glGenFramebuffers(1, &_framebuffer);
  glGenRenderbuffers(1, &_colour);
  glGenRenderbuffers(1, &_depth);
  if (glGetError() != GL_NO_ERROR) {
    reason = "the GL context cannot make a framebuffer";
    return false;
  }
  // Lets the first picture be drawn from a thread other than the one that opened the device.
  Release();
  return true;
}

bool QORRenderDevice::MakeProgram(std::string& reason) {
  GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader, reason);
  if (!vertex) return false;
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader, reason);
  if (!fragment) {
    glDeleteShader(vertex);
    return false;
  }
  _program = glCreateProgram();
  glAttachShader(_program, vertex);
  glAttachShader(_program, fragment);
  glLinkProgram(_program);
  // Attached shaders are only marked for deletion here and go when the program does, so the
  // program stays usable.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(_program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    reason = "the drawing's program does not link: " + ShaderLog(_program, true);
    return false;
  }
  glGenVertexArrays(1, &_vertexArray);
  // A core profile has no vertex array of its own to fall back on, so one is bound before the
  // attributes are described. It records their layout and the buffer bound at each
  // glVertexAttribPointer.
  glBindVertexArray(_vertexArray);
  glGenBuffers(1, &_buffer);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glEnableVertexAttribArray(0);
  // Attributes 0, 1 and 2 match the locations in the vertex shader. With four-byte floats a vertex
  // takes 40 bytes, and its parts start at 0, 16 and 32.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(QORRenderVertex),
                        reinterpret_cast<const void*>(offsetof(QORRenderVertex, clip)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(QORRenderVertex),
                        reinterpret_cast<const void*>(offsetof(QORRenderVertex, colour)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(QORRenderVertex),
                        reinterpret_cast<const void*>(offsetof(QORRenderVertex, texel)));
  // glUniform1i acts on the program in use, so it is selected first. The sampler's unit 0 is the
  // one Draw binds its textures to, and the program remembers it, so it is set once.
  glUseProgram(_program);
  glUniform1i(glGetUniformLocation(_program, "image"), 0);
  _texturedLocation = glGetUniformLocation(_program, "textured");
  return glGetError() == GL_NO_ERROR;
}

bool QORRenderDevice::MakeCurrent() {
  // Without surfaces there is no default framebuffer to draw in; the drawing goes to the
  // framebuffer object that BeginFrame binds.
  return eglMakeCurrent(static_cast<EGLDisplay>(_display), EGL_NO_SURFACE, EGL_NO_SURFACE,
                        static_cast<EGLContext>(_context)) == EGL_TRUE;
}

void QORRenderDevice::Release() {
  // A context is current on one thread at a time: let go, so that the next picture may be drawn
  // from another.
  eglMakeCurrent(static_cast<EGLDisplay>(_display), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

// Opens a frame, with GetMutex held by the caller: then come BeginViewport and DrawTriangles for
// each viewpoint, and ReadPixels to end it. After false the frame is not open and ReadPixels must
// not be called.
bool QORRenderDevice::BeginFrame(int width, int height, const float background[3], std::string& error) {
  if (!_available) {
    error = _reason;
    return false;
  }
  if (width <= 0 || height <= 0 || width > _maxSize || height > _maxSize) {
    error = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels cannot be drawn";
    return false;
  }
  if (!MakeCurrent()) {
    error = EglError("eglMakeCurrent without a surface");
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  // Storage is made anew only when the size changes, so pictures of one size in a row reuse it.
  if (width != _width || height != _height) {
    glBindRenderbuffer(GL_RENDERBUFFER, _colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // The storage no longer has the remembered size. Forgetting it makes the next frame allocate
      // again, whatever size it asks for.
      _width = _height = 0;
      error = "the framebuffer of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is incomplete";
      Release();
      return false;
    }
    _width = width;
    _height = height;
  }
  // glClear obeys the scissor box and the depth mask, so both are opened before the whole picture
  // is cleared.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  glClearColor(background[0], background[1], background[2], 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(_program);
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _buffer);
  glEnable(GL_DEPTH_TEST);
  // Equal depths: what comes later is drawn over, as a pick prefers what is offered last.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colours are straight, so they are weighted by their alpha, but alpha itself is added with
  // weight one to keep the picture opaque. Alpha 0.5 over 1 gives 0.5 + 1 * 0.5 = 1; weighted like
  // the colours it would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  return true;
}

void QORRenderDevice::BeginViewport(int x, int y, int width, int height) {
  glViewport(x, y, width, height);
  // The viewport does not confine glClear, the scissor does. Only this area's depth is cleared,
  // and the colours stay, so a later viewpoint is drawn over the earlier ones.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, width, height);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void QORRenderDevice::Upload(const std::vector<QORRenderVertex>& vertices) {
  // Replaces the whole content of the buffer BeginFrame bound, so each batch is drawn from vertex
  // 0 and nothing of the previous one remains.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(QORRenderVertex)), vertices.data(),
               GL_STREAM_DRAW);
}

unsigned int QORRenderDevice::TextureOf(const std::string& name, const QORImage& image) {
  // The name alone decides: once it is known, image is not looked at, so a changed picture under
  // the same name is not uploaded. A stored 0 is returned likewise.
  auto found = _textures.find(name);
  if (found != _textures.end()) return found->second;
  GLuint texture = 0;
  if (!image.IsEmpty() && image.GetWidth() <= _maxSize && image.GetHeight() <= _maxSize) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up as given, top row first: texel coordinates put the top at 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.GetWidth(), image.GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.GetData());
    // The minifying filter set next reads the smaller levels; without them the texture would be
    // incomplete and could not be sampled.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Texel coordinates reach 0 and 1 at a shape's edges. With GL's default repetition, linear
    // filtering would mix in the opposite edge of the picture there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (glGetError() != GL_NO_ERROR) {
      glDeleteTextures(1, &texture);
      texture = 0;
    }
  }
  // A texture that cannot be made is not tried again: its shapes are drawn in colour.
  _textures.emplace(name, texture);
  return texture;
}

void QORRenderDevice::Draw(const QORRenderBatch& batch, const std::map<std::string, const QORImage*>& textures) {
  // A batch may well be empty: Emit opens one for a piece's lines and dots even when it has none.
  if (batch.vertices.empty()) return;
  GLuint texture = 0;
  if (!batch.texture.empty()) {
    auto image = textures.find(batch.texture);
    if (image != textures.end() && image->second) texture = TextureOf(batch.texture, *image->second);
  }
  // Set for each batch, because the program keeps the value of the one before. Texture 0 stands
  // for a batch without a name, a name without an image and a failed upload alike, and all three
  // are drawn in colour.
  glUniform1i(_texturedLocation, texture != 0 ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  Upload(batch.vertices);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
}

void QORRenderDevice::DrawTriangles(const std::vector<QORRenderBatch>& opaque,
                                    const std::vector<QORRenderBatch>& blended,
                                    const std::map<std::string, const QORImage*>& textures) {
  glDepthMask(GL_TRUE);
  for (const QORRenderBatch& batch : opaque) Draw(batch, textures);
  // The depth test stays on, so opaque shapes still hide blended ones behind them. Blended shapes
  // leave no depth, so one of them cannot cut out another that is drawn after it.
  glDepthMask(GL_FALSE);
  for (const QORRenderBatch& batch : blended) Draw(batch, textures);
  glDepthMask(GL_TRUE);
}

bool QORRenderDevice::ReadPixels(QORImage& picture, std::string& error) {
  glDisable(GL_SCISSOR_TEST);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // picture must already have the size given to BeginFrame, since its own width and height decide
  // how much is read.
  glReadPixels(0, 0, picture.GetWidth(), picture.GetHeight(), GL_RGBA, GL_UNSIGNED_BYTE, picture.GetData());
  // Fetched before Release, as glGetError needs a current context. It also reports an error left
  // by the drawing calls before it, not just by the reading.
  const GLenum code = glGetError();
  Release();
  if (code != GL_NO_ERROR) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(code));
    error = std::string("the drawing failed (GL error ") + text + ")";
    return false;
  }
  // GL reads the bottom row first.
  picture.FlipVertically();
  return true;
}

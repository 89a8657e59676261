// PNG files through libpng: writing beside the name and renaming, reading any colour type into RGBA.
#include "QORPng.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What libpng said last. libpng leaves its error path by longjmp, so the functions that call
// it below keep nothing with a destructor in their own frames, and the message is plain chars.
struct PngMessage {
  char text[256] = "";
};

void OnError(png_structp png, png_const_charp message) {
  auto* out = static_cast<PngMessage*>(png_get_error_ptr(png));
  std::snprintf(out->text, sizeof out->text, "%s", message ? message : "libpng failed");
  png_longjmp(png, 1);
}

// Warnings (an unknown ancillary chunk, a benign inconsistency) do not make a file unusable.
void OnWarning(png_structp, png_const_charp) {}

// Writing.

struct Sink {
  std::FILE* file = nullptr;
};

void WriteData(png_structp png, png_bytep data, std::size_t length) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, sink->file) != length) png_error(png, std::strerror(errno));
}

void FlushData(png_structp png) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  if (std::fflush(sink->file) != 0) png_error(png, std::strerror(errno));
}

bool EncodeRows(std::FILE* file, int width, int height, png_bytep* rows, PngMessage* message) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, message, OnError, OnWarning);
  if (!png) {
    std::snprintf(message->text, sizeof message->text, "libpng could not start");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(message->text, sizeof message->text, "libpng could not start");
    return false;
  }
  Sink sink{file};
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, WriteData, FlushData);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Pictures are written for looking at and are mostly flat areas: the fastest deflate with the
  // row-above filter costs a quarter of the default's time for files about twice as large.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Reading.

struct Source {
  const unsigned char* data = nullptr;
  std::size_t size = 0, at = 0;
};

void ReadData(png_structp png, png_bytep out, std::size_t length) {
  auto* source = static_cast<Source*>(png_get_io_ptr(png));
  if (length > source->size - source->at) png_error(png, "the file ends early");
  std::memcpy(out, source->data + source->at, length);
  source->at += length;
}

// The read structures, destroyed with the reader whichever way reading ended.
struct Reader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  Source source;
  PngMessage message;
  Reader() {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, OnError, OnWarning);
    if (png) info = png_create_info_struct(png);
  }
  ~Reader() {
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;
};

// The header, and the transformations that turn any colour type into 8-bit RGBA.
bool ReadHeader(Reader* reader, png_uint_32* width, png_uint_32* height) {
  png_structp png = reader->png;
  png_infop info = reader->info;
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &reader->source, ReadData);
  png_set_user_limits(png, QORPng::MaximumSide, QORPng::MaximumSide);
  png_read_info(png, info);
  int depth = 0, colourType = 0, interlace = 0;
  png_get_IHDR(png, info, width, height, &depth, &colourType, &interlace, nullptr, nullptr);
  // Palettes, grey below 8 bits and a transparent colour become 8-bit channels and alpha.
  png_set_expand(png);
  if (depth == 16) png_set_scale_16(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(colourType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 4 ||
      png_get_rowbytes(png, info) != static_cast<std::size_t>(*width) * 4)
    png_error(png, "its colour type cannot be read as RGBA");
  return true;
}

bool ReadRows(Reader* reader, png_bytep* rows) {
  png_structp png = reader->png;
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  // The rest of the file too: a file cut after its pixels is broken all the same.
  png_read_end(png, nullptr);
  return true;
}

std::vector<png_bytep> RowsOf(QORImage& image) {
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.GetHeight()));
  for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = image.GetData() + y * image.GetStride();
  return rows;
}

}  // namespace

bool QORPng::Write(const QORImage& image, const std::string& path, std::string& error) {
  const std::string what = "Cannot write the picture " + path + ": ";
  if (image.IsEmpty()) {
    error = what + "the picture is empty";
    return false;
  }
  if (path.empty()) {
    error = "Cannot write a picture without a file name";
    return false;
  }
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    error = what + "the folder " + folder.string() + " does not exist";
    return false;
  }
  std::string temporary = path + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = what + "cannot create a file in " + folder.string() + ": " + std::strerror(errno);
    return false;
  }
  fchmod(fd, 0644);
  std::FILE* file = fdopen(fd, "wb");
  if (!file) {
    error = what + std::strerror(errno);
    close(fd);
    unlink(temporary.c_str());
    return false;
  }
  // libpng only reads the rows; its interface is not const.
  QORImage& pixels = const_cast<QORImage&>(image);
  std::vector<png_bytep> rows = RowsOf(pixels);
  PngMessage message;
  bool done = EncodeRows(file, image.GetWidth(), image.GetHeight(), rows.data(), &message);
  if (!done) error = what + message.text;
  // The data on the disk before the name points at it, so that a crash leaves the old file.
  if (done && (std::fflush(file) != 0 || fsync(fileno(file)) != 0)) {
    error = what + std::strerror(errno);
    done = false;
  }
  if (std::fclose(file) != 0 && done) {
    error = what + std::strerror(errno);
    done = false;
  }
  if (done && std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = what + std::strerror(errno);
    done = false;
  }
  if (!done) unlink(temporary.c_str());
  return done;
}

bool QORPng::Read(const std::string& path, QORImage& image, std::string& error) {
  const std::string what = "Cannot read the picture " + path + ": ";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = what + (std::filesystem::exists(path, ec) ? "it is not a file" : "there is no such file");
    return false;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > MaximumFileBytes) {
    error = what + (ec ? ec.message() : "the file is too large");
    return false;
  }
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  std::ifstream in(path, std::ios::binary);
  if (!in || (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))) {
    error = what + "the file cannot be read";
    return false;
  }
  return Decode(bytes.data(), bytes.size(), image, error, path);
}

bool QORPng::Decode(const void* data, std::size_t size, QORImage& image, std::string& error, const std::string& name) {
  const std::string what = "Cannot read the picture " + name + ": ";
  if (!data || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0) {
    error = what + "it is not a PNG file";
    return false;
  }
  Reader reader;
  if (!reader.info) {
    error = what + "libpng could not start";
    return false;
  }
  reader.source = Source{static_cast<const unsigned char*>(data), size, 0};
  png_uint_32 width = 0, height = 0;
  if (!ReadHeader(&reader, &width, &height)) {
    error = what + reader.message.text;
    return false;
  }
  if (width < 1 || height < 1 || width > static_cast<png_uint_32>(MaximumSide) ||
      height > static_cast<png_uint_32>(MaximumSide) ||
      static_cast<long long>(width) * static_cast<long long>(height) > MaximumPixels) {
    error = what + "the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) + ")";
    return false;
  }
  QORImage result(static_cast<int>(width), static_cast<int>(height));
  std::vector<png_bytep> rows = RowsOf(result);
  if (!ReadRows(&reader, rows.data())) {
    error = what + reader.message.text;
    return false;
  }
  image = std::move(result);
  return true;
}

// PNG files: pictures written and read back whole, every colour type read as RGBA, broken files and failed writes refused.
#include "QORPng.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own, so that Entries() can show exactly which files a write left
// behind.
class QORPngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so it needs a writable string, and the folder's real
    // name is known only after the call. If it fails, the fatal assertion keeps the test body from
    // running.
    std::string pattern = (fs::temp_directory_path() / "QORPngTest.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  // Stream buffer iterators take the bytes raw, without skipping white space. A file that cannot
  // be opened gives an empty vector.
  static std::vector<unsigned char> Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
  }
  // Opening the stream truncates an existing file, so rows of a table can reuse one name. The
  // stream closes on return, before the caller reads the file.
  fs::path Put(const std::string& name, const std::vector<unsigned char>& bytes) const {
    std::ofstream out(folder / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return folder / name;
  }
  // The order of a directory walk is unspecified, so comparing the result with a list is reliable
  // for a single entry; more would need sorting first.
  std::vector<fs::path> Entries() const {
    std::vector<fs::path> entries;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder)) entries.push_back(e.path());
    return entries;
  }

  fs::path folder;
};

// A PNG of any colour type made by libpng itself, as other programs write them.
struct Encoding {
  int width = 2, height = 2, colourType = PNG_COLOR_TYPE_RGBA, depth = 8;
  bool interlaced = false;
  // One vector for each row, packed as the PNG format packs it: width * channels * depth bits,
  // rounded up to whole bytes. Encode passes the pointers on without checking the lengths, so a
  // short row would be read past its end.
  std::vector<std::vector<png_byte>> rows;
  std::vector<png_color> palette;
  std::vector<png_byte> paletteAlpha;
  bool transparentColour = false;
  png_color_16 transparent{};
};

Encoding Make(int width, int height, int colourType, int depth, bool interlaced, std::vector<std::vector<png_byte>> rows) {
  Encoding e;
  e.width = width;
  e.height = height;
  e.colourType = colourType;
  e.depth = depth;
  e.interlaced = interlaced;
  e.rows = std::move(rows);
  return e;
}

// The write callback that Encode gives to libpng. The io pointer is Encode's output vector, which
// grows with each piece libpng hands over.
void Append(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Takes its argument by value because libpng wants pointers to writable rows and tables. An empty
// result means that libpng reported an error, so callers check for it.
std::vector<unsigned char> Encode(Encoding e) {
  std::vector<unsigned char> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this point with a non-zero value, so the jump
  // target has to be set before the calls below that can fail.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, Append, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(e.width), static_cast<png_uint_32>(e.height), e.depth, e.colourType,
               e.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // The palette and the transparency have to be set before png_write_info, which writes them ahead
  // of the pixels.
  if (!e.palette.empty()) png_set_PLTE(png, info, e.palette.data(), static_cast<int>(e.palette.size()));
  if (!e.paletteAlpha.empty())
    png_set_tRNS(png, info, e.paletteAlpha.data(), static_cast<int>(e.paletteAlpha.size()), nullptr);
  if (e.transparentColour) png_set_tRNS(png, info, nullptr, 0, &e.transparent);
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  for (auto& row : e.rows) rows.push_back(row.data());
  // Takes all rows at once and makes the passes of an interlaced picture itself, so both layouts
  // share this path.
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Each channel follows the position by a different rule, so swapped rows, columns or channels show
// up. Values wrap at 256: at (3, 6) alpha is 9 * 29 = 261, stored as 5. At (0, 0) alpha is 0.
QORImage Varied(int width, int height) {
  QORImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.SetPixel(x, y, {static_cast<std::uint8_t>(x * 37 + y), static_cast<std::uint8_t>(y * 53),
                            static_cast<std::uint8_t>(x * y * 11), static_cast<std::uint8_t>((x + y) * 29)});
  return image;
}

}  // namespace

TEST_F(QORPngTest, APictureWithTransparencyReadsBackPixelForPixel) {
  // Alpha 0 pixels keep their colours too: the file holds straight alpha, as the picture does.
  const QORImage written = Varied(13, 7);
  ASSERT_EQ(written.GetPixel(0, 0).a, 0);
  std::string error;
  ASSERT_TRUE(QORPng::Write(written, (folder / "picture.png").string(), error)) << error;
  QORImage read;
  ASSERT_TRUE(QORPng::Read((folder / "picture.png").string(), read, error)) << error;
  ASSERT_EQ(read.GetWidth(), 13);
  ASSERT_EQ(read.GetHeight(), 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) ASSERT_EQ(read.GetPixel(x, y), written.GetPixel(x, y)) << x << ", " << y;
  EXPECT_EQ(Entries(), std::vector<fs::path>{folder / "picture.png"}) << "nothing beside the file";
}

TEST_F(QORPngTest, AnExistingFileIsReplacedByTheCompleteNewOne) {
  std::string error;
  const std::string path = (folder / "picture.png").string();
  ASSERT_TRUE(QORPng::Write(QORImage(40, 30, {1, 2, 3, 255}), path, error)) << error;
  // The second picture is smaller both ways and differs in every channel, so neither the old size
  // nor the old colour could pass for the new one.
  ASSERT_TRUE(QORPng::Write(QORImage(3, 2, {9, 8, 7, 6}), path, error)) << error;
  QORImage read;
  ASSERT_TRUE(QORPng::Read(path, read, error)) << error;
  EXPECT_EQ(read.GetWidth(), 3);
  EXPECT_EQ(read.GetPixel(2, 1), (QORRgba{9, 8, 7, 6}));
}

TEST_F(QORPngTest, EveryColourTypeIsReadAsRgba) {
  struct Row {
    const char* name;
    Encoding encoding;
    std::vector<QORRgba> expected;  // row by row
  };
  Encoding grey = Make(2, 2, PNG_COLOR_TYPE_GRAY, 8, false, {{0, 255}, {128, 64}});
  // Eight pixels share a byte, the highest bit first: 0x80 starts with bits 1, 0 and gives white,
  // black, while 0x40 starts with 0, 1 and gives black, white. A bit of 1 has to be scaled up to
  // 255.
  Encoding grey1 = Make(2, 2, PNG_COLOR_TYPE_GRAY, 1, false, {{0x80}, {0x40}});
  Encoding greyAlpha = Make(2, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{10, 20, 30, 40}, {50, 60, 70, 80}});
  Encoding rgb = Make(2, 2, PNG_COLOR_TYPE_RGB, 8, false, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}});
  // Each sample takes two bytes, the high one first. Reducing to 8 bits maps 0xFFFF to 255 and
  // 0x8080 to 128.
  Encoding rgb16 = Make(2, 2, PNG_COLOR_TYPE_RGB, 16, false,
                 {{0xFF, 0xFF, 0, 0, 0x80, 0x80, 0, 0, 0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}});
  Encoding palette = Make(2, 2, PNG_COLOR_TYPE_PALETTE, 8, false, {{0, 1}, {1, 0}});
  palette.palette = {{255, 0, 0}, {0, 255, 0}};
  // Entry i is the alpha of palette colour i, so index 1 is fully transparent and yet has to read
  // back with its green.
  palette.paletteAlpha = {255, 0};
  Encoding keyed = Make(2, 2, PNG_COLOR_TYPE_RGB, 8, false, {{0, 0, 255, 9, 9, 9}, {9, 9, 9, 0, 0, 255}});
  // Pixels that equal the key colour in all three channels read with alpha 0 and keep their blue;
  // the others read as opaque.
  keyed.transparentColour = true;
  keyed.transparent.red = 0;
  keyed.transparent.green = 0;
  keyed.transparent.blue = 255;
  // Adam7 spreads even four pixels over several passes: (0, 0) comes in the first, (1, 0) in the
  // sixth and the lower row in the seventh. A reader that took the passes for plain rows would
  // misplace them.
  Encoding interlaced = Make(2, 2, PNG_COLOR_TYPE_RGBA, 8, true, {{1, 2, 3, 4, 5, 6, 7, 8}, {9, 10, 11, 12, 13, 14, 15, 16}});
  const Row rows[] = {
      {"grey", grey, {{0, 0, 0, 255}, {255, 255, 255, 255}, {128, 128, 128, 255}, {64, 64, 64, 255}}},
      {"grey of 1 bit", grey1, {{255, 255, 255, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}}},
      {"grey and alpha", greyAlpha, {{10, 10, 10, 20}, {30, 30, 30, 40}, {50, 50, 50, 60}, {70, 70, 70, 80}}},
      {"rgb", rgb, {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}, {10, 11, 12, 255}}},
      {"rgb of 16 bits", rgb16, {{255, 0, 128, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}}},
      {"palette with alpha", palette, {{255, 0, 0, 255}, {0, 255, 0, 0}, {0, 255, 0, 0}, {255, 0, 0, 255}}},
      {"rgb with a transparent colour", keyed, {{0, 0, 255, 0}, {9, 9, 9, 255}, {9, 9, 9, 255}, {0, 0, 255, 0}}},
      {"interlaced", interlaced, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::vector<unsigned char> bytes = Encode(row.encoding);
    ASSERT_FALSE(bytes.empty());
    QORImage image;
    std::string error;
    ASSERT_TRUE(QORPng::Read(Put("typed.png", bytes).string(), image, error)) << error;
    ASSERT_EQ(image.GetWidth(), 2);
    ASSERT_EQ(image.GetHeight(), 2);
    // The expected pixels run row by row, so i = 2 is column 0 of row 1.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(image.GetPixel(i % 2, i / 2), row.expected[static_cast<size_t>(i)]) << i;
  }
}

TEST_F(QORPngTest, BrokenTruncatedOrOversizedFilesAreRefusedAndThePictureKept) {
  std::string error;
  ASSERT_TRUE(QORPng::Write(Varied(32, 32), (folder / "good.png").string(), error)) << error;
  const std::vector<unsigned char> good = Bytes(folder / "good.png");
  ASSERT_GT(good.size(), 100u);
  std::vector<unsigned char> badChecksum = good;
  // XOR with a non-zero value is certain to change the byte, while the file's length stays the
  // same.
  badChecksum[good.size() / 2] ^= 0x5A;  // inside the compressed pixels
  // A complete file just one pixel over the limit, so that its width is the reason to refuse it. A
  // height of 1 keeps it small.
  std::vector<unsigned char> tooWide =
      Encode(Make(QORPng::MaximumSide + 1, 1, PNG_COLOR_TYPE_GRAY, 8, false,
                  {std::vector<png_byte>(static_cast<size_t>(QORPng::MaximumSide) + 1, 7)}));
  ASSERT_FALSE(tooWide.empty());
  struct Row {
    const char* name;
    std::vector<unsigned char> bytes;
  };
  // A PNG starts with a signature of 8 bytes and ends with an IEND chunk of 12: length, type and
  // checksum, 4 bytes each, without data. "Cut before its end" therefore still holds all its
  // pixels and must be refused all the same.
  const Row rows[] = {
      {"empty", {}},
      {"not a PNG", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}},
      {"the signature only", std::vector<unsigned char>(good.begin(), good.begin() + 8)},
      {"cut in its pixels", std::vector<unsigned char>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"cut before its end", std::vector<unsigned char>(good.begin(), good.end() - 12)},
      {"a bad checksum", badChecksum},
      {"too wide", tooWide},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = Put("broken.png", row.bytes).string();
    // A small picture with known content stands in the output, so a reader that resized or filled
    // it before it met the error would be caught.
    QORImage image(1, 1, {4, 5, 6, 7});
    error.clear();
    EXPECT_FALSE(QORPng::Read(path, image, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(image.GetWidth(), 1);
    EXPECT_EQ(image.GetPixel(0, 0), (QORRgba{4, 5, 6, 7})) << "the picture is left as it was";
  }
  QORImage image;
  EXPECT_FALSE(QORPng::Read((folder / "missing.png").string(), image, error));
  EXPECT_NE(error.find("no such file"), std::string::npos) << error;
}

TEST_F(QORPngTest, AWriteThatCannotBeDoneIsRefusedAndLeavesNothingBehind) {
  // This folder blocks the name for the second row. It is also the one entry each row expects to
  // find afterwards, so a leftover temporary file would fail the comparison.
  fs::create_directory(folder / "taken.png");
  struct Row {
    const char* name;
    QORImage picture;
    fs::path path;
    const char* said;
  };
  const Row rows[] = {
      {"a missing folder", QORImage(4, 4, {1, 1, 1, 255}), folder / "missing" / "picture.png", "does not exist"},
      {"a name that is a folder", QORImage(4, 4, {1, 1, 1, 255}), folder / "taken.png", "taken.png"},
      {"an empty picture", QORImage(), folder / "empty.png", "empty"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string error;
    EXPECT_FALSE(QORPng::Write(row.picture, row.path.string(), error));
    EXPECT_NE(error.find(row.said), std::string::npos) << error;
    EXPECT_EQ(Entries(), std::vector<fs::path>{folder / "taken.png"}) << "no file, whole or half, under any name";
  }
}

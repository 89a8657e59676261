// The layout pass: content sizes of labels, buttons and boxes, and the stack, grid, layer, side-attach and dialog arrangements.
#include "QOR3DViewer.h"
#include "QORCheck.h"
#include "QORGetEnv.h"
#include "QORTransaction.h"
#include "QORVidCtlButton.h"
#include "QORVidCtlLabel.h"
#include "QORVidFont.h"
#include "QORVidFraDialogBox.h"
#include "QORVidFraMessageBox.h"
#include "QORVidGPSquare.h"
#include "QORVidImage.h"
#include "QORVidLayoutTestSupport.h"
#include "QORVidLayGrid.h"
#include "QORVidLayLayer.h"
#include "QORVidLayStack.h"
#include "QORVidWidgetSyncWithViewpoint.h"
#include "QORVizViewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include <unistd.h>

namespace {

// Builds small widget trees, runs UpdateLayout on them and compares the resulting positions and
// sizes with rectangles worked out by hand. Most trees use blocks of a fixed content size, so the
// numbers depend on the container's arithmetic alone; where real text is involved, the expected
// size is asked of the font code instead of being written down. Children have to be added before
// constraints are set on them, and sizes are read after a pass has run. The fixture redirects the
// install path for each test and fails a test that leaves an entry in the check log.
template <class T, class... A>
QORSmartPtr<T> Make(A&&... args) {
  return QORVidMake<T>(std::forward<A>(args)...);
}

// A widget of a fixed content size, as any leaf with content is to its container.
class QORTestBlock : public QORVidWidget {
 public:
  QORTestBlock(float w, float h) : _content(w, h) {}

 protected:
  // The size does not depend on viewer or density, so a difference between this and the laid out
  // size comes from the container, a minimum, or a size set by the client.
  QORMathVector2Df ComputeContentSize() override { return _content; }

 private:
  QORMathVector2Df _content;
};

QORSmartPtr<QORVidWidget> Block(float w, float h) { return QORSmartPtr<QORVidWidget>::Adopt(new QORTestBlock(w, h)); }

// The translation is absolute, not relative to the father. The two agree in tests whose root lies
// at the origin, but a dialog's content is expected at the dialog's own place in the viewer.
QORMathVectorf At(QORVidWidget* w) { return w->GetRelativeToAbsoluteMatrix(nullptr).GetTranslation(); }

// Expects the widget's rectangle in the viewer (x, y, width, height).
void ExpectRect(QORVidWidget* w, float x, float y, float width, float height) {
  EXPECT_FLOAT_EQ(At(w).GetX(), x);
  EXPECT_FLOAT_EQ(At(w).GetY(), y);
  EXPECT_FLOAT_EQ(w->GetDimension().GetX(), width);
  EXPECT_FLOAT_EQ(w->GetDimension().GetY(), height);
}

// Measures with the default point size, so it matches labels and buttons only as long as they use
// that size too.
QORMathVector2Df Text(const char* text, float density = 1.0f) {
  return QORVidFont::GetTextExtent(QORUnicodeString(text), QORVidFont::DefaultPointSize, density);
}

class QORVidLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetQuiet hands back the previous setting, which TearDown needs to restore it for whatever
    // runs next.
    _quiet = QORCheckLog::SetQuiet(true);
    QORCheckLog::Clear();
  }
  void TearDown() override {
    // The transaction ends before the log is counted, so anything logged while it ends still fails
    // the test.
    QORTransaction::End();
    EXPECT_EQ(QORCheckLog::Count(), 0) << "nothing here is a fault";
    // Cleared after counting, so that entries of a failed test are not carried into the next one.
    QORCheckLog::Clear();
    QORCheckLog::SetQuiet(_quiet);
  }
  bool _quiet = false;
  // Made with the fixture and destroyed after TearDown, so the test sheets can be found for the
  // whole length of a test.
  QORVidTestInstallPath _install;
};

TEST_F(QORVidLayoutTest, LabelsAndButtonsTakeTheSizeOfTheirContentAtTheViewersDensity) {
  // The viewer exists from the start but is not given to the label until later, so the first
  // measurements are made at density 1.
  QORSmartPtr<QOR3DViewer> viewer = Make<QOR3DViewer>(800.0f, 600.0f);
  QORSmartPtr<QORVidCtlLabel> label = Make<QORVidCtlLabel>();
  label->SetText(QORUnicodeString("Offset"));
  label->UpdateLayout();
  EXPECT_EQ(label->GetDimension(), Text("Offset"));
  EXPECT_GT(label->GetDimension().GetX(), 0.0f);

  QORSmartPtr<QORVidCtlButton> button = Make<QORVidCtlButton>();
  button->SetLabel(QORUnicodeString("Apply"));
  button->SetIcon(QORUnicodeString("I_NotShipped.png"));
  button->UpdateLayout();
  const float pad = QORVidCtlButton::Padding, icon = QORVidImage::DefaultIconSize;
  // Padding, icon, gap, text and padding add up along the width. The icon counts with its default
  // size although its file is not there.
  EXPECT_FLOAT_EQ(button->GetDimension().GetX(), pad + icon + QORVidCtlButton::Gap + Text("Apply").GetX() + pad);
  // Icon and text stand side by side, so the taller of them decides the height.
  EXPECT_FLOAT_EQ(button->GetDimension().GetY(), pad + std::max(icon, Text("Apply").GetY()) + pad);

  // Shown in a viewer of density 2, everything is twice as large.
  viewer->GetVizViewer()->SetDensity(2.0f);
  label->SetViewer(viewer);
  label->UpdateLayout();
  EXPECT_EQ(label->GetDimension(), Text("Offset", 2.0f));
  label->SetText(QORUnicodeString("A longer offset"));
  label->UpdateLayout();
  EXPECT_EQ(label->GetDimension(), Text("A longer offset", 2.0f)) << "a changed text is measured again";
  label->SetViewer(nullptr);
}

// The first bytes of a PNG file: signature, then the header chunk with width and height.
std::string PngHeader(unsigned width, unsigned height, bool signature = true) {
  // The explicit length keeps the zero bytes that end the GIF variant. Both variants are 8 bytes
  // long, so the fields after them sit at the same offsets.
  std::string bytes = signature ? std::string("\x89PNG\r\n\x1a\n", 8) : std::string("GIF89a\0\0", 8);
  // Without the length the string would end at its first zero byte and be empty.
  bytes += std::string("\0\0\0\x0dIHDR", 8);
  // PNG stores numbers with the highest byte first: 40 becomes 0, 0, 0, 0x28. Width and height
  // bring the whole to 24 bytes.
  for (unsigned v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 0xFF);
  return bytes;
}

TEST_F(QORVidLayoutTest, ImagesAreShownAtTheSizeTheirFileGivesAndOthersAtTheDefaultIconSize) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path install =
      std::filesystem::temp_directory_path() / ("QORVidImage." + std::to_string(::getpid()));
  std::filesystem::create_directories(install / "resources" / "icons");
  // Every file but Wide.png breaks one condition: a wrong signature, a width of 0, a width of
  // 2^31, which is one above the largest PNG allows, and a file cut at 18 bytes, after two of the
  // four width bytes.
  const struct {
    const char* file;
    std::string bytes;
  } files[] = {{"Wide.png", PngHeader(40, 20)},
               {"NotPng.png", PngHeader(40, 20, false)},
               {"Empty.png", PngHeader(0, 20)},
               {"Huge.png", PngHeader(1u << 31, 20)},
               {"Short.png", PngHeader(40, 20).substr(0, 18)}};
  // Each stream is a temporary that closes at the end of its statement, so the bytes are on disk
  // before they are read. Binary mode keeps the line ends in the signature as they are.
  for (const auto& f : files) std::ofstream(install / "resources" / "icons" / f.file, std::ios::binary) << f.bytes;
  // Nests inside the fixture's install path: on leaving the test this one goes first and puts the
  // test sheets' folder back.
  QORVidTestInstallPath here(install.string());
  const float icon = QORVidImage::DefaultIconSize;
  // Density multiplies the size from the file, so 40 x 20 becomes 80 x 40 at 2. The row with
  // "../icons/" names a path that leads to a real file and still gets the default size.
  const struct {
    const char* name;
    float density;
    QORMathVector2Df expected;
  } rows[] = {{"Wide.png", 1.0f, {40, 20}},       {"Wide.png", 2.0f, {80, 40}},
              {"NotPng.png", 1.0f, {icon, icon}}, {"Empty.png", 1.0f, {icon, icon}},
              {"Huge.png", 1.0f, {icon, icon}},   {"Short.png", 1.0f, {icon, icon}},
              {"Missing.png", 1.0f, {icon, icon}}, {"../icons/Wide.png", 1.0f, {icon, icon}},
              {"", 1.0f, {0, 0}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(QORVidImage::GetSize(QORUnicodeString(row.name), row.density), row.expected);
  }
  // A square shows its texture at that size, unless its template asked for one.
  QORSmartPtr<QORVidGPSquare> square = Make<QORVidGPSquare>();
  square->SetTexture(QORUnicodeString("Wide.png"));
  square->UpdateLayout();
  EXPECT_EQ(square->GetDimension(), QORMathVector2Df(40, 20));
  // 10 x 10 is smaller than the texture's 40 x 20, so the minimum replaces the image size here and
  // does not merely act as a lower bound.
  square->SetMinimumDimension(QORMathVector2Df(10, 10));
  square->UpdateLayout();
  EXPECT_EQ(square->GetDimension(), QORMathVector2Df(10, 10));
  std::filesystem::remove_all(install);
}

// Every layout pass measures an image from the file as it is then: one added, rewritten,
// shadowed by a folder earlier in the search path or removed since the last pass, a name
// changed, or a search path changed. The pass here is one that a sibling's change of
// visibility brings, as a menu's selected look does.
TEST_F(QORVidLayoutTest, AnImageIsMeasuredFromItsFileAsItIsAtEachPass) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("QORVidImagePass." + std::to_string(::getpid()));
  const std::filesystem::path front = root / "front", back = root / "back";
  for (const std::filesystem::path& folder : {front, back})
    std::filesystem::create_directories(folder / "resources" / "icons");
  // Truncating makes a second write to the same name replace the file, as the "rewritten" step
  // needs.
  const auto write = [](const std::filesystem::path& folder, const char* name, unsigned w, unsigned h) {
    std::ofstream(folder / "resources" / "icons" / name, std::ios::binary | std::ios::trunc) << PngHeader(w, h);
  };
  // Folders are separated by a colon and searched in order, so a file in front hides one of the
  // same name in back.
  QORVidTestInstallPath here(front.string() + ":" + back.string());
  QORSmartPtr<QORVidLayGrid> grid = Make<QORVidLayGrid>();
  QORSmartPtr<QORVidGPSquare> square = Make<QORVidGPSquare>();
  square->SetTexture(QORUnicodeString("Later.png"));
  QORSmartPtr<QORVidWidget> sibling = Block(5, 5);
  // The last two arguments switch resizing off, so the square keeps its image's size and does not
  // take that of its cell.
  grid->Add(square, Make<QORVidLayGridConstraints>(0, 0, 1, 1, 1, 1, 0, 0));
  grid->Add(sibling, Make<QORVidLayGridConstraints>(0, 1, 1, 1, 1, 1, 0, 0));
  grid->UpdateLayout();
  const float icon = QORVidImage::DefaultIconSize;
  EXPECT_EQ(square->GetDimension(), QORMathVector2Df(icon, icon)) << "no file yet";
  // The steps build on each other and cannot be reordered. Removing the file in front, for
  // example, brings back 30 x 10 from the file that the second step left in back.
  const struct {
    const char* name;
    std::function<void()> change;
    QORMathVector2Df expected;
  } steps[] = {
      {"a file added", [&] { write(back, "Later.png", 40, 20); }, {40, 20}},
      {"the file rewritten", [&] { write(back, "Later.png", 30, 10); }, {30, 10}},
      {"a file earlier in the path", [&] { write(front, "Later.png", 16, 8); }, {16, 8}},
      {"that file removed", [&] { std::filesystem::remove(front / "resources" / "icons" / "Later.png"); }, {30, 10}},
      {"the name changed",
       [&] {
         write(back, "Other.png", 12, 14);
         square->SetTexture(QORUnicodeString("Other.png"));
       },
       {12, 14}},
      {"the file renamed",
       [&] {
         // The square still asks for Other.png, which no longer exists, so it falls back to the
         // default size until the last step names Moved.png.
         std::filesystem::rename(back / "resources" / "icons" / "Other.png", back / "resources" / "icons" / "Moved.png");
       },
       {icon, icon}},
      {"the search path changed", [&] { QORSetEnv("QORInstallPath", back.string().c_str()); }, {icon, icon}},
      {"the name changed to one found there", [&] { square->SetTexture(QORUnicodeString("Moved.png")); }, {12, 14}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    // A change on disk tells no widget anything. Hiding and showing the sibling gives the grid a
    // reason for a new pass without touching the square.
    sibling->SetVisibleFlag(0);
    sibling->SetVisibleFlag(1);
    grid->UpdateLayout();
    EXPECT_EQ(square->GetDimension(), step.expected);
  }
  std::filesystem::remove_all(root);
}

TEST_F(QORVidLayoutTest, AControlStyledFromASheetIsSizedFromItsTemplate) {
  QORSmartPtr<QORVidCtl> panel = Make<QORVidCtl>();
  ASSERT_EQ(panel->SetCustomStyle(QORUnicodeString("QORTestLayout.sypstyle"), QORUnicodeString("Row"),
                                  QORUnicodeString("")),
            S_OK);
  auto* caption = QORSysDynamicCast<QORVidWidget>(panel->TryRetrieveSypNamedObject("Caption"));
  auto* apply = QORSysDynamicCast<QORVidWidget>(panel->TryRetrieveSypNamedObject("Apply"));
  // Both pointers are used below, and either is null if the template lacks the name or holds
  // something other than a widget there.
  ASSERT_TRUE(caption && apply);
  // No client sized anything: the template alone gives the sizes, at once.
  const QORMathVector2Df c = Text("Distance"), a = apply->GetDimension();
  // The button has no icon, so its width is the text and two paddings, without a gap.
  EXPECT_EQ(a.GetX(), Text("Apply").GetX() + 2.0f * QORVidCtlButton::Padding);
  // The template lines both up in a row, which is as high as the taller one; the other is
  // stretched to that height.
  const float h = std::max(c.GetY(), a.GetY());
  ExpectRect(caption, 0, 0, c.GetX(), h);
  ExpectRect(apply, c.GetX(), 0, a.GetX(), h);
  ExpectRect(panel, 0, 0, c.GetX() + a.GetX(), h);
}

TEST_F(QORVidLayoutTest, StacksLineChildrenUpWithMarginsAndShareTheRoomLeftAmongStretchingChildren) {
  struct Row {
    const char* name;
    int orientation;
    bool stretchLast;
    float size;  // the stack's dimension along the line, 0 for none
    // For each child x, y, width and height. In the column the widest child gives 40, so the
    // second is 40 - 1 - 3 = 36 wide. It starts at 10 + 2 = 12, and the third follows at 12 + 30 +
    // 4 = 46. In the row the height is 2 + 30 + 4 = 36, and the third child starts at 41 + 20 + 3
    // = 64.
    float expected[3][4];
  };
  // Children: 40 x 10, 20 x 30 with margins (1, 2, 3, 4), 10 x 10.
  const Row rows[] = {
      {"column", 0, false, 0, {{0, 0, 40, 10}, {1, 12, 36, 30}, {0, 46, 40, 10}}},
      {"row", 1, false, 0, {{0, 0, 40, 36}, {41, 2, 20, 30}, {64, 0, 10, 36}}},
      {"column with room for the stretching child", 0, true, 100, {{0, 0, 40, 10}, {1, 12, 36, 30}, {0, 46, 40, 54}}},
      {"row with less room than content", 1, true, 50, {{0, 0, 40, 36}, {41, 2, 20, 30}, {64, 0, 10, 36}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QORSmartPtr<QORVidLayStack> stack = Make<QORVidLayStack>();
    stack->SetOrientation(row.orientation);
    QORSmartPtr<QORVidWidget> kids[] = {Block(40, 10), Block(20, 30), Block(10, 10)};
    kids[1]->SetMargins(1, 2, 3, 4);
    for (auto& k : kids) stack->AddChild(k);
    if (row.stretchLast) {
      QORSmartPtr<QORVidLayStackConstraints> c = Make<QORVidLayStackConstraints>();
      c->SetStretchFlag(1);
      // The constraints go on after the children are in, as a stack refuses them for a widget that
      // is not its child.
      ASSERT_EQ(stack->SetConstraints(kids[2], c), S_OK);
    }
    // Across the line the stack gets the size its content would have given, so only the length is
    // put to the test. At 100 the last child takes 100 - 46 = 54; at 50 the content's 74 does not
    // fit, and the child keeps its 10 without shrinking.
    if (row.size > 0)
      stack->SetDimension(row.orientation ? QORMathVector2Df(row.size, 36) : QORMathVector2Df(40, row.size));
    stack->UpdateLayout();
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      ExpectRect(kids[i], row.expected[i][0], row.expected[i][1], row.expected[i][2], row.expected[i][3]);
    }
  }
}

TEST_F(QORVidLayoutTest, HiddenChildrenTakeNoRoomAndClientSizesAreKept) {
  QORSmartPtr<QORVidLayStack> stack = Make<QORVidLayStack>();
  QORSmartPtr<QORVidWidget> a = Block(30, 10), hidden = Block(500, 500), fixed = Block(30, 10);
  for (auto* w : {a.Get(), hidden.Get(), fixed.Get()}) stack->AddChild(w);
  hidden->SetVisibleFlag(0);
  fixed->SetDimension(QORMathVector2Df(12, 7));
  stack->UpdateLayout();
  // The height is 10 + 7 = 17: the hidden block adds nothing, and the fixed one counts with its
  // client size, not with its content of 30 x 10.
  ExpectRect(stack, 0, 0, 30, 17);
  // The width stays 12 in a column 30 wide, so a size set by the client is not stretched either.
  ExpectRect(fixed, 0, 10, 12, 7);
  hidden->SetVisibleFlag(1);
  stack->UpdateLayout();
  // Once shown, the block counts in full: 10 + 500 + 7 = 517.
  ExpectRect(stack, 0, 0, 500, 517);
  // A minimum asked for counts when it is larger than the content; unusable values are 0.
  a->SetMinimumDimension(QORMathVector2Df(std::numeric_limits<float>::quiet_NaN(), 40));
  a->SetMargins(-5, std::numeric_limits<float>::infinity(), 0, 0);
  fixed->SetDimension(QORMathVector2Df(-3, 7));
  stack->UpdateLayout();
  ExpectRect(a, 0, 0, 500, 40);
  // The top is at 40 + 500 = 540, as the negative and infinite margins of the first child add
  // nothing. The width of -3 has become 0.
  ExpectRect(fixed, 0, 540, 0, 7);
}

TEST_F(QORVidLayoutTest, GridsSizeColumnsAndRowsFromTheirCellsAndSpans) {
  QORSmartPtr<QORVidLayGrid> grid = Make<QORVidLayGrid>();
  grid->SetCellSpacing(2);
  QORSmartPtr<QORVidWidget> a = Block(30, 10), b = Block(10, 20), wide = Block(60, 5), lone = Block(5, 5);
  // The arguments are row, column, row span, column span, horizontal and vertical attachment, then
  // horizontal and vertical resizing.
  auto cell = [](int r, int c, int rs, int cs, int ha, int va, int hr, int vr) {
    return Make<QORVidLayGridConstraints>(r, c, rs, cs, ha, va, hr, vr);
  };
  ASSERT_EQ(grid->Add(a, cell(0, 0, 1, 1, 1, 1, 1, 1)), S_OK);
  ASSERT_EQ(grid->Add(b, cell(0, 1, 1, 1, 2, 2, 0, 0)), S_OK);
  // Spans both columns and needs 60: the two columns (30 and 10, 2 apart) widen by 9 each.
  ASSERT_EQ(grid->Add(wide, cell(1, 0, 1, 2, 0, 0, 0, 0)), S_OK);
  grid->AddChild(lone);  // no constraints: a row of its own below the others
  grid->UpdateLayout();
  // Resizing is on in both directions, so the block fills its cell: the widened column of 39 and
  // the row height of 20 that its neighbour sets.
  ExpectRect(a, 0, 0, 39, 20);
  // The second column starts at 39 + 2 = 41 and is 19 wide. Attached to the far side without
  // resizing, the block of 10 ends at 60 and so starts at 50.
  ExpectRect(b, 41 + 19 - 10, 0, 10, 20);
  ExpectRect(wide, 0, 22, 60, 5);
  // The third row starts at 22 + 5 + 2 = 29. Without constraints the child lands in the first
  // column and is stretched to its width of 39.
  ExpectRect(lone, 0, 29, 39, 5);
  // Rows of 20, 5 and 5 with two spacings of 2 make 34.
  ExpectRect(grid, 0, 0, 60, 34);
}

TEST_F(QORVidLayoutTest, GridConstraintsOutOfRangeAreReadWithinTheGrid) {
  struct Row {
    const char* name;
    int row, column, rowSpan, columnSpan;
    float x, y, w, h;
  };
  const Row rows[] = {{"negative cell", -3, -9, 1, 1, 0, 0, 8, 4},
                      {"spans below one", 0, 0, 0, -2, 0, 0, 8, 4},
                      {"far cell", 1 << 30, 1 << 30, 1, 1, 0, 0, 8, 4},
                      {"huge spans", 0, 0, 1 << 30, 1 << 30, 0, 0, 8, 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QORSmartPtr<QORVidLayGrid> grid = Make<QORVidLayGrid>();
    QORSmartPtr<QORVidWidget> w = Block(8, 4);
    // The child may resize to its cell, so a cell enlarged by a huge index or span would show in
    // the child's size as well as in the grid's.
    ASSERT_EQ(grid->Add(w, Make<QORVidLayGridConstraints>(row.row, row.column, row.rowSpan, row.columnSpan, 1, 1, 1, 1)),
              S_OK);
    grid->UpdateLayout();
    // Empty rows and columns take no room, so the child is at the grid's origin and the grid
    // has the child's size, however far or wide the constraints put it.
    EXPECT_FLOAT_EQ(w->GetDimension().GetX(), row.w);
    EXPECT_FLOAT_EQ(w->GetDimension().GetY(), row.h);
    EXPECT_FLOAT_EQ(grid->GetDimension().GetX(), 8.0f);
    EXPECT_FLOAT_EQ(grid->GetDimension().GetY(), 4.0f);
  }
}

TEST_F(QORVidLayoutTest, LayersAttachEachChildInTheCellWithinTheBorder) {
  struct Row {
    const char* name;
    // Attachment 1 means the near side, 2 the far side and 0 the middle; a resize flag of 1 fills
    // the cell. For the 20 x 10 block, "end" gives x = 10 + 70 - 20 = 60 and y = 5 + 30 - 10 = 25,
    // and "centre" gives 10 + 50 / 2 = 35 and 5 + 20 / 2 = 15.
    int hAttach, vAttach, hResize, vResize;
    float x, y, w, h;
  };
  // The layer is 100 x 50 with a border (10, 5, 20, 15): its cell is (10, 5, 70, 30).
  const Row rows[] = {{"filled", 1, 1, 1, 1, 10, 5, 70, 30},
                      {"start", 1, 1, 0, 0, 10, 5, 20, 10},
                      {"end", 2, 2, 0, 0, 60, 25, 20, 10},
                      {"centre", 0, 0, 0, 0, 35, 15, 20, 10}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QORSmartPtr<QORVidLayLayer> layer = Make<QORVidLayLayer>();
    // The order is left, top, right, bottom.
    layer->SetBorder(10, 5, 20, 15);
    layer->SetDimension(QORMathVector2Df(100, 50));
    QORSmartPtr<QORVidWidget> w = Block(20, 10);
    ASSERT_EQ(layer->Add(w, Make<QORVidLayGridConstraints>(0, 0, 1, 1, row.hAttach, row.vAttach, row.hResize,
                                                           row.vResize)),
              S_OK);
    layer->UpdateLayout();
    ExpectRect(w, row.x, row.y, row.w, row.h);
  }
  QORSmartPtr<QORVidLayLayer> unsized = Make<QORVidLayLayer>();
  unsized->SetBorder(1, 2, 3, std::numeric_limits<float>::quiet_NaN());
  unsized->AddChild(Block(20, 10));
  unsized->AddChild(Block(5, 30));
  unsized->UpdateLayout();
  // Children of a layer overlap, so the largest extents count and not their sums: 1 + 20 + 3 = 24
  // wide and 2 + 30 = 32 high, with the NaN border read as 0.
  ExpectRect(unsized, 0, 0, 24, 32);
}

TEST_F(QORVidLayoutTest, SideAttachedChildrenOfACollectionAndDialogsArePlacedFromTheirLaidOutSize) {
  QORSmartPtr<QORVidLayCollection> collection = Make<QORVidLayCollection>();
  QORSmartPtr<QORVidWidget> left = Block(20, 10), right = Block(30, 40);
  collection->AddChild(left);
  collection->AddChild(right);
  QORSmartPtr<QORVidLaySideAttachConstraints> l = Make<QORVidLaySideAttachConstraints>();
  // Kind 1 puts the near edge at the given coordinate: left at 5, top at 6.
  l->SetAttachment(1, 5, 1, 6);
  QORSmartPtr<QORVidLaySideAttachConstraints> r = Make<QORVidLaySideAttachConstraints>();
  // Kind 2 puts the far edge there, so the place depends on the size: 100 - 30 = 70 and 80 - 40 =
  // 40.
  r->SetAttachment(2, 100, 2, 80);
  collection->SetConstraints(left, l);
  collection->SetConstraints(right, r);
  collection->UpdateLayout();
  ExpectRect(left, 5, 6, 20, 10);
  ExpectRect(right, 70, 40, 30, 40);
  // The collection reaches to the farthest edges of its children, counted from its own origin.
  ExpectRect(collection, 0, 0, 100, 80);

  // A dialog attached by its bottom-right corner is placed from the size its content took.
  QORSmartPtr<QOR3DViewer> viewer = Make<QOR3DViewer>(800.0f, 600.0f);
  QORSmartPtr<QORVidCtlLabel> content = Make<QORVidCtlLabel>();
  content->SetText(QORUnicodeString("Radius"));
  QORVidFraDialogBox* dialog = QORVidShowInDialog(content, viewer, 2, 400, 300);
  ASSERT_TRUE(dialog);
  const QORMathVector2Df size = Text("Radius");
  ExpectRect(dialog, 400 - size.GetX(), 300 - size.GetY(), size.GetX(), size.GetY());
  // The content covers the same rectangle as the dialog, so the dialog adds no frame of its own to
  // the size.
  ExpectRect(content, 400 - size.GetX(), 300 - size.GetY(), size.GetX(), size.GetY());
  dialog->RequestDelayedDestruction();
}

TEST_F(QORVidLayoutTest, AWidgetSynchronisedWithTheViewpointIsSizedByItsContentAndPlacedByTheProjection) {
  QORSmartPtr<QOR3DViewer> viewer = Make<QOR3DViewer>(800.0f, 600.0f);
  QORSmartPtr<QORVidCtlLabel> label = Make<QORVidCtlLabel>();
  label->SetText(QORUnicodeString("Anchored"));
  QORSmartPtr<QORVidLay2DSyncToViewpointConstraints> sync = Make<QORVidLay2DSyncToViewpointConstraints>();
  sync->SetConnectionPoint(QORMathPoint2Df(5, 5));
  ASSERT_EQ(QORVidAddWidgetSyncWithViewpoint(label, sync, viewer->GetVizViewer()), S_OK);
  // Taken before the pass and compared after it, to show that sizing the label does not move it
  // away from its projected place.
  const QORMathVectorf projected = At(label);
  label->UpdateLayout(true);
  const QORMathVector2Df size = Text("Anchored");
  ExpectRect(label, projected.GetX(), projected.GetY(), size.GetX(), size.GetY());
  // The label's connection point (5, 5) is laid over the projected origin, so its left edge is at
  // 800 / 2 - 5 = 395.
  EXPECT_FLOAT_EQ(projected.GetX(), 395.0f) << "the model origin is seen at the viewer's centre";
  QORVidRemoveWidgetSyncWithViewpoint(label, nullptr, viewer);
}

TEST_F(QORVidLayoutTest, AMessageBoxThatNoClientSizedTakesTheSizeOfItsContentWhenShown) {
  QORVidFraMessageBox* box = new QORVidFraMessageBox(nullptr, "Box");
  box->SetText(QORUnicodeString("Replace the file?"));
  box->SetActionIcon(3);
  // Three separate bits stand for three buttons, hence the three widths and two gaps below.
  box->SetStandardButtons(1 | 4 | 8);
  EXPECT_EQ(box->GetDimension(), QORMathVector2Df(0, 0));
  // There is no call of UpdateLayout in this test: showing the box has to bring the size by
  // itself.
  box->SetVisibleFlag(1);
  const QORMathVector2Df text = Text("Replace the file?");
  const float pad = QORVidFraMessageBox::Padding, gap = QORVidFraMessageBox::Spacing;
  const float buttons = 3 * QORVidFraMessageBox::ButtonWidth + 2 * gap;
  // The icon with its text and the row of buttons lie one above the other, so the wider of the two
  // decides.
  EXPECT_FLOAT_EQ(box->GetDimension().GetX(),
                  2 * pad + std::max(QORVidFraMessageBox::IconSize + gap + text.GetX(), buttons));
  EXPECT_FLOAT_EQ(box->GetDimension().GetY(), 2 * pad + std::max(QORVidFraMessageBox::IconSize, text.GetY()) + gap +
                                                  QORVidFraMessageBox::ButtonHeight);
  box->RequestDelayedDestruction();
}

// Sizing code that lets a sibling go while the pass walks the children.
class QORTestDropper : public QORVidWidget {
 public:
  // A reference of its own, so the widget is still alive after the container has let it go.
  QORSmartPtr<QORVidWidget> victim;

 protected:
  void UpdateComputedMinimumDimension() override {
    QORVidWidget::UpdateComputedMinimumDimension();
    // Null from the second pass on, so the removal happens once.
    if (!victim) return;
    if (auto* container = QORSysDynamicCast<QORVidContainer>(GetFatherWidget())) container->RemoveChild(victim);
    // Gives up the dropper's reference in the middle of the pass. Unless the running pass holds
    // one itself, the widget is destroyed right here.
    victim = nullptr;
  }
};

TEST_F(QORVidLayoutTest, AChildLetGoWhileThePassRunsIsNotLaidOut) {
  QORSmartPtr<QORVidLayStack> stack = Make<QORVidLayStack>();
  QORSmartPtr<QORTestDropper> dropper = Make<QORTestDropper>();
  // Added before its victim, so the victim is still ahead when the dropper is sized and the walk
  // has to cope with a child that has gone.
  stack->AddChild(dropper);
  QORVidWidget* victim = new QORTestBlock(10, 10);
  stack->AddChild(victim);
  dropper->victim = victim;
  victim->Release();  // the stack and the dropper hold it
  // After this pass the bare pointer may no longer point to a widget and must not be used.
  stack->UpdateLayout(true);
  EXPECT_EQ(stack->GetChildWidgetCount(), 1);
  stack->UpdateLayout(true);
  // The remaining dropper has no content, so any size here would be left over from the 10 x 10
  // victim.
  ExpectRect(stack, 0, 0, 0, 0);
}

}  // namespace

// The demo's pictures as a user finds them: the demo host run with a pictures folder, its files read back.
#include "QOR3DAppDemoPictures.h"
#include "QORPng.h"
#include "QORRenderer.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct HostRun {
  int status = -1;
  std::string output;
};

// The host as a user starts it, its output and exit status kept. Started from this test, the
// sanitizer's leak check at the host's exit stops on the main thread's dynamic TLS table (its
// tracer takes a signal 11 and the run fails without a report), so these runs leave the check
// out; the ctest entry QOR3DAppDemoHostPictures runs the same pictures under it.
HostRun RunHost(const std::string& arguments) {
  HostRun run;
  const std::string command = "ASAN_OPTIONS=detect_leaks=0 " + std::string(QOR_DEMO_HOST) + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A folder of the test's own, removed with it.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "QOR3DAppDemoPictures-XXXXXX").string();
    if (mkdtemp(pattern.data())) _path = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!_path.empty()) fs::remove_all(_path, ignored);
  }
  const fs::path& Path() const { return _path; }

 private:
  fs::path _path;
};

std::vector<std::string> PlayedScenarios(const std::string& output) {
  std::vector<std::string> names;
  const std::regex line("^== ([a-z0-9-]+): ");
  size_t start = 0;
  while (start < output.size()) {
    size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    std::smatch m;
    const std::string text = output.substr(start, end - start);
    if (std::regex_search(text, m, line)) names.push_back(m[1]);
    start = end + 1;
  }
  return names;
}

// The pictures of a scenario: <scenario>-<nn>-<what>.png.
std::vector<fs::path> PicturesOf(const fs::path& folder, const std::string& scenario) {
  std::vector<fs::path> found;
  const std::regex name(scenario + "-[0-9][0-9]-[a-z0-9-]+\\.png");
  for (const fs::directory_entry& e : fs::directory_iterator(folder))
    if (std::regex_match(e.path().filename().string(), name)) found.push_back(e.path());
  std::sort(found.begin(), found.end());
  return found;
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

QORImage ReadBack(const fs::path& path) {
  QORImage image;
  std::string error;
  EXPECT_TRUE(QORPng::Read(path.string(), image, error)) << error;
  return image;
}

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
  bool Empty() const { return right < left || bottom < top; }
  bool Inside(const Box& o) const { return left >= o.left && top >= o.top && right <= o.right && bottom <= o.bottom; }
};

// Where two pictures of one size differ.
Box Difference(const QORImage& a, const QORImage& b) {
  Box box{a.GetWidth(), a.GetHeight(), -1, -1};
  for (int y = 0; y < a.GetHeight(); ++y)
    for (int x = 0; x < a.GetWidth(); ++x)
      if (!(a.GetPixel(x, y) == b.GetPixel(x, y))) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

class QOR3DAppDemoPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QORRenderer::IsAvailable()) GTEST_SKIP() << "no OpenGL device: " << QORRenderer::GetUnavailableReason();
    ASSERT_FALSE(_folder.Path().empty()) << "no temporary folder";
  }
  TempFolder _folder;
};

// Scenarios that draw nothing: settings read and written, colour roles bound to a stand-in widget, a panel
// edited control by control with no viewer of its own.
const std::set<std::string> kShowNothing = {"navigation-settings", "colour-templates", "colour-customisation"};
// Pictures of another size than one 800 x 600 viewer: a larger viewer, two 800 x 600 views side by side with 8
// columns between them.
const std::map<std::string, std::pair<int, int>> kViewerSizes = {{"navigation-bar", {1000, 800}},
                                                                 {"colour-templates-shown", {800 + 8 + 800, 600}}};

TEST_F(QOR3DAppDemoPicturesTest, EveryScenarioThatShowsAViewerLeavesPicturesOfItsSizeThatReadBack) {
  const fs::path folder = _folder.Path() / "made" / "by the host";
  const HostRun run = RunHost("--pictures '" + folder.string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("FAILED"), std::string::npos) << run.output;
  const std::vector<std::string> played = PlayedScenarios(run.output);
  ASSERT_GE(played.size(), 10u) << run.output;
  size_t total = 0;
  for (const std::string& scenario : played) {
    SCOPED_TRACE(scenario);
    const std::vector<fs::path> pictures = PicturesOf(folder, scenario);
    total += pictures.size();
    if (kShowNothing.count(scenario)) continue;
    EXPECT_FALSE(pictures.empty());
    const auto size = kViewerSizes.count(scenario) ? kViewerSizes.at(scenario) : std::make_pair(800, 600);
    for (const fs::path& p : pictures) {
      SCOPED_TRACE(p.filename().string());
      const QORImage image = ReadBack(p);
      EXPECT_EQ(image.GetWidth(), size.first);
      EXPECT_EQ(image.GetHeight(), size.second);
    }
  }
  // Nothing else lies in the folder, and the host counts what it wrote.
  EXPECT_EQ(static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator())), total);
  EXPECT_NE(run.output.find("pictures written: " + std::to_string(total) + " in " + folder.string()),
            std::string::npos)
      << run.output;
}

TEST_F(QOR3DAppDemoPicturesTest, TheSameRunWritesTheSameNames) {
  std::vector<std::vector<std::string>> names;
  for (const char* run : {"first", "second"}) {
    const fs::path folder = _folder.Path() / run;
    ASSERT_EQ(RunHost("--pictures '" + folder.string() + "' navigation-cube indicator-flags").status, 0);
    names.emplace_back();
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) names.back().push_back(e.path().filename());
    std::sort(names.back().begin(), names.back().end());
  }
  EXPECT_FALSE(names[0].empty());
  EXPECT_EQ(names[0], names[1]);
}

// Two pictures of one scenario around a step: they differ, and where the step acts only.
struct Step {
  const char* scenario;
  const char* before;
  const char* after;
  Box where;  // the difference lies inside
};

TEST_F(QOR3DAppDemoPicturesTest, APictureAfterAStepDiffersFromTheOneBeforeWhereTheStepActs) {
  const Step steps[] = {
      // The click on the cube's face turns the cube in its corner; the empty model around it stays as it was.
      {"navigation-cube", "navigation-cube-01-before-click.png", "navigation-cube-02-after-click.png",
       {600, 0, 799, 199}},
      // The robot moves along U with the drag, in the middle of the window where the selection lies.
      {"robot-drag", "robot-drag-01-before-drag.png", "robot-drag-02-after-drag.png", {200, 150, 799, 449}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.scenario);
    const fs::path folder = _folder.Path() / step.scenario;
    const HostRun run = RunHost("--pictures '" + folder.string() + "' " + step.scenario);
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_TRUE(fs::exists(folder / step.before)) << run.output;
    ASSERT_TRUE(fs::exists(folder / step.after)) << run.output;
    const QORImage before = ReadBack(folder / step.before), after = ReadBack(folder / step.after);
    ASSERT_EQ(before.GetWidth(), after.GetWidth());
    ASSERT_EQ(before.GetHeight(), after.GetHeight());
    const Box changed = Difference(before, after);
    EXPECT_FALSE(changed.Empty()) << "the step changed nothing on the screen";
    EXPECT_TRUE(changed.Inside(step.where)) << "changed from (" << changed.left << ", " << changed.top << ") to ("
                                            << changed.right << ", " << changed.bottom << ")";
  }
}

TEST_F(QOR3DAppDemoPicturesTest, AFolderThatCannotBeMadeIsReportedOnceAndTheScenariosStillPass) {
  const fs::path file = _folder.Path() / "a file";
  std::ofstream(file) << "not a folder";
  const HostRun run = RunHost("--pictures '" + (file / "pictures").string() + "' robot-drag navigation-cube");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Occurrences(run.output, "pictures: "), 1u) << run.output;
  EXPECT_NE(run.output.find("cannot be made"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("scenarios played: 2, failed: 0"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("pictures written: 0"), std::string::npos) << run.output;
}

TEST_F(QOR3DAppDemoPicturesTest, APictureThatCannotBeWrittenIsReportedOnceAndTheScenariosStillPass) {
  // A folder stands where the first picture would go, so that writing it fails; the cube plays before the robot.
  const fs::path folder = _folder.Path() / "pictures";
  fs::create_directories(folder / "navigation-cube-01-before-click.png" / "in the way");
  const HostRun run = RunHost("--pictures '" + folder.string() + "' robot-drag navigation-cube");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Occurrences(run.output, "pictures: "), 1u) << run.output;
  EXPECT_NE(run.output.find("navigation-cube-01-before-click.png"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("scenarios played: 2, failed: 0"), std::string::npos) << run.output;
  // Pictures stop at the first failure rather than report one per step.
  EXPECT_TRUE(PicturesOf(folder, "robot-drag").empty());
}

TEST_F(QOR3DAppDemoPicturesTest, TheReadmePicturesAreTheThreeChosenOnes) {
  const fs::path folder = _folder.Path() / "readme";
  const HostRun run = RunHost("--readme-pictures '" + folder.string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    names.insert(e.path().filename());
    const QORImage image = ReadBack(e.path());
    EXPECT_EQ(image.GetWidth(), 800);
    EXPECT_EQ(image.GetHeight(), 600);
  }
  EXPECT_EQ(names, (std::set<std::string>{"robot-and-cube.png", "crown-menu.png", "indicator-flags.png"}));
}

TEST(QOR3DAppDemoPicturesComposition, PicturesSideBySideKeepTheirPixelsTopsAlignedWithTheGapBetween) {
  const QORRgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
  const QORImage joined = QOR3DAppDemoPictures::SideBySide({QORImage(3, 2, red), QORImage(), QORImage(4, 5, blue)},
                                                           2, white);
  ASSERT_EQ(joined.GetWidth(), 3 + 2 + 4);
  ASSERT_EQ(joined.GetHeight(), 5);
  EXPECT_EQ(joined.GetPixel(0, 0), red);
  EXPECT_EQ(joined.GetPixel(2, 1), red);
  EXPECT_EQ(joined.GetPixel(2, 2), white);  // below the shorter picture
  EXPECT_EQ(joined.GetPixel(3, 0), white);  // the gap
  EXPECT_EQ(joined.GetPixel(4, 4), white);
  EXPECT_EQ(joined.GetPixel(5, 0), blue);
  EXPECT_EQ(joined.GetPixel(8, 4), blue);
  EXPECT_TRUE(QOR3DAppDemoPictures::SideBySide({QORImage(), QORImage()}, 2, white).IsEmpty());
}

}  // namespace

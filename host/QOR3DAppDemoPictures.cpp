// The demo's pictures: taken only when asked for, named by scenario and step, written through the PNG writer.
#include "QOR3DAppDemoPictures.h"

#include "QORHeadlessSession.h"
#include "QORPng.h"
#include "QORViewer.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <system_error>

namespace {
// Keeps the demo's picture settings and progress in one static object that the public functions
// share. Start switches pictures on once the folder is there, and BeginScenario resets the count
// and the comparison picture before each scenario. The taking functions first ask whether the step
// is wanted, then draw, then pass the picture to Write, which names it, stores it and records its
// path. The first failed write switches everything off until the next Start.
struct State {
  bool on = false;
  std::string folder;
  std::ostream* report = nullptr;
  std::map<std::pair<std::string, std::string>, std::string> chosen;
  std::string scenario;
  int scenarioCount = 0;
  // The last picture taken in the scenario, written or not: what a gesture that changed nothing is compared with.
  QORImage last;
  std::vector<std::string> written;
};

// Pictures side by side stand apart by a white band.
constexpr int kGap = 8;
constexpr QORRgba kBetween{255, 255, 255, 255};

State& Get() {
  static State state;
  return state;
}

// The sizes are compared first because memcmp reads as many bytes from b as a holds. Two empty
// pictures are the same without a look at their data.
bool Same(const QORImage& a, const QORImage& b) {
  return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
         (a.IsEmpty() || std::memcmp(a.GetData(), b.GetData(), a.GetStride() * a.GetHeight()) == 0);
}

// Off after the first failure: one clear report rather than one per step, and no drawing for nothing.
void GiveUp(const std::string& why) {
  // The report stream is null until Start has been called. Paths already written stay listed.
  State& s = Get();
  if (s.report) *s.report << "pictures: " << why << "; the scenarios play on without pictures\n";
  s.on = false;
}

bool Write(const QORImage& picture, const std::string& what) {
  State& s = Get();
  // Set before the returns below, so the next comparison uses this picture even if its file fails.
  s.last = picture;
  std::string name;
  if (s.chosen.empty()) {
    std::ostringstream n;
    // The third picture of "crown-menu", for the step "Menu popped", becomes
    // crown-menu-03-menu-popped.png. Two digits are a minimum, so picture 100 keeps all three.
    n << QOR3DAppDemoPictures::FileWord(s.scenario) << "-" << std::setw(2) << std::setfill('0') << s.scenarioCount + 1
      << "-" << QOR3DAppDemoPictures::FileWord(what) << ".png";
    name = n.str();
  } else {
    auto found = s.chosen.find({s.scenario, what});
    if (found == s.chosen.end()) return false;
    name = found->second;
  }
  const std::string path = (std::filesystem::path(s.folder) / name).string();
  std::string error;
  if (!QORPng::Write(picture, path, error)) {
    GiveUp(error);
    return false;
  }
  // Counted only once the file is there, so the numbers in the names have no gaps: a step skipped
  // as unchanged uses none up.
  ++s.scenarioCount;
  s.written.push_back(path);
  return true;
}

// Drawing happens only for a picture that will be written.
bool Wanted(const std::string& what) {
  const State& s = Get();
  // An empty choice means every step is wanted.
  return s.on && (s.chosen.empty() || s.chosen.count({s.scenario, what}) > 0);
}

QORImage PictureOf(QORHeadlessSession& session, const std::vector<QORViewer*>& viewers) {
  if (viewers.empty()) return session.TakePicture(session.GetCurrentViewer());
  std::vector<QORImage> pictures;
  for (QORViewer* viewer : viewers) pictures.push_back(session.TakePicture(viewer));
  return QOR3DAppDemoPictures::SideBySide(pictures, kGap, kBetween);
}
}  // namespace

bool QOR3DAppDemoPictures::Start(const std::string& folder, std::ostream& report) {
  State& s = Get();
  // Only the address is kept, so the stream must outlive the picture taking: GiveUp may write to
  // it much later.
  s.report = &report;
  s.folder = folder;
  s.written.clear();
  // Off until the folder is proven, so a failed Start also ends the pictures of an earlier one.
  s.on = false;
  if (folder.empty()) {
    report << "pictures: no folder was given; the scenarios play on without pictures\n";
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // An existing folder is no error to create_directories. The second test catches a path that gave
  // no error and still is no folder.
  if (error || !std::filesystem::is_directory(folder)) {
    report << "pictures: the folder " << folder << " cannot be made ("
           << (error ? error.message() : std::string("a file of that name is in the way"))
           << "); the scenarios play on without pictures\n";
    return false;
  }
  s.on = true;
  return true;
}

void QOR3DAppDemoPictures::Stop() { Get().on = false; }

bool QOR3DAppDemoPictures::IsOn() { return Get().on; }

const std::string& QOR3DAppDemoPictures::GetFolder() { return Get().folder; }

void QOR3DAppDemoPictures::Choose(const std::map<std::pair<std::string, std::string>, std::string>& chosen) {
  // Start does not touch the choice, so it can be made before or after; an empty map brings back
  // every picture.
  Get().chosen = chosen;
}

void QOR3DAppDemoPictures::BeginScenario(const std::string& scenario) {
  State& s = Get();
  s.scenario = scenario;
  s.scenarioCount = 0;
  // An empty picture differs in size from any drawn one, so the first TakeIfChanged of a scenario
  // is not held back by the previous scenario.
  s.last = QORImage();
}

int QOR3DAppDemoPictures::GetScenarioCount() { return Get().scenarioCount; }

const std::vector<std::string>& QOR3DAppDemoPictures::GetWritten() { return Get().written; }

bool QOR3DAppDemoPictures::TakeIfChanged(QORHeadlessSession& session, const std::string& what) {
  if (!Wanted(what)) return false;
  QORImage picture = PictureOf(session, {});
  if (picture.IsEmpty() || Same(picture, Get().last)) return false;
  return Write(picture, what);
}

// Writes even a picture equal to the last one, and becomes what the next TakeIfChanged compares
// with.
bool QOR3DAppDemoPictures::Take(QORHeadlessSession& session, const std::string& what,
                                const std::vector<QORViewer*>& viewers) {
  if (!Wanted(what)) return false;
  QORImage picture = PictureOf(session, viewers);
  if (picture.IsEmpty()) return false;
  return Write(picture, what);
}

// No step name is known yet, so this asks only whether pictures are on. When they are off it gives
// an empty picture, which SideBySide leaves out.
QORImage QOR3DAppDemoPictures::Snapshot(QORHeadlessSession& session) {
  return IsOn() ? session.TakePicture(session.GetCurrentViewer()) : QORImage();
}

bool QOR3DAppDemoPictures::TakeSideBySide(const std::string& what, const std::vector<QORImage>& snapshots) {
  if (!Wanted(what)) return false;
  const QORImage picture = SideBySide(snapshots, kGap, kBetween);
  return !picture.IsEmpty() && Write(picture, what);
}

// Pictures of 100x50 and 60x80 with a gap of 8 give 168x80: the second starts at 108, and the
// space under the first keeps the background colour. Pictures are aligned at the top.
QORImage QOR3DAppDemoPictures::SideBySide(const std::vector<QORImage>& pictures, int gap, QORRgba between) {
  int width = 0, height = 0, shown = 0;
  for (const QORImage& p : pictures) {
    if (p.IsEmpty()) continue;
    width += p.GetWidth();
    height = std::max(height, p.GetHeight());
    ++shown;
  }
  if (shown == 0) return QORImage();
  // Gaps stand only between pictures that are shown, and a negative gap counts as 0.
  width += std::max(gap, 0) * (shown - 1);
  QORImage result(width, height, between);
  int left = 0;
  for (const QORImage& p : pictures) {
    if (p.IsEmpty()) continue;
    // Copied row by row because the result's rows are longer than the picture's. The offset takes
    // four bytes per pixel.
    for (int y = 0; y < p.GetHeight(); ++y)
      std::memcpy(result.GetData() + y * result.GetStride() + static_cast<std::size_t>(left) * 4,
                  p.GetData() + y * p.GetStride(), p.GetStride());
    left += p.GetWidth() + std::max(gap, 0);
  }
  return result;
}

std::string QOR3DAppDemoPictures::FileWord(const std::string& what) {
  std::string word;
  // Unsigned, because isalnum and tolower are undefined for negative values, which bytes above 127
  // can be as plain char.
  for (unsigned char c : what) {
    // "Robot & Cube!" becomes "robot-cube": a run of other characters gives one dash, and none at
    // either end.
    if (std::isalnum(c))
      word += static_cast<char>(std::tolower(c));
    else if (!word.empty() && word.back() != '-')
      word += '-';
  }
  while (!word.empty() && word.back() == '-') word.pop_back();
  // Text without a letter or digit, such as "!!!", would leave the name empty.
  return word.empty() ? std::string("picture") : word;
}

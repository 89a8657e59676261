// The headless session: environment and folders set up and given back, the main loop, and the
// application frame built and torn down.
#include "QORHeadlessSession.h"

#include "QORManipulator.h"
#include "QORPickPath.h"
#include "QORPicker.h"
#include "QORVizViewer.h"
#include "QORWeakRef.h"

#include "QOR3DMultiViewpointViewer.h"
#include "QORCheck.h"
#include "QORGetViewpointAnimationMode.h"
#include "QORGetEnv.h"
#include "QORHeadlessScenarios.h"
#include "QORKeyboardDevice.h"
#include "QORMouseEvent.h"
#include "QOROMModule.h"
#include "QORRecord.h"
#include "QORSysSettingRepository.h"
#include "QORTransaction.h"
#include "QORVidPointerEditor.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {
QORHeadlessSession* g_current = nullptr;

const char* const kInstallPathVariable = "QORInstallPath";
const char* const kUserSettingPathVariable = "QORUserSettingPath";
const char* const kResourceFolder = "share/QOR3DAppImmersiveDialog";

// Folder of the library that holds this code, which the platform's libraries share.
fs::path PlatformLibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&PlatformLibraryFolder), &info) && info.dli_fname) {
    std::error_code ec;
    fs::path lib = fs::canonical(info.dli_fname, ec);
    if (ec) lib = fs::absolute(info.dli_fname, ec);
    return lib.parent_path();
  }
  return fs::current_path();
}

// mkdtemp under the system's temporary folder: the name is unpredictable and the folder is
// made for this process only (mode 0700), so no other user can plant files in it.
std::string MakeTemporaryFolder() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "QORUserSettings-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    CheckFailure__("cannot create the temporary user settings folder", pattern.c_str(), __FILE__, __LINE__);
    throw std::runtime_error("cannot create the temporary user settings folder");
  }
  return pattern;
}
}  // namespace

QORHeadlessSession::SavedVariable QORHeadlessSession::Save(const char* name) {
  SavedVariable saved;
  saved.name = name;
  if (const char* old = QORGetEnvValue(name)) saved.value = old;
  return saved;
}

std::string QORHeadlessSession::GetDefaultInstallPath() {
  fs::path libs = PlatformLibraryFolder();
  fs::path nearest = (libs.parent_path() / kResourceFolder).lexically_normal();
  std::error_code ec;
  if (!fs::is_directory(nearest, ec)) {
    fs::path multiarch = (libs.parent_path().parent_path() / kResourceFolder).lexically_normal();
    if (fs::is_directory(multiarch, ec)) return multiarch.string();
  }
  return nearest.string();
}

QORHeadlessSession::QORHeadlessSession() { Start(GetDefaultInstallPath()); }

QORHeadlessSession::QORHeadlessSession(const std::string& installPath) { Start(installPath); }

void QORHeadlessSession::Start(const std::string& installPath) {
  if (g_current) {
    Check_TRUE_Failed__("QORHeadlessSession::GetCurrent() == nullptr", "a headless session is already running",
                        __FILE__, __LINE__);
    throw std::logic_error("a headless session is already running");
  }
  _userSettingPath = MakeTemporaryFolder();
  _installPath = installPath;
  _savedInstallPath = Save(kInstallPathVariable);
  _savedUserSettingPath = Save(kUserSettingPathVariable);
  QORSetEnv(kInstallPathVariable, _installPath.c_str());
  QORSetEnv(kUserSettingPathVariable, _userSettingPath.c_str());
  // A repository reads the settings folder once, as it opens: those opened before would keep
  // the caller's folder, those opened during the session its removed temporary one.
  QORSysSettingRepository::ForgetAll();
  QORRecord* record = QORRecord::GetMain();
  _savedCapture = record->IsCapture();
  _savedReplay = record->IsReplay();
  _savedViewpointAnimationMode = QORGetViewpointAnimationMode();
  _savedCheckQuiet = QORCheckLog::SetQuiet(false);
  QORCheckLog::SetQuiet(_savedCheckQuiet);
  _application = QORSmartPtr<QORApplication>::Adopt(new QORApplication());
  _presenter = std::make_unique<QORHeadlessWindowPresenter>();
  g_current = this;
}

QORHeadlessSession::~QORHeadlessSession() {
  // What waits for the transaction's end may still use the application (removing its
  // time-outs), so it goes first; the application's own end may hand over more.
  QORTransaction::End();
  // Its panels are the frame's: they go with it.
  _presenter.reset();
  // Whoever follows a viewer may hand objects to the cleaner as the viewer dies.
  DestroyFrame();
  QORTransaction::End();
  _application.Reset();
  QORTransaction::End();
  QORSysSettingRepository::ForgetAll();
  QORRecord* record = QORRecord::GetMain();
  record->SetCapture(_savedCapture);
  record->SetReplay(_savedReplay);
  QORSetViewpointAnimationMode(_savedViewpointAnimationMode);
  QORCheckLog::SetQuiet(_savedCheckQuiet);
  QORHeadlessScenarios::Forget();
  for (const SavedVariable* v : {&_savedInstallPath, &_savedUserSettingPath})
    QORSetEnv(v->name.c_str(), v->value ? v->value->c_str() : nullptr);
  std::error_code ec;
  fs::remove_all(_userSettingPath, ec);
  if (ec)
    QORSysLogAbend(("cannot remove the temporary user settings folder " + _userSettingPath).c_str(), __FILE__,
                   __LINE__);
  g_current = nullptr;
}

QORHeadlessSession* QORHeadlessSession::GetCurrent() { return g_current; }

int QORHeadlessSession::EndTransaction() { return QORTransaction::End(); }

int QORHeadlessSession::AdvanceTime(int ms) { return _application->AdvanceTime(ms); }

int QORHeadlessSession::RunMainLoopTurn() { return _application->RunMainLoopTurn(); }

long long QORHeadlessSession::GetCurrentTime() const { return _application->GetCurrentTime(); }

HRESULT QORHeadlessSession::LoadLibrary(const char* name) {
  if (name && _loadedLibraries.count(name)) return S_FALSE;
  QORHeadlessScenarios::BeginLoading(name ? name : "");
  const HRESULT loaded = QORLoadModule(name);
  QORHeadlessScenarios::EndLoading();
  if (FAILED(loaded)) return loaded;
  // Mapped by an earlier session: its initialisers do not run again.
  if (loaded == S_FALSE) QORHeadlessScenarios::RegisterAgain(name);
  _loadedLibraries.insert(name);
  return S_OK;
}

QOR3DViewer* QORHeadlessSession::CreateViewer(float width, float height, ViewerKind kind) {
  if (!_layout) {
    _context = QORSmartPtr<QORFrmContext>::Adopt(new QORFrmContext());
    _context->MakeCurrent();
    _editor = QORSmartPtr<QORFrmEditor>::Adopt(new QORFrmEditor());
    _editor->MakeCurrent();
    _layout = QORSmartPtr<QORFrmLayout>::Adopt(new QORFrmLayout());
    _layout->MakeCurrent();
  }
  QORSmartPtr<QOR3DViewer> viewer = QORSmartPtr<QOR3DViewer>::Adopt(
      kind == ViewerKind::MultiViewpoint ? new QOR3DMultiViewpointViewer(width, height)
                                         : new QOR3DViewer(width, height));
  QORSmartPtr<QORFrmWindow> window = QORSmartPtr<QORFrmWindow>::Adopt(new QORFrmWindow(viewer));
  _layout->AddWindow(window);
  _layout->SetCurrentWindow(window);
  return viewer.Get();
}

QORFrmWindow* QORHeadlessSession::GetCurrentWindow() const {
  return _layout ? _layout->GetCurrentWindow() : nullptr;
}

QORViewer* QORHeadlessSession::GetCurrentViewer() const {
  QORFrmWindow* window = GetCurrentWindow();
  return window ? window->GetViewer() : nullptr;
}

void QORHeadlessSession::DestroyFrame() {
  if (_layout) {
    while (_layout->GetWindowCount() > 0) _layout->RemoveWindow(_layout->GetWindow(_layout->GetWindowCount()));
  }
  _layout.Reset();
  _editor.Reset();
  _context.Reset();
}

namespace {
QORMouseDevice* MouseOf(QORViewer* viewer) { return viewer ? viewer->GetMouseDevice() : nullptr; }
QORKeyboardDevice* KeyboardOf(QORViewer* viewer) { return viewer ? viewer->GetKeyboardDevice() : nullptr; }

// What the host found under the pointer: the viewer's pick there, and, while an editor drags a
// tree of the scene, from the same walk, what lies there besides that tree (the tree held while
// the pick runs: a pick source may run code).
struct QORHeadlessPointed {
  QORSmartPtr<QORPickPath> pick;
  QORSmartPtr<QORBaseUnknown> leftOut;
  QORSmartPtr<QORPickPath> leftOutPick;
  QORSmartPtr<QORManipulator> hold;
};

// The manipulator named, else the one the viewer picks at the position; where nothing is picked
// the pointer is over the view's empty space, which the visualisation viewer's background
// indicator stands for (components tell a press in empty space by it). The pick is held until
// the event is dispatched: the pointed manipulator must outlive the pick's weak link.
QORManipulator* PointedAt(QORViewer* viewer, float x, float y, QORManipulator* named, QORHeadlessPointed& pointed) {
  if (named || !viewer) return named;
  pointed.leftOut = viewer->GetEventPickLeftOut();
  QORPickPath* besides = nullptr;
  pointed.pick = QORSmartPtr<QORPickPath>::Adopt(
      viewer->Pick(x, y, QORPicker::DefaultPixelTolerance, nullptr, pointed.leftOut.Get(), besides));
  pointed.leftOutPick = QORSmartPtr<QORPickPath>::Adopt(besides);
  if (pointed.pick)
    pointed.hold = QORSmartPtr<QORManipulator>(pointed.pick->GetManipulator());
  else if (QORVizViewer* viz = viewer->GetVizViewer())
    pointed.hold = QORSmartPtr<QORManipulator>(viz->GetDefaultBackgroundIndicator());
  return pointed.hold.Get();
}

// The current viewer's mouse acts at the pixel (act is given the mouse, the pixel, the clock
// and what lies under the pixel); -1 without a mouse. What the session picked answers the
// viewer's editors too when they ask the same at the same pixel, so that a move is picked once.
template <class Act>
int AtPixel(const QORHeadlessSession& session, float x, float y, QORManipulator* pointed, Act act) {
  QORViewer* viewer = session.GetCurrentViewer();
  QORMouseDevice* mouse = MouseOf(viewer);
  if (!mouse) return -1;
  QORHeadlessPointed found;
  QORManipulator* under = PointedAt(viewer, x, y, pointed, found);
  const bool picked = !pointed;
  // The dispatch may close the viewer's window.
  QORBaseUnknown_WR followed(picked ? viewer : nullptr);
  if (picked) viewer->HoldEventPick(x, y, found.pick.Get(), found.leftOut.Get(), found.leftOutPick.Get());
  const int done = act(mouse, QORMathPoint2Df(x, y), static_cast<unsigned int>(session.GetCurrentTime()), under);
  // Followed from the viewer itself: while it lives, the reference names it.
  if (QORBaseUnknown* still = followed.Peek()) static_cast<QORViewer*>(still)->ReleaseEventPick();
  return done;
}
}  // namespace

int QORHeadlessSession::PressMouse(float x, float y, int button, unsigned int modifiers, QORManipulator* pointed) {
  return AtPixel(*this, x, y, pointed, [&](QORMouseDevice* mouse, const QORMathPoint2Df& at, unsigned int time,
                                           QORManipulator* under) {
    return mouse->PressButton(at, button, modifiers, time, under);
  });
}

int QORHeadlessSession::MoveMouse(float x, float y, unsigned int modifiers, QORManipulator* pointed) {
  return AtPixel(*this, x, y, pointed, [&](QORMouseDevice* mouse, const QORMathPoint2Df& at, unsigned int time,
                                           QORManipulator* under) { return mouse->Move(at, modifiers, time, under); });
}

int QORHeadlessSession::ReleaseMouse(float x, float y, int button, unsigned int modifiers, QORManipulator* pointed) {
  return AtPixel(*this, x, y, pointed, [&](QORMouseDevice* mouse, const QORMathPoint2Df& at, unsigned int time,
                                           QORManipulator* under) {
    return mouse->ReleaseButton(at, button, modifiers, time, under);
  });
}

int QORHeadlessSession::DragMouse(float x, float y, int steps, unsigned int modifiers, QORManipulator* pointed,
                                  int stepMs) {
  QORMouseDevice* mouse = MouseOf(GetCurrentViewer());
  if (!mouse) return -1;
  if (steps < 1) steps = 1;
  const QORMathPoint2Df from = mouse->GetPointerPosition();
  int taken = 0;
  for (int i = 1; i <= steps; ++i) {
    if (stepMs > 0) AdvanceTime(stepMs);
    // A time-out may have closed the window: the current viewer is asked again at each step.
    mouse = MouseOf(GetCurrentViewer());
    if (!mouse) break;
    float t = static_cast<float>(i) / static_cast<float>(steps);
    QORMathPoint2Df to(from.GetX() + (x - from.GetX()) * t, from.GetY() + (y - from.GetY()) * t);
    if (MoveMouse(to.GetX(), to.GetY(), modifiers, pointed) == 1) ++taken;
  }
  return taken;
}

int QORHeadlessSession::MoveMouseBy(float dx, float dy, int steps, unsigned int modifiers, QORManipulator* pointed,
                                     int stepMs) {
  QORMouseDevice* mouse = MouseOf(GetCurrentViewer());
  if (!mouse) return -1;
  const QORMathPoint2Df from = mouse->GetPointerPosition();
  return DragMouse(from.GetX() + dx, from.GetY() + dy, steps, modifiers, pointed, stepMs);
}

int QORHeadlessSession::DoubleClickMouse(float x, float y, int button, unsigned int modifiers,
                                         QORManipulator* pointed) {
  int taken = 0;
  for (int click = 0; click < 2; ++click) {
    const int pressed = PressMouse(x, y, button, modifiers, pointed);
    if (pressed < 0) return -1;
    taken += pressed;
    if (ReleaseMouse(x, y, button, modifiers, pointed) < 0) return -1;
  }
  return taken;
}

bool QORHeadlessSession::GetMousePosition(float& x, float& y) const {
  QORMouseDevice* mouse = MouseOf(GetCurrentViewer());
  if (!mouse) return false;
  x = mouse->GetPointerPosition().GetX();
  y = mouse->GetPointerPosition().GetY();
  return true;
}

int QORHeadlessSession::PressKey(int keyCode) {
  QORKeyboardDevice* keyboard = KeyboardOf(GetCurrentViewer());
  return keyboard ? keyboard->PressKey(keyCode, static_cast<unsigned int>(GetCurrentTime())) : -1;
}

int QORHeadlessSession::ReleaseKey(int keyCode) {
  QORKeyboardDevice* keyboard = KeyboardOf(GetCurrentViewer());
  return keyboard ? keyboard->ReleaseKey(keyCode, static_cast<unsigned int>(GetCurrentTime())) : -1;
}

int QORHeadlessSession::SetModifierKeys(unsigned int mask) {
  QORKeyboardDevice* keyboard = KeyboardOf(GetCurrentViewer());
  return keyboard ? keyboard->SetGeneralModifiers(mask, static_cast<unsigned int>(GetCurrentTime())) : -1;
}

int QORHeadlessSession::TypeText(const std::string& utf8) {
  QORSmartPtr<QORVidPointerEditor> editor =
      QORSmartPtr<QORVidPointerEditor>::Adopt(QORVidPointerEditor::Find(GetCurrentViewer()));
  return editor ? editor->GetKeyboardFocus().TypeText(utf8) : -1;
}

int QORHeadlessSession::TapKey(int keyCode) {
  const int pressed = PressKey(keyCode);
  if (pressed < 0) return -1;
  return pressed + ReleaseKey(keyCode);
}

// QORHeadlessSession: the host side of a test or of the demo: environment, folders, the main
// application, the application frame with its viewers, and the operations that stand for the
// user and the passing of time.
#pragma once

#include "QOR3DViewer.h"
#include "QORApplication.h"
#include "QORFrmContext.h"
#include "QORFrmEditor.h"
#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORHeadlessWindowPresenter.h"
#include "QORImage.h"
#include "QORMouseDevice.h"
#include "QORTypes.h"
#include "QORVar.h"

#include <memory>
#include <optional>
#include <set>
#include <string>

// A session points QORInstallPath at the library's installed resources and
// QORUserSettingPath at a fresh temporary folder of its own, so that nothing touches the
// user's home, and owns the main application. Destroying it ends the transaction, tears the
// frame down (DestroyFrame), destroys the application with its pending time-outs, removes the
// temporary folder, forgets the settings repositories opened in it (they read the settings
// folder once; QORSysSettingRepository::ForgetAll, done as it starts too) and the scenarios
// registered for it (QORHeadlessScenarios) and gives
// the two variables, the record and replay flags, the viewpoint animation mode and the check
// log's quiet setting back the values they had before. The check log itself is the process's:
// counts taken before a session and after it are compared.
//
// The frame. A session has no frame until CreateViewer builds it: a current editor, a current
// workbench context and a current layout, made once; then each call adds a window with a new 3D
// viewer to the layout and makes that window current. The layout holds the windows and each
// window its viewer.
//
// One session at a time: constructing a second while one lives is a programming error,
// reported and thrown as std::logic_error.
class QORHeadlessSession {
 public:
  // Resources found beside the platform's libraries: <folder of the libraries>/../share/
  // QOR3DAppImmersiveDialog, as the build and an install both lay them out (one folder
  // further up when the libraries lie in a per-architecture sub-folder of lib).
  QORHeadlessSession();
  // Resources in installPath, taken as it is.
  explicit QORHeadlessSession(const std::string& installPath);
  ~QORHeadlessSession();
  QORHeadlessSession(const QORHeadlessSession&) = delete;
  QORHeadlessSession& operator=(const QORHeadlessSession&) = delete;

  // The session alive, or null.
  static QORHeadlessSession* GetCurrent();
  // Where the library's resources are looked for, as the default constructor finds it.
  static std::string GetDefaultInstallPath();

  QORApplication* GetApplication() const { return _application.Get(); }
  // What shows the component framework's windows in the viewers while the session lives.
  QORHeadlessWindowPresenter* GetWindowPresenter() const { return _presenter.get(); }
  const std::string& GetInstallPath() const { return _installPath; }
  const std::string& GetUserSettingPath() const { return _userSettingPath; }

  // Ends the current transaction: the cleaner's objects are released. Returns how many.
  int EndTransaction();
  // Advances the application's clock by ms, running the time-outs that fall due (see
  // QORApplication::AdvanceTime). Returns how many ran.
  int AdvanceTime(int ms);
  // One turn of the main loop: the pending main-loop subscriptions run.
  int RunMainLoopTurn();
  long long GetCurrentTime() const;

  // Loads lib<name>.so by its plain name and runs its registrations (QORLoadModule): S_OK, or
  // S_FALSE when this session loaded it already. A library an earlier session loaded stays
  // mapped; loading it again gives this session the scenarios it registers
  // (QORHeadlessScenarios), so that each session sees those of the libraries it loaded.
  HRESULT LoadLibrary(const char* name);

  // The 3D viewer CreateViewer makes: a plain one (QOR3DViewer), or one that shows side
  // viewpoints beside its main one (QOR3DMultiViewpointViewer, which serves
  // QORI3DMultiViewpointViewer).
  enum class ViewerKind { Single, MultiViewpoint };

  // A new window of the current layout, showing a new 3D viewer of the kind asked of width x
  // height support units, made the current window (the frame is built first when there is
  // none). Returns the viewer, held by its window.
  QOR3DViewer* CreateViewer(float width, float height, ViewerKind kind = ViewerKind::Single);
  // The frame's parts; null before the first CreateViewer and after DestroyFrame.
  QORFrmLayout* GetLayout() const { return _layout.Get(); }
  QORFrmEditor* GetEditor() const { return _editor.Get(); }
  QORFrmContext* GetContext() const { return _context.Get(); }
  // The layout's current window and its viewer; null when there is none.
  QORFrmWindow* GetCurrentWindow() const;
  QORViewer* GetCurrentViewer() const;
  // Tears the frame down, the viewers first: each window leaves the layout, the most recent
  // first, and its viewer dies (announcing it) while the layout, the editor and the context are
  // still current; then the layout, the editor and the context go, in this order. Nothing
  // without a frame.
  void DestroyFrame();

  // Pictures of a viewer, as a user would see it now: the viewer's graphic size in pixels, its
  // 3D scene drawn by QORRenderer (the background colour alone where no device can draw), then
  // its 2D overlay painted over it (QORVidOverlayPainter: laid out,
  // back to front). An empty picture for a null viewer or one of no size. Taking a picture
  // draws nothing else and changes nothing but the overlay's layout, which is brought up to date.
  QORImage TakePicture(QORViewer* viewer) const;
  // The same written as a PNG file (QORPng::Write: complete or not at all). false, with the
  // reason in error when given, for an empty picture or a file that cannot be written.
  bool WritePicture(QORViewer* viewer, const std::string& path, std::string* error = nullptr) const;

  // Simulated input through the current viewer's devices, stamped with the application's
  // clock (GetCurrentTime, wrapped to 32 bits). Positions are in the viewer's support units
  // from its upper-left corner, buttons QORMouseDevice::LeftButton to FifthButton, modifiers
  // QORDeviceEvent masks (Shift 1, Ctrl 4, Alt 8) carried by the mouse events (the keyboard's
  // modifier keys are pressed with SetModifierKeys). The manipulator under the pointer is what
  // the viewer picks at the event's position (QORViewer::Pick), as on a real screen, and over
  // nothing the view's background indicator (QORVizViewer::GetDefaultBackgroundIndicator);
  // entry and leave follow the pick as the pointer moves, and that pick answers the viewer's own
  // editors asking the same at that pixel while the event is dispatched (QORViewer::HoldEventPick),
  // as does, from the same walk, what lies there besides the tree an editor drags (QORViewer::
  // SetEventPickLeftOut);
  // a caller that names one (pointed, not null)
  // gives it instead, as a platform test of the mouse machinery does. Each mouse operation returns what the device's dispatch
  // returns (1: a plugged mouse-device editor took it, 0: the default editor had it), or -1
  // without a current viewer or for an input the device refuses (a button held already, a
  // release of a button not held).
  int PressMouse(float x, float y, int button = QORMouseDevice::LeftButton, unsigned int modifiers = 0,
                 QORManipulator* pointed = nullptr);
  int MoveMouse(float x, float y, unsigned int modifiers = 0, QORManipulator* pointed = nullptr);
  int ReleaseMouse(float x, float y, int button = QORMouseDevice::LeftButton, unsigned int modifiers = 0,
                   QORManipulator* pointed = nullptr);
  // steps moves (at least 1) in equal steps from the pointer (where the last event happened or
  // the platform moved the cursor since; the origin before either) to (x, y), each stepMs after
  // the previous one on the application's clock (which runs the time-outs that fall due).
  // Returns how many moves a plugged editor took, -1 when nothing was moved.
  int DragMouse(float x, float y, int steps = 1, unsigned int modifiers = 0, QORManipulator* pointed = nullptr,
                int stepMs = 0);
  // The same, by (dx, dy) from the pointer: what the user's hand does, wherever the cursor went.
  int MoveMouseBy(float dx, float dy, int steps = 1, unsigned int modifiers = 0, QORManipulator* pointed = nullptr,
                  int stepMs = 0);
  // Two clicks at (x, y) with no time between them: the second press is a double click. Returns
  // how many of the two presses a plugged editor took, -1 when the device refused one.
  int DoubleClickMouse(float x, float y, int button = QORMouseDevice::LeftButton, unsigned int modifiers = 0,
                       QORManipulator* pointed = nullptr);
  // Where the current viewer's pointer is; false without a current viewer.
  bool GetMousePosition(float& x, float& y) const;
  // A key of the current viewer's keyboard down or up (QORKeyboardDevice key codes, a letter
  // its upper-case character); the modifier keys held become exactly those of mask. Each
  // returns the callbacks called, -1 without a current viewer.
  int PressKey(int keyCode);
  int ReleaseKey(int keyCode);
  int SetModifierKeys(unsigned int mask);

  // Typing. A left press on a 2D field of the current viewer gives it the keyboard focus (see
  // QORVidKeyboardFocus); TypeText types utf8 into it one character at a time, each judged by
  // the field as it is typed, and the keys QORKeyboardDevice::KeyReturn, KeyTab, KeyEscape and
  // KeyBackspace, pressed with PressKey, confirm, move on, give up and erase. Returns how many
  // characters the field took, -1 without a current viewer or a focused field.
  int TypeText(const std::string& utf8);
  // A key pressed and released at once.
  int TapKey(int keyCode);

 private:
  void Start(const std::string& installPath);

  struct SavedVariable {
    std::string name;
    std::optional<std::string> value;
  };
  static SavedVariable Save(const char* name);

  SavedVariable _savedInstallPath;
  SavedVariable _savedUserSettingPath;
  int _savedCapture = 0;
  int _savedReplay = 0;
  int _savedViewpointAnimationMode = 1;
  bool _savedCheckQuiet = false;
  std::set<std::string> _loadedLibraries;
  std::string _installPath;
  std::string _userSettingPath;
  QORSmartPtr<QORApplication> _application;
  std::unique_ptr<QORHeadlessWindowPresenter> _presenter;
  QORSmartPtr<QORFrmContext> _context;
  QORSmartPtr<QORFrmEditor> _editor;
  QORSmartPtr<QORFrmLayout> _layout;
};

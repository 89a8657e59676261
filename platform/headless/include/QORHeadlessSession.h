// QORHeadlessSession: the host side of a test or of the demo: environment, folders, the main
// application, and the operations that stand for the user and the passing of time.
#pragma once

#include "QORApplication.h"
#include "QORTypes.h"
#include "QORVar.h"

#include <optional>
#include <string>

// A session points QORInstallPath at the library's installed resources and
// QORUserSettingPath at a fresh temporary folder of its own, so that nothing touches the
// user's home, and owns the main application. Destroying it ends the transaction, destroys
// the application with its pending time-outs, removes the temporary folder and gives the two
// variables, and the record and replay flags, back the values they had before.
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

  // Loads lib<name>.so by its plain name and runs its registrations (QORLoadModule).
  HRESULT LoadLibrary(const char* name);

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
  std::string _installPath;
  std::string _userSettingPath;
  QORSmartPtr<QORApplication> _application;
};

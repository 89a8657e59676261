// Helpers of the layout and picking tests: making widgets, the test sheets' install path, and a dialog shown for a widget.
#pragma once

#include "QORGetEnv.h"
#include "QORViewer.h"
#include "QORVidFraDialogBox.h"

#include <filesystem>
#include <string>
#include <utility>

template <class T, class... A>
QORSmartPtr<T> QORVidMake(A&&... args) {
  return QORSmartPtr<T>::Adopt(new T(std::forward<A>(args)...));
}

// Points QORInstallPath at a folder while it lives (the test sheets' by default), then gives the
// variable back the value it had.
class QORVidTestInstallPath {
 public:
  explicit QORVidTestInstallPath(const std::string& folder = StylesFolder()) {
    const char* previous = QORGetEnvValue("QORInstallPath");
    _had = previous != nullptr;
    if (previous) _previous = previous;
    QORSetEnv("QORInstallPath", folder.c_str());
  }
  ~QORVidTestInstallPath() { QORSetEnv("QORInstallPath", _had ? _previous.c_str() : nullptr); }
  QORVidTestInstallPath(const QORVidTestInstallPath&) = delete;
  QORVidTestInstallPath& operator=(const QORVidTestInstallPath&) = delete;

  static std::string StylesFolder() { return (std::filesystem::path(QOR_WIDGETS2D_TEST_DIR) / "styles").string(); }

 private:
  bool _had = false;
  std::string _previous;
};

// A shown dialog in the viewer holding content, attached by the given side kinds at (x, y).
inline QORVidFraDialogBox* QORVidShowInDialog(QORVidWidget* content, QORViewer* viewer, int kind, float x, float y) {
  QORSmartPtr<QORVidLaySideAttachConstraints> corner = QORVidMake<QORVidLaySideAttachConstraints>();
  corner->SetAttachment(kind, x, kind, y);
  QORVidFraLayoutData data;
  data.SetSideAttachConstraints(corner);
  QORVidFraDialogBox* dialog =
      QORVidCreateDialog(content, QORVidFraBoxProperties("Dialog", 32), data, viewer->GetVizViewer(), 0);
  if (dialog) dialog->SetVisibleFlag(1);
  return dialog;
}

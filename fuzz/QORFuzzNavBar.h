// QORFuzzNavBar: a navigation bar over a viewer of the run's session, made as a client command makes
// it, with a client that keeps the last zoom-to-scale entry the bar validated.
#pragma once

#include "QORFuzzSupport.h"

#include "QOR3DAppVNavBar.h"
#include "QOR3DAppVNavBarWidget.h"
#include "QOR3DAppVNavBarZoomToScaleValidateNotif.h"
#include "QORCommand.h"
#include "QORVidCtlLineEditor.h"

#include <optional>

namespace QORFuzz {

class NavBarClient : public QORCommand {
 public:
  struct Entry {
    double ratio;
    std::string text;
  };
  void OnValidate(QORCallbackEvent, QORCallbackManager*, QORNotification* notification, void*, QORCallback) {
    if (auto* validated = QORSysDynamicCast<QOR3DAppVNavBarZoomToScaleValidateNotif>(notification))
      last = Entry{validated->GetZoomToScaleRatio(), validated->GetZoomToScaleText().str()};
  }
  std::optional<Entry> last;
};

// Made once, in the target's initialisation, and kept for the run: the bar and its widget live as
// long as the process, as in the application.
struct NavBar {
  NavBar() {
    QOR_FUZZ_EXPECT(SUCCEEDED(Session().LoadLibrary("QOR3DAppImmersiveDialog")), "the library does not load");
    QORViewer* viewer = Session().CreateViewer(1000.0f, 800.0f);
    client = QORSmartPtr<NavBarClient>::Adopt(new NavBarClient());
    bar = new QOR3DAppVNavBar(viewer, true, QORListValQORUnicodeString());
    client->AddCallback(bar, QOR3DAppVNavBar::ZoomToScaleValidate(), &NavBarClient::OnValidate);
    widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(bar->GetWidget());
    QOR_FUZZ_EXPECT(widget != nullptr, "the bar has no widget");
    editor = QORSysDynamicCast<QORVidCtlLineEditor>(widget->TryRetrieveSypNamedObject("ZoomToScaleLineEditor"));
    QOR_FUZZ_EXPECT(editor && editor->GetValidator(), "the zoom-to-scale field or its validator is missing");
    Session().EndTransaction();
  }
  // Ends the bar as its client does, before the session that holds its viewer ends.
  ~NavBar() {
    if (bar) bar->RequestDelayedDestruction();
    Session().EndTransaction();
  }
  QORSmartPtr<NavBarClient> client;
  QOR3DAppVNavBar* bar = nullptr;
  QOR3DAppVNavBarWidget* widget = nullptr;
  QORVidCtlLineEditor* editor = nullptr;
};

inline NavBar& TheNavBar() {
  static NavBar navBar;
  return navBar;
}

}  // namespace QORFuzz

// Test fixture of the pallet's tests: a session with the library loaded and a frame of its own (the pallet component's UI template and the workbench's resource catalogue) in a folder ahead of the library's resources.
#pragma once

#include "QOR3DAppSessionTest.h"
#include "QORCAfrComponent.h"
#include "QORCAfrComponentServices.h"
#include "QORICAfrComponent.h"
#include "QORRecord.h"
#include "QORVidWidget.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class QOR3DAppPalletTestFrame : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    frame = user / "frame";
    std::filesystem::create_directories(frame / "resources/styles");
    std::filesystem::create_directories(frame / "resources/msgcatalog");
    std::ofstream(frame / "resources/styles/TestFrame.xml") << R"(<?xml version="1.0"?>
<UITemplates>
  <Component Name="Pallet" Type="AfrFraPanel" Controller="QORCAfrPalletController">
    <Element Name="MainTabContainerView" Type="AfrFraPanel"/>
    <Element Name="SculptContainerView" Type="AfrFraPanel" Window="1">
      <Element Name="ToolsContainerView" Type="AfrWindowGroup">
        <Element Name="Hammer" Type="AfrFraPanel"/>
      </Element>
    </Element>
    <Element Name="PalletWindow" Type="AfrFraWindow" Window="1"/>
  </Component>
</UITemplates>
)";
    std::ofstream(frame / "resources/msgcatalog/QORTovelWorkbench.QORRsc")
        << "Sculpt.IconName = I_Sculpt\nXContainerView.IconName = I_X\nContainerView.IconName = I_Bare\n"
           "AbCd.IconName = I_AbCd\n";
    const std::string install = frame.string() + ":" + session->GetInstallPath();
    QORSetEnv("QORInstallPath", install.c_str());
    for (const char* v : {"KUV_USE_DISPLAY_MODES_TAB_AS_PALLET", "KUV_HIDE_PALLET", "KUV_TRX_ACTIVE_TAB"})
      QORSetEnv(v, nullptr);
  }
  void TearDown() override {
    for (const char* v : {"KUV_USE_DISPLAY_MODES_TAB_AS_PALLET", "KUV_HIDE_PALLET", "KUV_TRX_ACTIVE_TAB"})
      QORSetEnv(v, nullptr);
    QORRecord::GetMain()->SetReplay(0);
    QORRecord::GetMain()->SetCapture(0);
    QORCAfrComponentServices::DeleteAllComponents();
    session->EndTransaction();
    ReleaseWidgets();
    session->EndTransaction();
    QOR3DAppSessionTest::TearDown();
  }

  // The frame with its current workbench and layout, then the pallet component.
  QORSmartPtr<QORICAfrComponent> MakePallet(const char* workbench = "QORTovelWorkbench") {
    session->CreateViewer(400, 300);
    session->GetContext()->SetWorkbenchName(QORString(workbench));
    QORICAfrComponent* c = nullptr;
    QORCAfrComponentServices::QORCAfrInstantiateComponent(c, QORString("TestFrame.xml"), QORString("Pallet"),
                                                          QORString("MainPallet"));
    return QORSmartPtr<QORICAfrComponent>::Adopt(c);
  }
  static QORSmartPtr<QORICAfrComponent> Child(QORICAfrComponent* c, const char* name) {
    QORICAfrComponent* child = nullptr;
    if (c) c->FindChild(QORString(name), child);
    return QORSmartPtr<QORICAfrComponent>::Adopt(child);
  }
  static QORSmartPtr<QORICAfrComponent> Get(const char* name) {
    QORICAfrComponent* c = nullptr;
    QORCAfrComponentServices::QORCAfrGetComponent(QORString(name), c);
    return QORSmartPtr<QORICAfrComponent>::Adopt(c);
  }
  static QORCAfrComponent* Impl(QORICAfrComponent* c) {
    return c ? QORSysDynamicCast<QORCAfrComponent>(c->GetImpl()) : nullptr;
  }
  static bool Visible(QORICAfrComponent* c) {
    bool v = false;
    if (c) c->GetVisibility(v);
    return v;
  }
  // A client widget as the toolkit has them: its creation reference is its own, which the frame
  // may hand to the end of a transaction (a page's control takes its content along); the test
  // holds one more and lets the widget go at the end if nobody did.
  QORSmartPtr<QORVidWidget> Widget(const char* name) {
    QORSmartPtr<QORVidWidget> w(new QORVidWidget(nullptr, QORString(name)));
    widgets.push_back(w);
    return w;
  }
  void ReleaseWidgets() {
    for (QORSmartPtr<QORVidWidget>& w : widgets)
      if (!w->IsDelayedDestructionRequested()) w->RequestDelayedDestruction();
    widgets.clear();
  }

  std::filesystem::path frame;
  std::vector<QORSmartPtr<QORVidWidget>> widgets;
};

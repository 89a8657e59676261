// The navigation bar over a headless viewer as its client makes it, and a client command that
// records every notification the bar sends.
#pragma once

#include "QOR3DAppCameraListSubWidget.h"
#include "QOR3DAppSessionTest.h"
#include "QOR3DAppVNavBar.h"
#include "QOR3DAppVNavBarWidget.h"
#include "QOR3DViewer.h"
#include "QORVidCtlButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A client command subscribed to the bar's six callback names; it records each notification.
class QORNavBarClient : public QORCommand {
 public:
  struct Received {
    std::string event;
    QORSmartPtr<QORNotification> notification;
  };
  void Subscribe(QOR3DAppVNavBar* bar) {
    for (const char* name : {QOR3DAppVNavBar::CameraAction(), QOR3DAppVNavBar::PlaneViewAction(),
                             QOR3DAppVNavBar::StretchViewAction(), QOR3DAppVNavBar::ZoomToScaleLockPressed(),
                             QOR3DAppVNavBar::ZoomToScaleValidate(), QOR3DAppVNavBar::MotionButtonPressed()})
      AddCallback(bar, name, &QORNavBarClient::OnEvent);
  }
  void OnEvent(QORCallbackEvent event, QORCallbackManager*, QORNotification* notification, void*, QORCallback) {
    received.push_back({event, QORSmartPtr<QORNotification>(notification)});
  }
  template <class T>
  T* Last() const {
    return received.empty() ? nullptr : QORSysDynamicCast<T>(received.back().notification.Get());
  }
  std::vector<Received> received;
};

class QOR3DAppVNavBarFixture : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    viewer = session->CreateViewer(1000.0f, 800.0f);
    client = QORSmartPtr<QORNavBarClient>(new QORNavBarClient());
    client->Release();
  }
  void TearDown() override {
    EndBar();
    client = nullptr;
    QOR3DAppSessionTest::TearDown();
  }
  // Ends the bar as its client does, and the transaction with it.
  void EndBar() {
    if (bar) bar->RequestDelayedDestruction();
    bar = nullptr;
    session->EndTransaction();
  }
  void MakeBar(const std::vector<const char*>& cameras = {}) {
    QORListValQORUnicodeString names;
    for (const char* name : cameras) names.Append(QORUnicodeString(name));
    bar = new QOR3DAppVNavBar(viewer, true, names);
    client->Subscribe(bar);
  }
  QOR3DAppVNavBarWidget* Widget() const { return QORSysDynamicCast<QOR3DAppVNavBarWidget>(bar->GetWidget()); }
  QOR3DAppCameraListSubWidget* List() const {
    return QORSysDynamicCast<QOR3DAppCameraListSubWidget>(Widget()->GetCameraList());
  }
  template <class T>
  T* Child(const char* name) const {
    return QORSysDynamicCast<T>(Widget()->TryRetrieveSypNamedObject(name));
  }
  int Click(const char* name) const {
    QORVidCtlButton* button = Child<QORVidCtlButton>(name);
    return button ? button->PerformClick() : -1;
  }

  QOR3DViewer* viewer = nullptr;
  QORSmartPtr<QORNavBarClient> client;
  QOR3DAppVNavBar* bar = nullptr;
};

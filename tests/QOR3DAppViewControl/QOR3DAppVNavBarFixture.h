// The navigation bar over a headless viewer as its client makes it, and a client command that
// records every notification the bar sends.
#pragma once

#include "QOR3DAppCameraListSubWidget.h"
#include "QOR3DAppSessionTest.h"
#include "QOR3DAppVNavBar.h"
#include "QOR3DAppVNavBarWidget.h"
#include "QOR3DViewer.h"
#include "QORKeyboardDevice.h"
#include "QORVidCtlAbstractItemsView.h"
#include "QORVidCtlButton.h"
#include "QORVidPointerEditor.h"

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
  // Where the user aims at a control of the bar: the middle of it as it is laid out now. False
  // when the pointer cannot reach it there (hidden, without room, or under another control).
  bool PixelOf(QORVidWidget* control, float& x, float& y) const {
    if (!control) return false;
    control->UpdateLayout();
    control->GetPositionInViewer(x, y);
    x += control->GetDimension().GetX() / 2.0f;
    y += control->GetDimension().GetY() / 2.0f;
    QORVidWidget* reached = QORVidPointerEditor::ControlAt(viewer, QORMathPoint2Df(x, y));
    return reached && (reached == control || reached == QORVidKeyboardFocus::FieldOf(control));
  }
  // A click of the user on control, a while after the last one (so that two are no double
  // click): what the session's press returns (1 when the 2D controls took it), -1 when the
  // control cannot be reached.
  int ClickOn(QORVidWidget* control, int button = QORMouseDevice::LeftButton) const {
    float x = 0.0f, y = 0.0f;
    if (!PixelOf(control, x, y)) return -1;
    session->AdvanceTime(kPauseBetweenClicks);
    session->MoveMouse(x, y);
    const int pressed = session->PressMouse(x, y, button);
    session->ReleaseMouse(x, y, button);
    return pressed;
  }
  int DoubleClickOn(QORVidWidget* control) const {
    float x = 0.0f, y = 0.0f;
    if (!PixelOf(control, x, y)) return -1;
    session->AdvanceTime(kPauseBetweenClicks);
    session->MoveMouse(x, y);
    return session->DoubleClickMouse(x, y);
  }
  int Click(const char* name) const { return ClickOn(Child<QORVidWidget>(name)); }
  // The user clicks in field, types text over what it shows and ends with the key given (Return,
  // or Tab to leave the field). Returns how many characters the field took, -1 when the field
  // cannot be reached.
  int TypeInto(QORVidWidget* field, const char* text, int endKey = QORKeyboardDevice::KeyReturn) const {
    if (ClickOn(field) < 0) return -1;
    // Typing nothing over the selected text is erasing it.
    if (!*text) session->TapKey(QORKeyboardDevice::KeyBackspace);
    const int typed = session->TypeText(text);
    session->TapKey(endKey);
    return typed;
  }
  int TypeInto(const char* name, const char* text, int endKey = QORKeyboardDevice::KeyReturn) const {
    return TypeInto(Child<QORVidWidget>(name), text, endKey);
  }
  // Where the user aims at a row of the camera list: the middle of its camera's name. False when
  // the pointer reaches something else there than the row (its name being edited, say).
  bool RowPixel(int row, float& x, float& y, float part = 0.5f) const {
    QORVidCtlAbstractItemsView* view = List() ? List()->GetItemsView() : nullptr;
    QORVidWidget* name = view ? QORSysDynamicCast<QORVidWidget>(view->FindRowElement(row, "CameraNameEditor")) : nullptr;
    if (!name) return false;
    name->UpdateLayout();
    name->GetPositionInViewer(x, y);
    x += name->GetDimension().GetX() / 2.0f;
    y += name->GetDimension().GetY() * part;
    return QORVidPointerEditor::ControlAt(viewer, QORMathPoint2Df(x, y)) == view->GetRowWidget(row);
  }
  // A click on a row, or a double click; -1 when the row cannot be reached.
  int ClickRow(int row) const {
    float x = 0.0f, y = 0.0f;
    if (!RowPixel(row, x, y)) return -1;
    session->AdvanceTime(kPauseBetweenClicks);
    const int pressed = session->PressMouse(x, y);
    session->ReleaseMouse(x, y);
    return pressed;
  }
  int DoubleClickRow(int row) const {
    float x = 0.0f, y = 0.0f;
    if (!RowPixel(row, x, y)) return -1;
    session->AdvanceTime(kPauseBetweenClicks);
    return session->DoubleClickMouse(x, y);
  }
  // The user drags a row onto another and lets go over its upper half (before it) or its lower
  // half (after it); false when either row cannot be reached.
  bool DragRow(int from, int onto, bool after) const {
    float x = 0.0f, y = 0.0f, tx = 0.0f, ty = 0.0f;
    if (!RowPixel(from, x, y) || !RowPixel(onto, tx, ty, after ? 0.8f : 0.2f)) return false;
    session->AdvanceTime(kPauseBetweenClicks);
    session->PressMouse(x, y);
    session->DragMouse(tx, ty, 4);
    session->ReleaseMouse(tx, ty);
    return true;
  }
  // Longer than the double-click time.
  static constexpr int kPauseBetweenClicks = 600;

  QOR3DViewer* viewer = nullptr;
  QORSmartPtr<QORNavBarClient> client;
  QOR3DAppVNavBar* bar = nullptr;
};

// Test fixture of the mouse-menu tests: a session with the library loaded, menus and buttons styled from the shipped sheet, and helpers to read their layout.
#pragma once

#include "QOR3DAppCrownMenuSettings.h"
#include "QOR3DAppCtlMouseMenuButton.h"
#include "QOR3DAppMouseMenu.h"
#include "QOR3DAppSessionTest.h"
#include "QORCAfrComponentServices.h"
#include "QORCommandHeader.h"
#include "QORICAfrComponent.h"
#include "QORRecord.h"
#include "QORVidLayCollection.h"
#include "QORVidLaySideAttachConstraints.h"

#include <cmath>
#include <vector>

class QOR3DAppMouseMenuTestFrame : public QOR3DAppSessionTest {
 protected:
  void SetUp() override {
    QOR3DAppSessionTest::SetUp();
    ASSERT_TRUE(SUCCEEDED(session->LoadLibrary("QOR3DAppImmersiveDialog")));
    QOR3DAppMouseMenu::_ActivePopButton = -1;
    QOR3DAppCrownMenuSettings::SetSelectedCrownMenuHeader(nullptr);
  }
  void TearDown() override {
    QORCAfrComponentServices::DeleteAllComponents();
    session->EndTransaction();
    buttons.clear();
    menus.clear();
    headers.clear();
    QOR3DAppMouseMenu::_ActivePopButton = -1;
    QOR3DAppCrownMenuSettings::SetSelectedCrownMenuHeader(nullptr);
    QORRecord::GetMain()->SetReplay(0);
    session->EndTransaction();
    QOR3DAppSessionTest::TearDown();
  }

  // A menu of 200 x 200, plain unless ringName contains "Crown".
  QOR3DAppMouseMenu* MakeMenu(const char* ringName = "MouseMenuContainerView") {
    menus.push_back(QORSmartPtr<QOR3DAppMouseMenu>::Adopt(new QOR3DAppMouseMenu()));
    QOR3DAppMouseMenu* menu = menus.back().Get();
    menu->SetRingButtonName(QORString(ringName));
    menu->SetDimension(QORMathVector2Df(200.0f, 200.0f));
    return menu;
  }
  // A button of 20 x 20 styled as a ring button, or as the middle button.
  QOR3DAppCtlMouseMenuButton* MakeButton(const char* name, float weight = 1.0f, bool middle = false) {
    buttons.push_back(QORSmartPtr<QOR3DAppCtlMouseMenuButton>::Adopt(
        new QOR3DAppCtlMouseMenuButton(nullptr, QORString(name))));
    QOR3DAppCtlMouseMenuButton* button = buttons.back().Get();
    button->SetCustomStyle(QORUnicodeString("QOR3DAppMouseMenu.QORSYPStyle"),
                           QORUnicodeString(middle ? "QOR3DAppMouseMenuMiddleButton" : "QOR3DAppMouseMenuButton"),
                           QORUnicodeString(""));
    button->SetWeight(weight);
    button->SetDimension(QORMathVector2Df(20.0f, 20.0f));
    return button;
  }
  QORCommandHeader* MakeHeader(const char* name, int available = 1) {
    headers.push_back(QORSmartPtr<QORCommandHeader>::Adopt(new QORCommandHeader(QORString(name))));
    headers.back()->SetAvailable(available);
    return headers.back().Get();
  }
  // The menu that a component's child element presents; null when there is none.
  static QOR3DAppMouseMenu* MenuOfElement(QORICAfrComponent* component, const char* container) {
    QORICAfrComponent* child = nullptr;
    if (component) component->FindChild(QORString(container), child);
    QORSmartPtr<QORICAfrComponent> held = QORSmartPtr<QORICAfrComponent>::Adopt(child);
    QORBaseUnknown* object = nullptr;
    if (held) held->GetElementObject(object);
    QORBaseUnknown_var keep = QORBaseUnknown_var::Adopt(object);
    return object ? QORSysDynamicCast<QOR3DAppMouseMenu>(object->GetImpl()) : nullptr;
  }
  static void Fill(QOR3DAppMouseMenu* menu, const std::vector<QORVidWidget*>& items) {
    for (QORVidWidget* item : items) menu->Add(QORBaseUnknown_var(item));
    menu->Update();
  }
  // The slot index the menu selects with the mouse at (dx, dy) from the pop point (100, 100).
  static int SelectAt(QOR3DAppMouseMenu* menu, float dx, float dy) {
    menu->PopAt(QORMathPoint2Df(100.0f, 100.0f));
    menu->SetMousePoint(QORMathPoint2Df(100.0f + dx, 100.0f + dy));
    menu->UpdateSelection();
    return menu->GetSelectedIndex();
  }
  static int SelectAtAngle(QOR3DAppMouseMenu* menu, double degrees, double distance) {
    const double a = degrees * 3.14159265358979323846 / 180.0;
    return SelectAt(menu, static_cast<float>(std::cos(a) * distance), static_cast<float>(std::sin(a) * distance));
  }
  // The centre of a laid-out button relative to the menu's centre.
  static bool PlacedAt(QOR3DAppMouseMenu* menu, QORVidWidget* button, float& x, float& y) {
    QORVidLayCollection* collection = QORSysDynamicCast<QORVidLayCollection>(button->GetFatherWidget());
    auto* c = collection ? QORSysDynamicCast<QORVidLaySideAttachConstraints>(collection->GetConstraints(button)) : nullptr;
    if (!c) return false;
    x = c->GetX() + button->GetDimension().GetX() * 0.5f - menu->GetDimension().GetX() * 0.5f;
    y = c->GetY() + button->GetDimension().GetY() * 0.5f - menu->GetDimension().GetY() * 0.5f;
    return true;
  }

  std::vector<QORSmartPtr<QOR3DAppMouseMenu>> menus;
  std::vector<QORSmartPtr<QOR3DAppCtlMouseMenuButton>> buttons;
  std::vector<QORSmartPtr<QORCommandHeader>> headers;
};

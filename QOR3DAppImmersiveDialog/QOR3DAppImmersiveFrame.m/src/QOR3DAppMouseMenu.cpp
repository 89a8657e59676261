// The crown mouse menu: rings and their layout, the directional selection, the gesture from pop to release, its collection and its meta-class builder.
#include "QOR3DAppMouseMenu.h"

#include "QOR3DAppCrownMenuSettings.h"
#include "QOR3DAppCtlMouseMenuButton.h"
#include "QOR3DAppImmersiveDialogModule.h"
#include "QOR3DAppMouseEditorWrapper.h"
#include "QOR3DKeyboardListener.h"
#include "QORSYPBeginStoryboard.h"
#include "QORBoxingOf.h"
#include "QORCAfrComponentControllerArg.h"
#include "QORCAfrComponentServices.h"
#include "QORCheck.h"
#include "QORCommandHeader.h"
#include "QORDeviceEvent.h"
#include "QORFrmContext.h"
#include "QORFrmLayout.h"
#include "QORFrmWindow.h"
#include "QORGraphicWindow.h"
#include "QORICAfrComponent.h"
#include "QORICAfrComponentController.h"
#include "QORISYPCollection.h"
#include "QORKeybdEvent.h"
#include "QORKeyboardDevice.h"
#include "QORMotionEvent.h"
#include "QORMouseDevice.h"
#include "QORMouseEvent.h"
#include "QORRecord.h"
#include "QORReleaseEvent.h"
#include "QORSYP.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORSysSettingRepository.h"
#include "QORViewer.h"
#include "QORViewerEvent.h"
#include "QORVidCtlButton.h"
#include "QORVidGP.h"
#include "QORVidGPSquare.h"
#include "QORVidGetViewerDensity.h"
#include "QORVidMouseEventArgs.h"
#include "QORVidLayCollection.h"
#include "QORVidLayGrid.h"
#include "QORVidLayLayer.h"
#include "QORVidLaySideAttachConstraints.h"
#include "QORVidSpacer.h"
#include "QORVizViewer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

// Shows rings of command buttons around the pointer and starts the one that lies in the direction
// the pointer has moved. SetActivity opens the gesture: it records the pop point, starts the
// display delay and hooks up the mouse and keyboard. Moves then pass through TrackMouseAction and
// UpdateSelection to the slots' pick zones, and a release, key or modifier change ends in
// ReleaseMouseAction. Selection is an index into the items, so it relies on the order
// UpdateContainer gives them: middle, inner ring, outer ring. The mouse is answered only while
// _ActivePopButton holds 1, 2 or 3.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppMouseMenu, QORVidCtl)
QOR3DAPP_REGISTER_CLASS(QOR3DAppMouseMenu)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppMouseMenu)
QOR3DAPP_REGISTER_TIE(QORISYPCollection, QOR3DAppMouseMenu)

int QOR3DAppMouseMenu::_ActivePopButton = -1;

namespace {
constexpr const char* kStyleSheet = "QOR3DAppMouseMenu.QORSYPStyle";
constexpr double kPi = 3.14159265358979323846;

bool HasText(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Removes the first occurrence only, and returns the text unchanged when the part is not in it.
std::string Without(std::string text, const std::string& part) {
  const size_t at = text.find(part);
  if (at != std::string::npos) text.erase(at, part.size());
  return text;
}

// The header a starter's name stands for: the name less "StarterView", when it has it. The
// tracking asks it of the starter under the pointer at every move, so the last starter's header
// name is kept rather than cut out of its name again.
QORCommandHeader* StarterHeader(const QORString& name) {
  // Other names leave before the kept pair is touched, so they do not push out the last starter.
  if (!HasText(name.str(), "StarterView")) return nullptr;
  static std::string lastStarter, lastHeader;
  if (name.str() != lastStarter) {
    // Cut in the kept strings' own room: the selection passes from starter to starter as the
    // pointer sweeps the ring.
    lastHeader.assign(name.str());
    // The test above has already found the part in the name, so find cannot fail here.
    lastHeader.erase(lastHeader.find("StarterView"), std::strlen("StarterView"));
    lastStarter.assign(name.str());
  }
  return QORCommandHeader::GetHeaderFromList(lastHeader.c_str(), 1);
}

// Null stands alike for a missing control, an unknown name and an object of another type, so
// callers need a single test.
template <class T>
T* Part(const QORVidCtl* control, const char* name) {
  return control ? QORSysDynamicCast<T>(control->TryRetrieveSypNamedObject(QORUnicodeString(name))) : nullptr;
}

QORViewer* CurrentWindowViewer() {
  QORFrmLayout* layout = QORFrmLayout::GetCurrentLayout();
  QORFrmWindow* window = layout ? layout->GetCurrentWindow() : nullptr;
  return window ? window->GetViewer() : nullptr;
}

QORString CurrentWorkbench() {
  QORFrmContext* context = QORFrmContext::GetContext();
  return context ? context->GetWorkbenchName() : QORString("");
}
}  // namespace

QOR3DAppMouseMenu::QOR3DAppMouseMenu(QORCommand* father, const QORString& name)
    : QORVidCtl(father, name),
      _baseRadius(65.0),
      _activity(false),
      _mousePoint(0.0f, 0.0f),
      _ringCentre(0.0f, 0.0f),
      _selectedIndex(-1),
      _hoveredItem(nullptr),
      _priority(3, 1),
      _modifierCookie(0),
      _density(1.0f),
      _replay(false),
      _ringButtonName(""),
      _isReallyVisible(false),
      _settingsCookie(0),
      _cursorWarped(false),
      _cursorX(0),
      _cursorY(0) {
  const QORRecord* record = QORRecord::GetMain();
  // In a replay no storyboard is built, so SetActivity shows the menu at once and a recorded
  // gesture does not depend on a timer.
  _replay = record && record->IsReplay();
  _mouseEditor = QORSmartPtr<QOR3DAppMouseEditorWrapper>::Adopt(new (std::nothrow) QOR3DAppMouseEditorWrapper(
      this, static_cast<QOR3DAppMouseEditorWrapper::ActionSelector>(&QOR3DAppMouseMenu::SelectMouseAction),
      static_cast<QOR3DAppMouseEditorWrapper::PriorityGetter>(&QOR3DAppMouseMenu::GetPriority)));
  _keyboardListener = QORSmartPtr<QOR3DKeyboardListener>::Adopt(new (std::nothrow) QOR3DKeyboardListener(
      this, static_cast<QOR3DKeyboardListener::KeyHandler>(&QOR3DAppMouseMenu::OnKeyboardEvent)));
  if (!_replay) {
    float delay = 0.5f;
    // The default is set again on failure, in case the call changed the value before it failed.
    if (FAILED(QOR3DAppCrownMenuSettings::GetDelayTimeForCrownMenu(delay))) delay = 0.5f;
    _animation = QORSmartPtr<QORSYPIntAnimation>::Adopt(new (std::nothrow) QORSYPIntAnimation());
    QORSmartPtr<QORSYPStoryboard> storyboard = QORSmartPtr<QORSYPStoryboard>::Adopt(new (std::nothrow) QORSYPStoryboard());
    _beginStoryboard = QORSmartPtr<QORSYPBeginStoryboard>::Adopt(new (std::nothrow) QORSYPBeginStoryboard());
    if (_animation && storyboard && _beginStoryboard) {
      // The animation takes no time itself: its begin time, set by SetDelay, is the wait, after
      // which the visible flag goes to 1.
      _animation->SetDuration(QORSYPDuration(0.0));
      _animation->SetTo(1);
      storyboard->Append(_animation.Get());
      storyboard->SetTarget(this);
      storyboard->SetTargetProperty(QORUnicodeString("VisibleFlag"));
      _beginStoryboard->SetChild(storyboard.Get());
      // Called last, because it sets the time on the storyboard too, which it reaches as the child
      // attached just above.
      SetDelay(delay);
    }
  }
  if (QORSysSettingRepository* repository = QOR3DAppCrownMenuSettings::GetRepository())
    _settingsCookie = AddCallback(repository, QORSysSettingRepository_Updated, &QOR3DAppMouseMenu::OnCrownSettingsUpdated);
  // The menu stays hidden until its delay has elapsed; the visible flag tells the menu it is
  // really shown.
  SetVisibleFlag(0);
  // Through this link a visible flag set by the storyboard arrives in SetIsReallyVisible, which
  // keeps the shown menu within the window.
  QORSYP::Connect(this, QORUnicodeString("VisibleFlag"), this, QORUnicodeString("IsReallyVisible"), 1);
}

QOR3DAppMouseMenu::~QOR3DAppMouseMenu() {
  if (_settingsCookie != 0)
    if (QORSysSettingRepository* repository = QOR3DAppCrownMenuSettings::GetRepository())
      RemoveCallback(repository, _settingsCookie);
  _settingsCookie = 0;
  // The storyboard targets this menu, so it is stopped before anything else it could reach is
  // taken down.
  if (_beginStoryboard) _beginStoryboard->Stop();
  _beginStoryboard.Reset();
  _animation.Reset();
  if (_keyboardListener) {
    // The owner is cleared first, so a listener still held elsewhere cannot call back into the
    // destroyed menu.
    _keyboardListener->ClearOwner();
    _keyboardListener->AttachToViewer(nullptr);
  }
  _keyboardListener.Reset();
  if (_mouseEditor)
    if (QORViewer* viewer = CurrentWindowViewer()) viewer->RemoveMouseDeviceEditor(_mouseEditor.Get());
  _mouseEditor.Reset();
  if (_modifierCookie != 0) RemoveCallback(_modifierDevice.Peek(), _modifierCookie);
  _modifierCookie = 0;
  _popPoint.reset();
  _hoveredItem = nullptr;
}

bool QOR3DAppMouseMenu::IsCrownMenu() const { return HasText(_ringButtonName.str(), "Crown"); }

// Null means either an index out of range or a gap that PadRing put into a ring.
QORVidWidget* QOR3DAppMouseMenu::GetItemAt(int index) const {
  return index >= 0 && index < GetItemCount() ? _items[static_cast<size_t>(index)].Get() : nullptr;
}

QORMathPoint2Df QOR3DAppMouseMenu::GetPopPoint() const { return _popPoint ? *_popPoint : QORMathPoint2Df(0.0f, 0.0f); }

bool QOR3DAppMouseMenu::GetLastCursorWarp(int& x, int& y) const {
  x = _cursorX;
  y = _cursorY;
  return _cursorWarped;
}

// Places the menu without starting a gesture: no delay, editor or listener is involved, unlike in
// SetActivity.
void QOR3DAppMouseMenu::PopAt(const QORMathPoint2Df& point) {
  _popPoint = std::make_unique<QORMathPoint2Df>(point);
  _mousePoint = point;
  // The pointer is on the centre, which is the place of item 0, the middle slot.
  _selectedIndex = 0;
  PlaceAtPopPoint();
}

void QOR3DAppMouseMenu::PlaceAtPopPoint() {
  if (!_popPoint) return;
  // The rings are laid out about the menu's centre, which therefore sits on the pop point: the
  // slots are drawn and picked where the selection by direction expects them.
  SetPosition(_popPoint->GetX() - _ringCentre.GetX(), _popPoint->GetY() - _ringCentre.GetY());
  InvalidateLayout();
}

// ----- rings and layout -----

void QOR3DAppMouseMenu::SortItemsIntoRings() {
  _middle.clear();
  _inner.clear();
  _outer.clear();
  for (const QORSmartPtr<QORVidWidget>& entry : _items) {
    QOR3DAppCtlMouseMenuButton* button = QORSysDynamicCast<QOR3DAppCtlMouseMenuButton>(entry.Get());
    QORVidGPSquare* pickZone = Part<QORVidGPSquare>(button, "PickZone");
    // Gaps from an earlier sort are null and drop out here, so repeated sorting does not pile them
    // up. A widget without a pick zone, or with one of another name, also leaves the items.
    if (!pickZone) continue;
    if (pickZone->GetName() == "MiddleButtonPickZone") {
      if (!_middle.empty()) QORSysLogAbend("Multiple middle buttons defined!", __FILE__, __LINE__);
      _middle.emplace_back(button);
    } else if (pickZone->GetName() == "RingButtonPickZone") {
      // The weight is cut to a whole number first, so 2.7 still goes to the outer ring, while 1.9
      // and 3 go to the inner one.
      if (static_cast<int>(button->GetWeight()) == 2)
        _outer.emplace_back(button);
      else
        _inner.emplace_back(button);
    }
  }
  // An empty place stands in for a missing middle button, so that the inner ring starts at index 1
  // in each case, as UpdateSelection assumes.
  if (_middle.empty()) _middle.emplace_back();
  PadRing(_inner);
  PadRing(_outer);
  Slots items;
  items.reserve(_middle.size() + _inner.size() + _outer.size());
  items.insert(items.end(), _middle.begin(), _middle.end());
  items.insert(items.end(), _inner.begin(), _inner.end());
  items.insert(items.end(), _outer.begin(), _outer.end());
  _items.swap(items);
  // The hovered item keeps its place only while it is still an item.
  if (_hoveredItem && std::none_of(_items.begin(), _items.end(),
                                   [this](const QORSmartPtr<QORVidWidget>& e) { return e.Get() == _hoveredItem; }))
    _hoveredItem = nullptr;
}

// Spreads a ring whose size is no multiple of four by putting a gap after each button. One button
// becomes button, gap, gap, gap; two become button, gap, button, gap, and so sit opposite each
// other. Rings of 0, 4 or 8 are left as they are.
void QOR3DAppMouseMenu::PadRing(Slots& ring) {
  const size_t n = ring.size();
  const size_t m = (n + 3) / 4 * 4;
  if (m == n) return;
  Slots padded;
  // Room is taken for the larger result, as the gaps alone double the ring: three buttons already
  // fill six slots, more than m, which is 4.
  padded.reserve(std::max(m, 2 * n));
  for (const QORSmartPtr<QORVidWidget>& entry : ring) {
    padded.push_back(entry);
    padded.emplace_back();
  }
  while (padded.size() < m) padded.emplace_back();
  ring.swap(padded);
}

QORVidLayCollection* QOR3DAppMouseMenu::FindCollection(const char* name) const { return Part<QORVidLayCollection>(this, name); }

void QOR3DAppMouseMenu::UpdateContainer() {
  if (_items.empty()) return;
  // A menu that no template styled yet takes the sheet's own look for its flavour.
  if (!GetTemplateData())
    SetCustomStyle(QORUnicodeString(kStyleSheet),
                   QORUnicodeString(IsCrownMenu() ? "QOR3DAppCrownMenu" : "QOR3DAppMouseMenu"), QORUnicodeString(""));
  // Sorting comes before the clean-up and the layout below, since both work from the new items and
  // rings.
  SortItemsIntoRings();
  // Only the slots answer the pointer: the menu, its layer and its rings' collections span them
  // and would otherwise take the pixels between and over them.
  SetNeverPickedFlag(1);
  if (QORVidWidget* layer = Part<QORVidWidget>(this, "MouseMenuLayer")) layer->SetNeverPickedFlag(1);
  // A slot whose button left the items leaves the rings too, lest it be drawn and picked there.
  for (const char* name : {"LayFlow", "LayFlowOuter"})
    if (QORVidLayCollection* collection = FindCollection(name)) {
      collection->SetNeverPickedFlag(1);
      // Counting down keeps the indices still to be visited valid when a child is removed.
      for (int i = collection->GetChildWidgetCount() - 1; i >= 0; --i) {
        QORVidWidget* child = collection->GetChildWidget(i);
        if (child && std::none_of(_items.begin(), _items.end(),
                                  [child](const QORSmartPtr<QORVidWidget>& e) { return e.Get() == child; }))
          collection->RemoveChild(child);
      }
    }
  // Without a viewer the last known density stays in force.
  if (QORViewer* viewer = CurrentWindowViewer())
    if (QORVizViewer* vizViewer = viewer->GetVizViewer()) _density = QORVidGetViewerDensity(vizViewer);
  QORVidLayCollection* flow = FindCollection("LayFlow");
  // Set before any ring is laid out, as both rings and the square measure from it. Up to 8 inner
  // slots, gaps included, a crown uses 65, and above that 130; other menus keep the radius they
  // have.
  if (IsCrownMenu() && !_inner.empty()) _baseRadius = _inner.size() <= 8 ? 65.0 : 130.0;
  LayoutRing(flow, _middle, false, 0.0);
  LayoutRing(flow, _inner, true, 0.0);
  // The outer ring lies 50 beyond the inner one, so at 115 for a base radius of 65.
  LayoutRing(FindCollection("LayFlowOuter"), _outer, true, 50.0);
  // Comes after the rings, because LayoutRing computes the centre that the square is placed about.
  PlaceRingSquare();
}

void QOR3DAppMouseMenu::PlaceRingSquare() {
  QORVidGPSquare* ring = Part<QORVidGPSquare>(this, "MouseMenuRing");
  if (!ring) return;
  // The ring's band runs under the inner ring's slots: the square reaches a slot's size beyond
  // them, centred where they are laid out about, and leaves the pointer to them.
  constexpr double kBeyondSlots = 27.0;
  // For a base radius of 65 the side is 2 * (65 + 27) = 184, and the square starts 92 left of and
  // above the centre.
  const float side = static_cast<float>(2.0 * (_baseRadius + kBeyondSlots));
  ring->SetNeverPickedFlag(1);
  ring->SetMinimumDimension(QORMathVector2Df(side, side));
  ring->SetPosition(_ringCentre.GetX() - side * 0.5f, _ringCentre.GetY() - side * 0.5f);
}

// The collection methods below change the items only; they are sorted and laid out again when this
// runs.
void QOR3DAppMouseMenu::Update() {
  QORVidCtl::Update();
  UpdateContainer();
}

// Places each button of a ring at equal angles about the centre and turns its layers to match. The
// size of the ring includes its gaps, so a gap takes up an angle although nothing is drawn there.
// A missing collection or an empty ring leaves the centre as it was.
void QOR3DAppMouseMenu::LayoutRing(QORVidLayCollection* collection, Slots& ring, bool rotate, double extraRadius) {
  if (!collection || ring.empty()) return;
  const bool crown = IsCrownMenu();
  const int n = static_cast<int>(ring.size());
  // Tells how much narrower a slot must be than in a ring of four: 8 slots give 2, 4 give 1. A
  // crown stays at 1, so its slots are never shrunk.
  const double crowding = crown ? 1.0 : n * 0.25;
  // An unsized menu takes its size from the slots themselves, so its size cannot be their centre:
  // they are laid out about its corner then, which the pop point takes.
  double width = IsClientSized() ? GetDimension().GetX() : 0.0;
  double height = IsClientSized() ? GetDimension().GetY() : 0.0;
  double left = 0.0, top = 0.0;
  if (QORVidLayLayer* layer = QORSysDynamicCast<QORVidLayLayer>(collection->GetFatherWidget())) {
    if (IsClientSized()) {
      // The borders belong to the layer, so they are taken off the size and added back as an
      // offset when the centre is stored in the menu's own coordinates.
      width -= layer->GetLeftBorder() + layer->GetRightBorder();
      height -= layer->GetTopBorder() + layer->GetBottomBorder();
    }
    left = layer->GetLeftBorder();
    top = layer->GetTopBorder();
  }
  const double cx = width * 0.5, cy = height * 0.5;
  _ringCentre = QORMathPoint2Df(static_cast<float>(left + cx), static_cast<float>(top + cy));
  // In a full ring of eight, every second slot is moved out a little, by 6 in the radius below.
  const bool pushOut = !crown && n == 8;

  for (int i = 1; i <= n; ++i) {
    QORVidCtlButton* button = QORSysDynamicCast<QORVidCtlButton>(ring[static_cast<size_t>(i - 1)].Get());
    // A gap is passed over, but the index still advances, so the buttons after it keep their
    // angles.
    if (!button) continue;
    if (crown) {
      button->SetCustomStyle(QORUnicodeString(kStyleSheet), QORUnicodeString("QOR3DAppCrownMenuButton"),
                             QORUnicodeString(""));
    } else if (!StarterHeader(button->GetName())) {
      // Names containing "noop" in any case may lack a header; any other is logged.
      std::string lower = button->GetName().str();
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      if (!HasText(lower, "noop"))
        QORSysLogAbend(("Header could not be extracted out of MouseMenu QORCmdStarter: '" + button->GetName().str() + "'")
                           .c_str(),
                       __FILE__, __LINE__);
    }
    // A button with an icon shows no text as well.
    if (!button->GetIcon().IsEmpty()) button->SetLabel(QORUnicodeString(""));
    if (crown && HasText(button->GetIcon().str(), "QORTemp"))
      button->SetIcon(QORUnicodeString(Without(button->GetIcon().str(), "large/")));

    QORSmartPtr<QORVidLaySideAttachConstraints> constraint =
        QORSmartPtr<QORVidLaySideAttachConstraints>::Adopt(new (std::nothrow) QORVidLaySideAttachConstraints());
    if (!constraint) continue;
    // A button already in this collection is not added again, since this layout runs on every
    // update.
    if (button->GetFatherWidget() != collection) collection->AddChild(button);
    // The slot is centred by the size the button takes in its ring, known once it is laid out there
    // with its restyled content.
    button->UpdateLayout();
    const double bw = button->GetDimension().GetX(), bh = button->GetDimension().GetY();
    // The first slot is at angle 0, on the +x side, and the rest turn towards +y: the third of
    // eight is at a quarter turn. UpdateSelection uses the same order, so a change here must be
    // made there too.
    const double angle = 2.0 * kPi * (i - 1) / n;
    if (rotate || crown) {
      // With a base radius of 65, the even slots of a pushed-out inner ring lie at 71 and the odd
      // ones at 65.
      const double radius = _baseRadius + extraRadius + (pushOut && i % 2 == 0 ? 6.0 : 0.0);
      // Half the button's size is taken off because the constraint sets its corner. In an unsized
      // menu without borders, a first button 40 wide at radius 65 starts at x = 65 - 20 = 45.
      const float x = static_cast<float>(std::cos(angle) * radius + cx - bw * 0.5);
      const float y = static_cast<float>(std::sin(angle) * radius + cy - bh * 0.5);
      constraint->SetAttachment(1, x, 1, y);
      collection->SetConstraints(button, constraint.Get());
    } else {
      constraint->SetAttachment(1, static_cast<float>(cx - bw * 0.5), 1, static_cast<float>(cy - bh * 0.5));
      collection->SetConstraints(button, constraint.Get());
      continue;
    }
    // The middle button is not turned, so it is finished once it is placed.
    if (!rotate) continue;

    // Turns the slot's artwork to its direction, in whole degrees rounded up. The first slot gets
    // 180; the second of 16, at 22.5 degrees, gets 158 from 157.5.
    const int turn = static_cast<int>(std::ceil(180.0 - angle * 360.0 / (2.0 * kPi)));
    QORVidLayGrid* pickZoneLayer = Part<QORVidLayGrid>(button, "PickZoneLayer");
    QORVidLayGrid* overlay = Part<QORVidLayGrid>(button, "Overlay");
    if (!pickZoneLayer || !overlay) continue;
    if (crowding > 1.0) {
      QORVidWidget* squares[] = {Part<QORVidGPSquare>(button, "PickZone"), Part<QORVidGPSquare>(button, "Background"),
                                 Part<QORVidGPSquare>(button, "Shadow"), Part<QORVidGPSquare>(button, "Stroke")};
      QORVidWidget* spacers[] = {Part<QORVidSpacer>(button, "PickZoneSpacerTop"),
                                 Part<QORVidSpacer>(button, "PickZoneSpacerBottom"),
                                 Part<QORVidSpacer>(button, "OverlaySpacerTop"),
                                 Part<QORVidSpacer>(button, "OverlaySpacerBottom")};
      // The squares and spacers are changed together or not at all, since each shrunk square needs
      // its spacers to fill the height it gave up.
      const bool complete = std::all_of(std::begin(squares), std::end(squares), [](QORVidWidget* w) { return w; }) &&
                            std::all_of(std::begin(spacers), std::end(spacers), [](QORVidWidget* w) { return w; });
      // A first spacer with no height marks a button that was not shrunk yet. Without this test
      // each layout would divide the height again.
      if (complete && spacers[0]->GetRequestedMinimumDimension().GetY() < 0.001f) {
        const QORMathVector2Df zone = squares[0]->GetRequestedMinimumDimension();
        const float w = zone.GetX(), h = zone.GetY();
        // With eight slots a height of 40 becomes 20, and each spacer takes (40 - 20) / 2 = 10, so
        // the total remains 40.
        const float shrunk = static_cast<float>(h / crowding);
        for (QORVidWidget* square : squares) square->SetMinimumDimension(QORMathVector2Df(w, shrunk));
        for (QORVidWidget* spacer : spacers) spacer->SetMinimumDimension(QORMathVector2Df(0.0f, (h - shrunk) * 0.5f));
      }
    }
    pickZoneLayer->SetRotationInDegree(turn);
    overlay->SetRotationInDegree(turn);
  }
}

// ----- selection -----

void QOR3DAppMouseMenu::UpdateSelection() {
  if (!_popPoint) return;
  const double vx = static_cast<double>(_popPoint->GetX()) - _mousePoint.GetX();
  const double vy = static_cast<double>(_popPoint->GetY()) - _mousePoint.GetY();
  const float d = static_cast<float>(std::sqrt(vx * vx + vy * vy));
  const int previous = _selectedIndex;
  // The distances below are scaled by this density, so the zones grow with the viewer's density.
  const float s = _density;
  const bool visible = GetVisibleFlag() != 0;
  // A shown crown with base radius 65 selects nothing nearer than 38. Before it is shown the limit
  // is 25, so a quick stroke can choose without waiting for the menu.
  const double deadRadius = visible ? _baseRadius - 27.0 : 25.0;
  const bool crown = IsCrownMenu();

  int selected = -1;
  // The middle wins within 20, but only if a button is there; an empty middle place falls through
  // to the next tests.
  if (d < 20.0f * s && !_items.empty() && _items[0]) {
    selected = 0;
  } else if (!crown && d < 45.0f * s) {
    selected = -1;
  } else if (d < 20.0f * s) {
    selected = -1;
  } else if (crown && static_cast<double>(d) < static_cast<double>(s) * deadRadius) {
    selected = -1;
  } else {
    // The outer ring can be chosen only once it is visible; until then any distance beyond the
    // dead zone means the inner ring.
    const bool outer = visible && d > 90.0f * s && !_outer.empty();
    const int n = static_cast<int>(outer ? _outer.size() : _inner.size());
    if (n > 0) {
      // Half the angle of one slot, so that each slot answers on both sides of its own direction.
      const double half = kPi / n;
      // The signed angle from (-1, 0) to v, turning from +x towards +y as the layout does.
      const double theta = std::atan2(-vy, -vx);
      // Shifting by half a slot puts the first slot's range at 0 instead of across it. With eight
      // slots and the pointer straight along +y, theta is pi/2, the division below gives 2.5 and k
      // is 2, the third slot.
      double a = theta + half;
      if (a < 0.0) a += 2.0 * kPi;
      int k = static_cast<int>(a / (2.0 * half));
      if (k >= n) k = n - 1;  // a of exactly 2 pi, from rounding
      // Skips the middle, and for the outer ring the inner one too: with 8 inner slots, k = 2 in
      // the outer ring gives 1 + 8 + 2 = 11.
      selected = outer ? 1 + static_cast<int>(_inner.size()) + k : 1 + k;
    }
  }
  _selectedIndex = selected;

  // Items may have gone since the earlier selection, so its index is checked against the present
  // count.
  if (previous != -1 && selected == -1 && previous < GetItemCount())
    if (QORVidCtl* control = QORSysDynamicCast<QORVidCtl>(_items[static_cast<size_t>(previous)].Get())) {
      control->SetVisibleFlag(0);
      control->SetVisibleFlag(1);
    }

  // Passing over a gap or the dead zone leaves the last recorded header in place, because only a
  // real control reaches the setter.
  if (crown && selected >= 0 && selected < GetItemCount())
    if (QORVidCtl* control = QORSysDynamicCast<QORVidCtl>(_items[static_cast<size_t>(selected)].Get()))
      QOR3DAppCrownMenuSettings::SetSelectedCrownMenuHeader(StarterHeader(control->GetName()));
}

// ----- properties -----

void QOR3DAppMouseMenu::SetActivity(bool activity) {
  if (activity == _activity) return;
  // Keeps the menu alive to the end of the call, as the dispatch and the viewer calls may drop
  // other references to it.
  QORSmartPtr<QOR3DAppMouseMenu> self(this);
  for (const QORSmartPtr<QORVidWidget>& entry : _items) {
    // Each gesture starts with no slot lit: the slot the last one ended on is not selected yet.
    if (auto* slot = QORSysDynamicCast<QOR3DAppCtlMouseMenuButton>(entry.Get())) slot->SetHighlightFlag(0);
    QORVidCtlButton* button = QORSysDynamicCast<QORVidCtlButton>(entry.Get());
    if (!button || !HasText(button->GetName().str(), "StarterView")) continue;
    QORCommandHeader* header = StarterHeader(button->GetName());
    // A starter whose header is not found stays enabled; only a header that reports itself
    // unavailable disables its button.
    button->SetEnableFlag(!header || header->IsAvailable() > 0 ? 1 : 0);
  }
  _activity = activity;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "Activity");

  if (!activity) {
    // A delay still running is stopped, or it would show the menu after the gesture has ended.
    if (_beginStoryboard) _beginStoryboard->Stop();
    SetVisibleFlag(0);
  } else if (_beginStoryboard) {
    // Stopping first makes the new gesture wait the full delay instead of the rest of the old one.
    if (_beginStoryboard->IsRunning()) _beginStoryboard->Stop();
    _beginStoryboard->Start();
  } else {
    // Reached in a replay, where there is no storyboard to do this later.
    SetVisibleFlag(1);
  }

  QORViewer* viewer = CurrentWindowViewer();
  // The menu has no father widget: it is shown in the overlay of the viewer it pops in for the
  // length of the gesture only.
  if (!activity) SetViewer(nullptr);
  QORVizViewer* vizViewer = viewer ? viewer->GetVizViewer() : nullptr;
  if (!vizViewer) return;

  if (!activity) {
    // From here on SelectMouseAction declines every interaction.
    _ActivePopButton = -1;
    if (_mouseEditor) viewer->RemoveMouseDeviceEditor(_mouseEditor.Get());
    if (_modifierCookie != 0) {
      // The callback is taken from the keyboard it was set on, which the weak reference remembers,
      // since the current window may have changed in the meantime.
      RemoveCallback(_modifierDevice.Peek(), _modifierCookie);
      _modifierCookie = 0;
      _modifierDevice.Reset();
    }
    if (_keyboardListener) _keyboardListener->AttachToViewer(nullptr);
    return;
  }

  QORMouseDevice* mouse = viewer->GetMouseDevice();
  // The editor is plugged for the modifiers held at this moment, so a menu opened with Ctrl down
  // still receives its moves and release.
  unsigned int modifiers = 0;
  if (mouse && mouse->GetCurrentViewerEvent())
    if (QORDeviceEvent* deviceEvent = mouse->GetCurrentViewerEvent()->GetDeviceEvent())
      modifiers = deviceEvent->GetModifierState();
  const QORMathPoint2Df at =
      mouse && mouse->GetCurrentMouseEvent() ? mouse->GetCurrentMouseEvent()->GetPosition() : QORMathPoint2Df(0.0f, 0.0f);
  // This point is the origin of the whole gesture: the layout is centred on it and each direction
  // is measured from it. Its presence also marks the gesture as open for the handlers below.
  _popPoint = std::make_unique<QORMathPoint2Df>(at);
  _mousePoint = at;
  _selectedIndex = 0;
  // The menu enters the viewer before it is placed, so the layout asked for next happens where it
  // is shown.
  SetViewer(viewer);
  PlaceAtPopPoint();
  if (_mouseEditor) viewer->AddMouseDeviceEditor(_mouseEditor.Get(), modifiers);
  if (_keyboardListener) _keyboardListener->AttachToViewer(vizViewer);
  // The cookie guards against a second registration, of which only the last could be removed.
  if (_modifierCookie == 0)
    if (QORKeyboardDevice* keyboard = vizViewer->GetKeyboardDevice()) {
      _modifierDevice.Set(keyboard);
      _modifierCookie =
          AddCallback(keyboard, QORKeyboardDevice::GENERAL_MODIFIERS_MODIFIED(), &QOR3DAppMouseMenu::CancelSelection);
    }
}

// Runs when the menu appears or disappears. During a gesture it moves a pop point that is too
// close to the window's edge inwards, and takes the cursor with it.
void QOR3DAppMouseMenu::SetIsReallyVisible(int visible) {
  const bool flag = visible == 1;
  if (flag == _isReallyVisible) return;
  _isReallyVisible = flag;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "IsReallyVisible");
  // Outside a gesture there is no pop point to correct, so only the flag and its notification
  // change.
  if (!_activity || !_popPoint) return;

  const float margin = _density * 150.0f;
  QORViewer* viewer = CurrentWindowViewer();
  if (!viewer) return;
  // Only a support that is a graphic window has a size to test and a cursor to move.
  QORGraphicWindow* window = dynamic_cast<QORGraphicWindow*>(&viewer->GetSupport());
  if (!window) return;
  float w = 0.0f, h = 0.0f;
  window->GetWidthAndHeight(w, h);
  QORMathPoint2Df& p = *_popPoint;
  // At density 1 in a window 1000 wide, an x of 40 becomes 150 and one of 960 becomes 850.
  if (p.GetX() < margin) {
    p.SetX(margin);
  } else if (p.GetX() > w - margin) {
    p.SetX(w - margin);
  } else {
    float top = 0.0f;
    if (QORVizViewer* vizViewer = viewer->GetVizViewer()) {
      float ax = 0.0f, ay = 0.0f, aw = 0.0f, ah = 0.0f;
      vizViewer->GetUsableArea(ax, ay, aw, ah);
      // The upper limit is counted from the top of the usable area, so the menu stays clear of
      // whatever lies above it.
      top = ay;
    }
    if (p.GetY() < top + margin)
      p.SetY(top + margin);
    else if (p.GetY() > h - margin)
      p.SetY(h - margin);
    else
      return;
  }
  PlaceAtPopPoint();
  // The cursor follows the pop point, so that the user's next move starts from where the menu is
  // shown rather than selecting the slot between the old cursor and the moved centre.
  const int x = static_cast<int>(p.GetX()), y = static_cast<int>(p.GetY());
  // When the cursor cannot be moved, the pointer position stays as last seen and no warp is
  // recorded.
  if (FAILED(window->SetMousePosition(x, y))) return;
  _cursorWarped = true;
  _cursorX = x;
  _cursorY = y;
  // The stored pointer follows at once, so the distance to the pop point is about zero until the
  // user moves again.
  _mousePoint = QORMathPoint2Df(static_cast<float>(x), static_cast<float>(y));
}

// The name also decides the flavour: IsCrownMenu looks for "Crown" in it, so it affects style,
// layout and selection alike.
void QOR3DAppMouseMenu::SetRingButtonName(const QORString& name) {
  if (name == _ringButtonName) return;
  _ringButtonName = name;
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "RingButtonName");
  // In other workbenches the name is stored and announced, but the style and the ring's own name
  // are left alone.
  if (CurrentWorkbench() != "KUVClassAWorkbench") return;
  if (IsCrownMenu())
    SetCustomStyle(QORUnicodeString(kStyleSheet), QORUnicodeString("QOR3DAppCrownMenu"), QORUnicodeString(""));
  if (QORVidGPSquare* ring = Part<QORVidGPSquare>(this, "MouseMenuRing")) {
    std::string ringName = name.str();
    const size_t at = ringName.find("ContainerView");
    // 13 is the length of "ContainerView": "CrownContainerView" becomes "CrownRingButton".
    if (at != std::string::npos) ringName.replace(at, 13, "RingButton");
    ring->SetName(QORString(ringName));
  }
}

// ----- visibility delay -----

void QOR3DAppMouseMenu::SetDelay(float seconds) {
  if (_animation) _animation->SetBeginTime(QORSYPDuration(seconds));
  if (_beginStoryboard && _beginStoryboard->GetChild()) _beginStoryboard->GetChild()->SetDuration(QORSYPDuration(seconds));
}

int QOR3DAppMouseMenu::GetVisibilityDelay() const {
  // Gives -1 when there is no animation, as in a replay, which no real delay can be mistaken for.
  return _animation ? _animation->GetBeginTime().GetMilliseconds() : -1;
}

bool QOR3DAppMouseMenu::IsVisibilityDelayRunning() const { return _beginStoryboard && _beginStoryboard->IsRunning(); }

void QOR3DAppMouseMenu::OnCrownSettingsUpdated(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*,
                                               QORCallback) {
  float delay = 0.0f;
  // When the setting cannot be read, the delay in use is kept rather than set to the zero above.
  if (FAILED(QOR3DAppCrownMenuSettings::GetDelayTimeForCrownMenu(delay))) return;
  SetDelay(delay);
}

// ----- mouse and keyboard -----

QORIMouseEditor::Action QOR3DAppMouseMenu::SelectMouseAction(QORMouseInteraction_Id id, QORNotification*, void*,
                                                             QORManipulator*, QORManipulator*) {
  int move = 0, release = 0;
  // Each pop button has its own pair of move and release interactions, so only the button that
  // opened the menu can finish it. For button 2 these are 10 and 16; releasing another button is
  // left to the other editors.
  switch (_ActivePopButton) {
    case 1: move = 9, release = 15; break;
    case 2: move = 10, release = 16; break;
    case 3: move = 11, release = 17; break;
    default: return nullptr;
  }
  // Interaction 8 is tracked whichever button opened the menu.
  if (id == 8 || id == move) return static_cast<QORIMouseEditor::Action>(&QOR3DAppMouseMenu::TrackMouseAction);
  if (id == release) return static_cast<QORIMouseEditor::Action>(&QOR3DAppMouseMenu::ReleaseMouseAction);
  return nullptr;
}

// Null covers no selection, a gap in a ring and an item that is not a control, so callers treat
// all three as nothing chosen.
QORVidCtl* QOR3DAppMouseMenu::SelectedControl() const {
  return _selectedIndex >= 0 && _selectedIndex < GetItemCount()
             ? QORSysDynamicCast<QORVidCtl>(_items[static_cast<size_t>(_selectedIndex)].Get())
             : nullptr;
}

// Passes a pointer event to the item's pick zone as if the pointer were over it, since selection
// goes by direction and the pointer may be elsewhere.
void QOR3DAppMouseMenu::DispatchToPickZone(QORVidWidget* item, QORSYPEvent* event, QORNotification* notification) {
  QORVidGPSquare* pickZone = Part<QORVidGPSquare>(QORSysDynamicCast<QORVidCtl>(item), "PickZone");
  if (!pickZone) return;
  // The arguments describe the pointer as the device last saw it; only a real pointer event in
  // a shown viewer is handed on.
  QORMouseEvent* mouseEvent = QORSysDynamicCast<QORMouseEvent>(notification);
  QORMouseDevice* device = mouseEvent ? QORSysDynamicCast<QORMouseDevice>(mouseEvent->GetDevice()) : nullptr;
  QORMouseEvent* current = device ? device->GetCurrentMouseEvent() : nullptr;
  // Without a mouse event the button and modifiers fall back to none, and the dispatch still goes
  // on.
  const int button = current ? current->GetButton() : QORMouseDevice::NoButton;
  const unsigned int modifiers = current ? current->GetModifierState() : 0;
  QORTimeStampedEvent* stamped = QORSysDynamicCast<QORTimeStampedEvent>(notification);
  QORViewer* viewer = CurrentWindowViewer();
  QORVizViewer* vizViewer = viewer ? viewer->GetVizViewer() : nullptr;
  // A null notification stops here, so a cancelled gesture sends no event to a slot.
  if (!stamped || !vizViewer) return;
  // One dispatch per move while the menu tracks: the arguments of the last one are made over
  // when nobody kept them. The platform's mouse has no touch events of its own.
  QORSmartPtr<QORVidMouseEventArgs> args = _trackArgs;
  // Two holders are expected: _trackArgs and the local pointer. A third means a receiver kept the
  // arguments, and changing them would alter what it holds.
  if (!args || !args->IsHeldOnlyBy(2)) {
    args = QORSmartPtr<QORVidMouseEventArgs>::Adopt(new (std::nothrow) QORVidMouseEventArgs(
        nullptr, 0, nullptr, QORMathPoint2Df(), 0, false, 0));
    if (!args) return;
    _trackArgs = args;
  }
  args->Renew(event, stamped->GetTimeStamp(), vizViewer, _mousePoint,
              QORVidMouseEventArgs::ModifiersOfDeviceState(modifiers), false,
              QORVidMouseEventArgs::ButtonOfDeviceButton(button));
  // The pick zone is held through the dispatch, because a handler may remove the button it belongs
  // to.
  QORSmartPtr<QORVidGPSquare> held(pickZone);
  held->Dispatch(args.Get());
}

int QOR3DAppMouseMenu::TrackMouseAction(QORNotification* notification, void*, QORManipulator*, QORManipulator*) {
  QORSmartPtr<QOR3DAppMouseMenu> self(this);
  QORMouseEvent* mouseEvent = QORSysDynamicCast<QORMouseEvent>(notification);
  // Other notifications leave the pointer where it was, and the selection is worked out from that
  // last position.
  if (mouseEvent && (QORSysDynamicCast<QORMotionEvent>(mouseEvent) || QORSysDynamicCast<QORReleaseEvent>(mouseEvent)))
    if (QORMouseDevice* device = QORSysDynamicCast<QORMouseDevice>(mouseEvent->GetDevice()))
      if (device->GetCurrentMouseEvent()) _mousePoint = device->GetCurrentMouseEvent()->GetPosition();
  if (!_popPoint) return 0;
  UpdateSelection();
  QORVidCtl* item = SelectedControl();
  // A disabled slot gets no events and does not become the hovered one.
  if (item && !item->GetEnableFlag()) return 0;
  if (item == _hoveredItem) {
    if (item) DispatchToPickZone(item, QORVidGP::MoveOver(), notification);
    return 0;
  }
  if (_hoveredItem) {
    // The old slot is left before the new one is entered, so two slots are not lit at once.
    DispatchToPickZone(_hoveredItem, QORVidGP::Leave(), notification);
    _hoveredItem = nullptr;
  }
  if (!item) return 0;
  // Set before the dispatch: if a handler clears the items, the pointer is reset with them,
  // whereas setting it afterwards could bring back a removed item.
  _hoveredItem = item;
  DispatchToPickZone(item, QORVidGP::Entry(), notification);
  return 0;
}

// Ends the gesture, whether something was chosen or not. It uses the index left by the last
// selection and does not look at the release position again, so a caller that wants no choice must
// set the index to -1 first.
int QOR3DAppMouseMenu::ReleaseMouseAction(QORNotification* notification, void*, QORManipulator*, QORManipulator*) {
  QORSmartPtr<QOR3DAppMouseMenu> self(this);
  QORVidCtl* item = SelectedControl();
  // Both flavours click the chosen button: a crown menu's buttons are the starters of its
  // container, whose commands the user means to start by releasing over them.
  if (item && item->GetEnableFlag()) {
    // The command started by the click may take the button out of the menu, so it is held across
    // both events.
    QORSmartPtr<QORVidCtl> hold(item);
    // The press and release together make the click, and the release must come second to complete
    // it.
    DispatchToPickZone(item, QORVidGP::Press(), notification);
    DispatchToPickZone(item, QORVidGP::ReleaseEvt(), notification);
  }
  // The menu is presented by the mouse-menu component, whose controller ends the gesture.
  QORICAfrComponent* raw = nullptr;
  QORCAfrComponentServices::QORCAfrGetComponent(QORString("QOR3DAppMouseMenu"), raw);
  QORSmartPtr<QORICAfrComponent> component = QORSmartPtr<QORICAfrComponent>::Adopt(raw);
  QORICAfrComponentController* rawController = nullptr;
  if (component && component->GetController(rawController) == S_OK && rawController) {
    QORSmartPtr<QORICAfrComponentController> controller = QORSmartPtr<QORICAfrComponentController>::Adopt(rawController);
    QORSmartPtr<QORCAfrComponentControllerArg> arg =
        QORSmartPtr<QORCAfrComponentControllerArg>::Adopt(new (std::nothrow) QORCAfrComponentControllerArg());
    if (arg) {
      // The same event is sent after a choice and after a cancel, as the command was already
      // started by the click above.
      arg->SetEventID(QORString("Cancelled"));
      arg->SetComponent(component.Get());
      controller->ProcessEvent(arg.Get());
    }
  }
  // With the point gone, later moves, keys and modifier changes find no open gesture and do
  // nothing.
  _popPoint.reset();
  return 0;
}

void QOR3DAppMouseMenu::CancelSelection(QORCallbackEvent, QORCallbackManager*, QORNotification*, void*, QORCallback) {
  if (!_popPoint) return;
  // Clearing the index makes the shared release path end the gesture without clicking a button.
  _selectedIndex = -1;
  ReleaseMouseAction(nullptr, nullptr, nullptr, nullptr);
}

int QOR3DAppMouseMenu::OnKeyboardEvent(QORKeybdEvent* event) {
  if (!event || event->GetEventType() != QORKeybdEvent::KeyPress) return 1;
  // A crown menu reacts to any key press, another menu only to this one key code.
  if (!IsCrownMenu() && event->GetKeyCode() != 0x3000000) return 1;
  if (!_popPoint) return 1;
  // A modifier key is a change of the modifiers, which cancels: choosing with it would start a
  // command the user meant to call off.
  const int key = event->GetKeyCode();
  const bool modifierKey =
      key == QORKeyboardDevice::KeyShift || key == QORKeyboardDevice::KeyControl || key == QORKeyboardDevice::KeyAlt;
  QORViewer* viewer = CurrentWindowViewer();
  QORMouseDevice* mouse = viewer ? viewer->GetMouseDevice() : nullptr;
  QORMouseEvent* current = mouse ? mouse->GetCurrentMouseEvent() : nullptr;
  // While a mouse button is still down, a plain key confirms the current selection. The current
  // mouse event is passed on, as DispatchToPickZone needs a real one for the click.
  if (!modifierKey && current &&
      (current->IsButtonPressed(0) || current->IsButtonPressed(1) || current->IsButtonPressed(2))) {
    ReleaseMouseAction(current, nullptr, nullptr, nullptr);
    return 1;
  }
  // In the remaining cases, a modifier key or no button held, the key cancels.
  _selectedIndex = -1;
  ReleaseMouseAction(nullptr, nullptr, nullptr, nullptr);
  return 1;
}

// The base sees the information first; after that only a pointer-held message with a boxed int
// concerns the menu, and any non-zero value counts as held.
void QOR3DAppMouseMenu::TunnelInformation(int kind, QORBaseUnknown* information) {
  QORSmartPtr<QOR3DAppMouseMenu> self(this);
  QORVidCtl::TunnelInformation(kind, information);
  int flag = 0;
  if (kind != TunnelPointerHeld || QORBoxingOfint::Unbox(information, flag) != S_OK) return;
  // The frame's own viewer learns that a widget holds its pointer, so that its editors leave the
  // gesture to the menu.
  if (QORViewer* viewer = GetViewer())
    if (viewer->IsQUVViewer()) viewer->UpdateViewerWithWidgetEvent(flag ? 1 : 0);
}

// ----- collection -----

QORBaseUnknown_var QOR3DAppMouseMenu::GetItem(int index) { return QORBaseUnknown_var(GetItemAt(index)); }

// The count includes the gaps added by the last sort, so GetItem can return null for an index
// below it.
int QOR3DAppMouseMenu::GetCount() { return GetItemCount(); }

// The item goes to the end and gets its place in a ring at the next update. Anything that is not a
// widget is refused with S_FALSE.
HRESULT QOR3DAppMouseMenu::Add(const QORBaseUnknown_var& item) {
  QORVidWidget* widget = QORSysDynamicCast<QORVidWidget>(item.Get());
  if (!widget) return S_FALSE;
  _items.emplace_back(widget);
  return S_OK;
}

HRESULT QOR3DAppMouseMenu::Remove(const QORBaseUnknown_var& item) {
  if (!item) return S_FALSE;
  const size_t before = _items.size();
  // The items are compared by implementation object, because the argument may be another interface
  // of the same widget.
  QORBaseUnknown* impl = item->GetImpl();
  // Each entry for the widget goes, not just the first, and gaps are passed over.
  std::erase_if(_items, [impl](const QORSmartPtr<QORVidWidget>& e) { return e && e.Get() == impl; });
  if (_hoveredItem == impl) _hoveredItem = nullptr;
  return _items.size() != before ? S_OK : S_FALSE;
}

HRESULT QOR3DAppMouseMenu::Clear() {
  if (_items.empty()) return S_FALSE;
  _items.clear();
  _hoveredItem = nullptr;
  return S_OK;
}

HRESULT QOR3DAppMouseMenu::Insert(int index, const QORBaseUnknown_var& item) {
  QORVidWidget* widget = QORSysDynamicCast<QORVidWidget>(item.Get());
  // An index equal to the count is allowed and appends.
  if (!widget || index < 0 || index > GetItemCount()) return S_FALSE;
  _items.insert(_items.begin() + index, QORSmartPtr<QORVidWidget>(widget));
  return S_OK;
}

HRESULT QOR3DAppMouseMenu::RemoveAt(int index) {
  if (index < 0 || index >= GetItemCount()) return S_FALSE;
  // Tested before the erase, while the entry can still be read; otherwise the hovered pointer
  // could outlive its widget.
  if (_items[static_cast<size_t>(index)].Get() == _hoveredItem) _hoveredItem = nullptr;
  _items.erase(_items.begin() + index);
  return S_OK;
}

// The target index counts in the list after the item has been taken out: moving 0 to 2 in A, B, C,
// D gives B, C, A, D.
HRESULT QOR3DAppMouseMenu::Move(int from, int to) {
  if (from < 0 || from >= GetItemCount() || to < 0 || to >= GetItemCount()) return S_FALSE;
  // The copy keeps the widget alive between the erase and the insert.
  QORSmartPtr<QORVidWidget> moved = _items[static_cast<size_t>(from)];
  _items.erase(_items.begin() + from);
  _items.insert(_items.begin() + to, moved);
  return S_OK;
}

int QOR3DAppMouseMenu::Contains(const QORBaseUnknown_var& item) {
  if (!item) return 0;
  QORBaseUnknown* impl = item->GetImpl();
  return std::any_of(_items.begin(), _items.end(),
                     [impl](const QORSmartPtr<QORVidWidget>& e) { return e && e.Get() == impl; })
             ? 1
             : 0;
}

// ----- introspection -----

namespace {
// Serves the menu itself as the value of "Items", seen through its collection interface.
QORBaseUnknown* GetItemsProperty(QORBaseUnknown* object) {
  QOR3DAppMouseMenu* menu = QORSYPCastTarget<QOR3DAppMouseMenu>(object, __FILE__, __LINE__);
  if (!menu) return nullptr;
  QORISYPCollection_var collection = QORQueryInterface<QORISYPCollection>(menu);
  // Detach gives the query's reference to the caller, who must release it.
  return collection ? static_cast<QORBaseUnknown*>(collection.Detach()) : nullptr;
}
}  // namespace

// These names must match the strings used in Connect and in the property dispatches above, since
// the properties are found by name.
QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppMouseMenu)
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_ROW("Items", "QORISYPCollection", "", 0, &GetItemsProperty, nullptr)
  QOR_SYP_PROPERTY(QOR3DAppMouseMenu, RingButtonName, QORString)
QOR_SYP_PROPERTIES_END
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_BOOL(QOR3DAppMouseMenu, Activity)
  QOR_SYP_PROPERTY_INT(QOR3DAppMouseMenu, IsReallyVisible)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppMouseMenu), "QORVidCtl")

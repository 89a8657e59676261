// The navigation bar's mirror display: the mode stored and announced, and the table of moves
// between the original, mirror and both displays.
#include "QOR3DAppMirrorTypeChangedNotification.h"
#include "QOR3DAppVNavBar.h"
#include "QOR3DAppVNavBarWidget.h"
#include "QOR3DAppVNavSettings.h"
#include "QORCleaner.h"
#include "QORPathElement.h"
#include "QORViewer.h"
#include "QOR3DAppMirrorInstance.h"
#include "QOR3DBagRep.h"
#include "QOR3DViewpoint.h"
#include "QORCommandSelector.h"
#include "QORFrmEditor.h"
#include "QORI2DGeoVisu.h"
#include "QORI3DGeoVisu.h"
#include "QORVisManager.h"

#include <vector>

#include <new>

namespace {
// Original, Mirror and Both; any other value names no display and is refused before it can be
// taken for the display shown.
bool IsMirrorType(QOR3DAppMirrorType type) { return static_cast<int>(type) >= 0 && static_cast<int>(type) <= 2; }
}  // namespace

// A value that names no display stops here, before the widget, the settings or the viewer see it.
// The widget takes the type first and keeps it even while the mirror is disabled, which is where
// EnableMirror finds it later; DispatchMirrorChange then stores, applies and announces it.
void QOR3DAppVNavBar::SetMirrorType(QOR3DAppMirrorType type) {
  if (!IsMirrorType(type)) return;
  if (QOR3DAppVNavBarWidget* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(_widget)) widget->SetMirrorType(type);
  DispatchMirrorChange(type);
}

// Both directions go straight to ApplyMirror, so switching the mirror on or off neither writes the
// stored type nor sends a notification. A call that asks for the present state does nothing.
void QOR3DAppVNavBar::EnableMirror(unsigned char enable) {
  const bool on = enable != 0;
  if (on == _mirrorEnabled) return;
  if (on) {
    // Set before ApplyMirror, which refuses to work while the flag is clear.
    _mirrorEnabled = true;
    int type = 0;
    if (QOR3DAppVNavBarWidget* widget = QORSysDynamicCast<QOR3DAppVNavBarWidget>(_widget)) widget->GetMirrorType(type);
    ApplyMirror(static_cast<QOR3DAppMirrorType>(type));
  } else {
    // The return to the original display has to run while the flag is still set; cleared first,
    // ApplyMirror would refuse and the mirror instance would stay attached.
    ApplyMirror(QOR3DAppMirrorOriginal);
    _mirrorEnabled = false;
  }
}

// The result of ApplyMirror is not consulted: the type is stored and announced even when the
// mirror is disabled or the display could not be changed.
void QOR3DAppVNavBar::DispatchMirrorChange(QOR3DAppMirrorType type) {
  if (!IsMirrorType(type) || !_viewer) return;
  QOR3DAppVNavSettings::WriteInt(QOR3DAppVNavSettings::MirrorType, static_cast<int>(type));
  QOR3DAppVNavSettings::Save();
  ApplyMirror(type);
  // Tested again because ApplyMirror calls out to the visualisation manager, and the viewer is
  // needed for the dispatch below.
  if (!_viewer) return;
  if (QORCallbackManager* manager = _viewer->GetCallbackManager()) {
    QOR3DAppMirrorTypeChangedNotification* notification = new (std::nothrow) QOR3DAppMirrorTypeChangedNotification();
    if (!notification) return;
    notification->SetMirrorType(type);
    QORCommand::DispatchCallbacks(manager, notification, _viewer);
    // Deletion waits for the end of the transaction, so the notification outlives the dispatch.
    QORCleaner::DeleteOnTransactionEnd(notification);
  }
}

// Moves the display from _mirrorType to type by filtering the part representations and adding,
// turning or removing one mirror instance. Gives E_FAIL when disabled or out of range, 1 when
// there is nothing to do, otherwise the result of the step that counts. Going from 1 to 2, for
// example, lifts the filter, turns the existing instance to not mirrored and returns what
// FilterPartRep(0) gave.
long QOR3DAppVNavBar::ApplyMirror(QOR3DAppMirrorType type) {
  if (!_mirrorEnabled || !IsMirrorType(type)) return E_FAIL;
  const int requested = static_cast<int>(type);
  const int current = static_cast<int>(_mirrorType);
  // A new mirror instance, mirrored or not, attached to the visualisation manager.
  auto addInstance = [this](bool mirrored) {
    QORBaseUnknown* instance = nullptr;
    long created = CreateMirrorInstance(instance);
    if (created == 0 && instance) {
      if (auto* mirror = QORSysDynamicCast<QOR3DAppMirrorInstance>(instance)) mirror->SetMirrored(mirrored);
      created = AttachObjectToVisManager(instance);
    }
    // Drops the creation's reference. An attached instance lives on through the reference the map
    // took; one that failed on the way is freed here.
    if (instance) instance->Release();
    return created;
  };
  // The instance there is turned mirrored or not.
  auto turnInstance = [this](bool mirrored) {
    if (_mirrorMap.empty()) return;
    if (auto* mirror = QORSysDynamicCast<QOR3DAppMirrorInstance>(_mirrorMap.begin()->first)) mirror->SetMirrored(mirrored);
  };
  long result = 1;
  if (requested == 0) {
    if (current == 1) result = FilterPartRep(0);
    // When an instance exists, the removal's result replaces that of lifting the filter.
    if ((current == 1 || current == 2) && !_mirrorMap.empty()) result = RemoveMirrorInstance();
  } else if (requested == 1 && current == 0) {
    FilterPartRep(1);
    result = addInstance(true);
  } else if (requested == 1 && current == 2) {
    result = FilterPartRep(1);
    turnInstance(true);
  } else if (requested == 2 && current == 0) {
    result = addInstance(false);
  } else if (requested == 2 && current == 1) {
    result = FilterPartRep(0);
    turnInstance(false);
  }
  // Recorded whatever the result, so the next move starts from the display last asked for.
  _mirrorType = type;
  return result;
}

// Gives 1 when there is nothing to remove. Without a manager or viewer it fails before touching
// the map, so the entry remains for a later call.
long QOR3DAppVNavBar::RemoveMirrorInstance() {
  if (_mirrorMap.empty()) return 1;
  long result = E_FAIL;
  QORVisManager* manager = QORVisManager::GetVisManager();
  if (!manager || !_viewer) return result;
  auto it = _mirrorMap.begin();
  // Both pointers are copied out because erasing the entry invalidates the iterator; the instance
  // is released only once the map no longer refers to it.
  QORBaseUnknown* instance = it->first;
  QORPathElement* path = it->second;
  if (path) {
    result = manager->DetachFrom(path, _viewer->GetMain3DViewpoint(), 1);
    path->Release();
  }
  _mirrorMap.erase(it);
  if (instance) instance->Release();
  return result;
}

// Fills a new mirror instance with the first child of each filter bag in the main 3D viewpoint.
// Success, 0, means at least one child was added.
long QOR3DAppVNavBar::CreateMirrorInstance(QORBaseUnknown*& instance) {
  instance = nullptr;
  if (!_viewer) return E_FAIL;
  QOR3DAppMirrorInstance* mirror = new (std::nothrow) QOR3DAppMirrorInstance();
  if (!mirror) return E_FAIL;
  // Handed out before the remaining checks, so the caller must release it even when E_FAIL comes
  // back.
  instance = mirror;
  QOR3DViewpoint* viewpoint = _viewer->GetMain3DViewpoint();
  const std::vector<QORRep*> reps = viewpoint ? viewpoint->GetRepList() : std::vector<QORRep*>();
  QORI3DGeoVisu* visu = nullptr;
  if (FAILED(mirror->QueryInterface(QORI3DGeoVisu::GetIID(), reinterpret_cast<void**>(&visu))) || !visu)
    return E_FAIL;
  QOR3DBagRep* bag = QORSysDynamicCast<QOR3DBagRep>(visu->GiveRep());
  visu->Release();
  if (!bag || reps.empty()) return E_FAIL;
  long result = E_FAIL;
  for (QORRep* rep : reps) {
    // A null entry ends the walk, while a representation of another kind is only passed over.
    if (!rep) break;
    if (!rep->IsAKindOf("QOR3DFilterBagRep")) continue;
    QOR3DBagRep* filter = static_cast<QOR3DBagRep*>(rep);
    if (filter->GetChildren().empty() || !filter->GetChildren().front()) continue;
    if (SUCCEEDED(bag->AddChild(filter->GetChildren().front()))) result = 0;
  }
  return result;
}

long QOR3DAppVNavBar::AttachObjectToVisManager(QORBaseUnknown* object) {
  // An object already in the map is refused, which keeps one path per object.
  if (!object || _mirrorMap.count(object)) return E_FAIL;
  QORVisManager* manager = QORVisManager::GetVisManager();
  QORFrmEditor* editor = QORFrmEditor::GetCurrentEditor();
  QORCommandSelector* selector = editor ? editor->GetCommandSelector() : nullptr;
  if (!manager || !editor || !selector || !_viewer) return E_FAIL;
  const std::vector<IID> interfaces = {QORI3DGeoVisu::GetIID(), QORI2DGeoVisu::GetIID()};
  QORPathElement* path = new (std::nothrow) QORPathElement(object);
  if (!path) return E_FAIL;
  const long result = manager->AttachTo(path, _viewer->GetMain3DViewpoint(), interfaces, selector, 0, 1, 1, 1, 1);
  // The map holds its own reference, so the caller may release its one. Object and path are
  // recorded whatever AttachTo returned.
  object->AddRef();
  _mirrorMap[object] = path;
  return result;
}

long QOR3DAppVNavBar::DetachObjectFromVisManager(QORBaseUnknown* object) {
  QORVisManager* manager = QORVisManager::GetVisManager();
  if (!object || !manager || !_viewer) return E_FAIL;
  // Only an object recorded by AttachObjectToVisManager can be detached, since its path is needed
  // for DetachFrom.
  auto it = _mirrorMap.find(object);
  if (it == _mirrorMap.end()) return E_FAIL;
  const long result = it->second ? manager->DetachFrom(it->second, _viewer->GetMain3DViewpoint(), 1) : E_FAIL;
  if (it->second) it->second->Release();
  _mirrorMap.erase(it);
  return result;
}

// Sets or clears the filter on those filter bags whose first child is a QOR3DPLMBagRep. Gives 0
// only if at least one bag changed: with two such bags already filtered, asking for the filter
// again returns E_FAIL.
long QOR3DAppVNavBar::FilterPartRep(unsigned char filter) {
  long result = E_FAIL;
  QOR3DViewpoint* viewpoint = _viewer ? _viewer->GetMain3DViewpoint() : nullptr;
  if (!viewpoint) return result;
  for (QORRep* rep : viewpoint->GetRepList()) {
    if (!rep) break;
    if (!rep->IsAKindOf("QOR3DFilterBagRep")) continue;
    QOR3DBagRep* bag = static_cast<QOR3DBagRep*>(rep);
    if (bag->GetChildren().empty() || !bag->GetChildren().front() ||
        !bag->GetChildren().front()->IsAKindOf("QOR3DPLMBagRep"))
      continue;
    if (filter && rep->IsFiltered() == 0) {
      rep->SetFiltered(1);
      result = 0;
    } else if (!filter && rep->IsFiltered() == 1) {
      rep->SetFiltered(0);
      result = 0;
    }
  }
  return result;
}

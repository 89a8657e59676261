// QOR3DAppMouseMenuController: the controller of the mouse-menu component: which mouse button and keys pop each menu container, the pop itself, and the containers clients push and pop.
#pragma once

#include "QOR3DAppImmersiveDialogExport.h"
#include "QORAdapterCAfrComponentController.h"
#include "QORCAfrComponentControllerArg.h"
#include "QORIMouseEditor.h"
#include "QORString.h"
#include "QORVar.h"
#include "QORViewer.h"
#include "QORWeakRef.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QOR3DAppMouseEditorWrapper;
class QORICAfrComponent;
class QORManipulator;
class QORMouseDeviceEditor;
class QORNotification;
class QORPathElement;

// One instance, made by the named controller creator "QOR3DAppMouseMenuController" for the
// component "QOR3DAppMouseMenu". Each child element of the component whose name ends in
// "ContainerView" gets one association: the button ("<base>.MouseButton": "LeftKey",
// "MiddleKey", "RightKey") and the modifier keys or letter key ("<base>.KeyboardModifier")
// read from the resource catalogue of the workbench. A press that matches an association pops
// the component with that container shown at the cursor. In "KUVClassAWorkbench" and
// "QORTovelWorkbench" a container pops only while a client has pushed it (PushMouseMenu).
//
// The menu control of each container is switched active while both the component and the
// container are shown, and switched off when either is hidden: the gesture runs in the control,
// which ends it with "Cancelled".
class ExportedByQOR3DAppImmersiveDialog QOR3DAppMouseMenuController : public QORAdapterCAfrComponentController {
  QOR_DECLARE_CLASS(QOR3DAppMouseMenuController)

 public:
  struct ComponentModifierInfo {
    QORString workbench;
    QORString containerName;
    int button = 0;
    unsigned int modifierMask = 0;
    int keyCode = 0;
    QORSmartPtr<QORPathElement> pathElement;
  };

  QOR3DAppMouseMenuController();

  // The single controller, with a reference added; made when there is none.
  static QOR3DAppMouseMenuController* CreateInstance();
  // The single controller, borrowed; null when none lives.
  static QOR3DAppMouseMenuController* GetInstance();

  HRESULT ProcessEvent(QORCAfrComponentControllerArg* arg) override;

  QORIMouseEditor::Action SelectPopAction(QORMouseInteraction_Id id, QORNotification* notification, void* data,
                                          QORManipulator* first, QORManipulator* second);
  int PopAction(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);
  int ReleaseAction(QORNotification* notification, void* data, QORManipulator* first, QORManipulator* second);
  const QORIMouseEditor::InteractorPriority& GetPriority() { return _priority; }

  void PlugMouseEditor(bool unplug, bool plug);
  void UpdateAssociations(int flag);

  // "HasChildFlag": reads -1, a write refreshes the associations.
  int GetHasChildFlag() const { return -1; }
  void SetHasChildFlag(int flag) { UpdateAssociations(flag); }

  // State, for those who check the controller.
  const std::vector<std::unique_ptr<ComponentModifierInfo>>& GetAssociations() const {
    return _ComponentModifierInfoList;
  }
  const ComponentModifierInfo* GetCurrentRecord() const { return _currentRecord; }
  QORPathElement* GetPathElement() const { return _pathElement.Get(); }
  QORViewer* GetCurrentViewer() const { return _currentViewer.Peek(); }
  QORViewer* GetWindowManagerViewer() const { return _windowManagerViewer.Peek(); }
  bool IsRegistered() const { return _registered; }
  // The containers pushed for a button (1 to 3), in map order.
  std::vector<std::pair<unsigned int, QORString>> GetPushedContainers(int button) const;
  const std::vector<QORString>& GetModifierVariantContainers() const { return _modifierVariants; }

 protected:
  ~QOR3DAppMouseMenuController() override;

 private:
  typedef std::multimap<unsigned int, QORString> PushedMap;

  ComponentModifierInfo* FindPushable(const QORString& name) const;
  PushedMap* MapOf(int button);
  HRESULT FindPushedContainer(PushedMap& map, unsigned int mask, int keyCode, QORString& container);
  void Push(const QORString& name, bool withModifier);
  void Pop(const QORString& name);
  void MakeRecords(QORICAfrComponent* component);
  // Switches each container's menu control on while both the component and the container show.
  void SynchronizeMenuActivity();

  std::vector<QORString> _modifierVariants;
  bool _viewRefreshed;
  bool _registered;
  std::vector<std::unique_ptr<ComponentModifierInfo>> _ComponentModifierInfoList;
  ComponentModifierInfo* _currentRecord;
  QORSmartPtr<QORPathElement> _pathElement;
  QORSmartPtr<QOR3DAppMouseEditorWrapper> _mouseEditor;
  QORIMouseEditor::InteractorPriority _priority;
  QORSmartPtr<QORMouseDeviceEditor> _platformEditor;
  // Followed weakly: a viewer that dies is forgotten.
  QORSysWeakRef<QORViewer> _windowManagerViewer;
  QORSysWeakRef<QORViewer> _currentViewer;
  PushedMap _pushed[3];
  std::unordered_map<std::string, int> _pushedKeyCodes;
};

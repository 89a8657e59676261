// QORViewerEditorList: the one editor of a kind each viewer has, plugged for every combination of modifier keys.
#pragma once

#include "QORViewer.h"

#include <vector>

// Every combination of Shift (1), Ctrl (4) and Alt (8): a toolkit's editor acts whatever keys are held.
inline constexpr unsigned int QORAllModifierKinds[] = {0u, 1u, 4u, 5u, 8u, 9u, 12u, 13u};

// A toolkit keeps one editor per viewer, shared by whatever it shows there. Editor (a mouse-device
// editor answering GetViewer) enters the list in its constructor and leaves it in its destructor;
// its Acquire asks Find first. The list holds no reference: an editor lives as long as its users
// hold it.
template <class Editor>
class QORViewerEditorList {
 public:
  // The living editor of viewer with a reference added, null when it has none.
  static Editor* Find(QORViewer* viewer) {
    for (Editor* e : List())
      if (e->GetViewer() == viewer) {
        e->AddRef();
        return e;
      }
    return nullptr;
  }
  static void Enter(Editor* editor, QORViewer* viewer) {
    for (unsigned int kind : QORAllModifierKinds) viewer->AddMouseDeviceEditor(editor, kind);
    List().push_back(editor);
  }
  static void Leave(Editor* editor, QORViewer* viewer) {
    std::erase(List(), editor);
    if (viewer) viewer->RemoveMouseDeviceEditor(editor);
  }

 private:
  static std::vector<Editor*>& List() {
    static std::vector<Editor*> editors;
    return editors;
  }
};

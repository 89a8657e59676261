// QOR3DAppMouseEditorBase: the base of the library's mouse-device editors that plug themselves into a viewer.
#pragma once

#include "QORExtIMouseEditor.h"
#include "QORViewer.h"
#include "QORWeakRef.h"

// A subclass chooses the action of each interaction in DoGetActionForInteraction; the base plugs
// the editor into one viewer at a time, for the modifier states 0 (none) and 4 (Ctrl), and can
// be switched inactive while plugged, when it declines every interaction.
//
// The viewer is not counted: it is followed through a weak reference, so an editor whose viewer
// died is simply no longer plugged, and removing it, or destroying it, never reaches a dead
// viewer. The modifier list that plugging fills (QORExtIMouseEditor) is left as it is.
//
// Not exported: the library's own editors derive from it (the navigation bar's, say).
class QOR3DAppMouseEditorBase : public QORExtIMouseEditor {
  QOR_DECLARE_CLASS(QOR3DAppMouseEditorBase)

 public:
  QOR3DAppMouseEditorBase(int priority, unsigned short subPriority);

  // Plugs into viewer when not plugged (nothing for null); nothing when plugged already, even
  // into another viewer.
  void AddToViewer(QORViewer* viewer);
  // Unplugs from the viewer, which is forgotten, and clears the inactive flag; nothing when not
  // plugged.
  void RemoveFromViewer();
  // Only while plugged.
  void SetInactive(bool inactive);

  bool IsPlugged() const;
  bool IsInactive() const { return _inactive; }
  // The viewer plugged into, without a reference added; null when not plugged.
  QORViewer* GetViewer() const;

  // Null while inactive, else what DoGetActionForInteraction chooses.
  QORIMouseEditor::Action GetActionForInteraction(QORMouseInteraction_Id id, QORNotification* notification,
                                                  void* data, QORManipulator* first,
                                                  QORManipulator* second) override;
  const InteractorPriority& GetPriority() override { return _priority; }

 protected:
  ~QOR3DAppMouseEditorBase() override;

  // The action of this editor for the interaction, a member function of the editor cast to
  // QORIMouseEditor::Action, or null to let the next editor have it.
  virtual QORIMouseEditor::Action DoGetActionForInteraction(QORMouseInteraction_Id id,
                                                            QORNotification* notification, void* data,
                                                            QORManipulator* first, QORManipulator* second) = 0;

 private:
  // A plugged editor whose viewer died is plugged no more.
  void ForgetDeadViewer();

  InteractorPriority _priority;
  QORSysWeakRef<QORViewer> _viewer;
  bool _plugged = false;
  bool _inactive = false;
};

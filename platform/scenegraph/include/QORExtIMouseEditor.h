// QORExtIMouseEditor: the base of the mouse-device editors that serve QORIMouseEditor, with the modifier states they are plugged for.
#pragma once

#include "QORIMouseEditor.h"
#include "QORList.h"
#include "QORObjectMacros.h"

class QORViewer;

// The list of modifiers is the set of modifier states (QORDeviceEvent masks) the editor is
// plugged for: QORViewer::AddMouseDeviceEditor adds the state to it (AddModifier), and an
// editor that plugs itself into several viewers asks IsNeeded to plug once per state.
// Removing an editor from a viewer leaves the list alone: the editor's owner, which knows
// where it plugged it, clears it with RemoveModifier. Each state appears once.
//
// The viewer also keeps, on each editor it asks, the modifier state of the last interaction it
// offered (GetKeyState) and whether the editor took a press whose release has not come yet
// (IsInTransaction).
class QORExtIMouseEditor : public QORIMouseEditor {
  QOR_DECLARE_CLASS(QORExtIMouseEditor)

 public:
  QORExtIMouseEditor();

  // Whether modifier is in the list.
  virtual bool IsNeeded(unsigned int modifier) const;
  virtual int IsInTransaction() const { return _inTransaction ? 1 : 0; }
  virtual unsigned int GetKeyState() const { return _keyState; }
  // S_OK when added or removed, S_FALSE when it was there already or was not there.
  virtual HRESULT AddModifier(unsigned int modifier);
  virtual HRESULT RemoveModifier(unsigned int modifier);
  virtual const QORListVal<unsigned int>& GetListOfModifier() const { return _modifiers; }

 protected:
  ~QORExtIMouseEditor() override;

 private:
  friend class QORViewer;
  QORListVal<unsigned int> _modifiers;
  unsigned int _keyState = 0;
  bool _inTransaction = false;
};

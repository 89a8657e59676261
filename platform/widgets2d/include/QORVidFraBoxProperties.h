// QORVidFraBoxProperties: the name, style and life-cycle choices of a dialog to be created.
#pragma once

#include "QORString.h"

// Dialog styles are bits kept as given (32: a floating box without title bar). The life cycle
// (2: destroyed by its owner) and the discretion level (1: drawn discreetly) are kept for the
// dialog.
class QORVidFraBoxProperties {
 public:
  QORVidFraBoxProperties(const QORString& name, int dialogStyle) : _name(name), _style(dialogStyle) {}

  const QORString& GetName() const { return _name; }
  int GetDialogStyle() const { return _style; }
  int GetDialogLifeCycle() const { return _lifeCycle; }
  void SetDialogLifeCycle(int lifeCycle) { _lifeCycle = lifeCycle; }
  int GetDiscretionLevel() const { return _discretion; }
  void SetDiscretionLevel(int level) { _discretion = level; }
  // The kind of dialog (4: a floating panel over the viewer), kept as given; 0 at first.
  int GetDialogType() const { return _dialogType; }
  void SetDialogType(int type) { _dialogType = type; }

 private:
  QORString _name;
  int _style;
  int _lifeCycle = 0;
  int _discretion = 0;
  int _dialogType = 0;
};

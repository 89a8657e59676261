// QORVidCtlMenuItem: an item of a contextual menu, named after the command it stands for.
#pragma once

#include "QORVidWidget.h"

// The item's command name is its widget name (GetName); the label is what the menu shows.
// Choosing the item (PerformChoose, for the user) raises its Choose event.
class QORVidCtlMenuItem : public QORVidWidget {
  QOR_DECLARE_CLASS(QORVidCtlMenuItem)

 public:
  explicit QORVidCtlMenuItem(QORCommand* father = nullptr, const QORString& name = QORString(""));

  static QORSYPEvent* Choose();

  const QORUnicodeString& GetLabel() const { return _label; }
  void SetLabel(const QORUnicodeString& label) { _label = label; }

  // 1 when the event was raised, 0 when the item is disabled.
  int PerformChoose();

 protected:
  ~QORVidCtlMenuItem() override;

 private:
  QORUnicodeString _label{""};
};

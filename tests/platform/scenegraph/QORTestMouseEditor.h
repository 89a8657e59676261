// QORTestMouseEditor: a mouse-device editor for the tests, which takes the interactions it is told to and records what it is asked and run with.
#pragma once

#include "QORDevice.h"
#include "QORExtIMouseEditor.h"
#include "QORManipulator.h"
#include "QORMouseEvent.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// The class's meta-class is implemented by the one test source of each test program that
// includes this header (QOR_IMPLEMENT_CLASS(QORTestMouseEditor, QORExtIMouseEditor, ...)).
class QORTestMouseEditor : public QORExtIMouseEditor {
  QOR_DECLARE_CLASS(QORTestMouseEditor)

 public:
  struct Run {
    int id = 0;
    std::string eventClass;
    float x = 0, y = 0;
    int button = -2;
    unsigned int modifiers = 0;
    unsigned int time = 0;
    QORDevice* device = nullptr;
    QORManipulator* first = nullptr;
    QORManipulator* second = nullptr;
  };

  QORTestMouseEditor(int priority = 0, unsigned short subPriority = 0) : priority(priority, subPriority) {}

  Action GetActionForInteraction(QORMouseInteraction_Id id, QORNotification*, void*, QORManipulator*,
                                 QORManipulator*) override {
    asked.push_back(id);
    _pendingId = id;
    if (onAsk) onAsk(id);
    return takes.count(id) ? static_cast<Action>(&QORTestMouseEditor::RunAction) : nullptr;
  }
  const InteractorPriority& GetPriority() override { return priority; }

  int RunAction(QORNotification* notification, void*, QORManipulator* first, QORManipulator* second) {
    Run run;
    run.id = _pendingId;
    run.first = first;
    run.second = second;
    if (notification) run.eventClass = notification->IsA();
    if (QORMouseEvent* e = QORSysDynamicCast<QORMouseEvent>(notification)) {
      run.x = e->GetPosition().GetX();
      run.y = e->GetPosition().GetY();
      run.button = e->GetButton();
      run.modifiers = e->GetModifierState();
      run.time = e->GetTimeStamp();
      run.device = e->GetDevice();
    }
    runs.push_back(run);
    if (onRun) onRun(run);
    return 1;
  }

  InteractorPriority priority;
  std::set<int> takes;
  std::vector<int> asked;
  std::vector<Run> runs;
  std::function<void(int)> onAsk;
  std::function<void(const Run&)> onRun;

 protected:
  ~QORTestMouseEditor() override { if (onDestroyed) onDestroyed(); }

 public:
  std::function<void()> onDestroyed;

 private:
  int _pendingId = 0;
};

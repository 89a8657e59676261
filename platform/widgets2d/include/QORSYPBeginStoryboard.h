// QORSYPBeginStoryboard: the action that starts a storyboard on the application clock and stops it.
#pragma once

#include "QORCommand.h"
#include "QORSYPStoryboard.h"

#include <vector>

// Start schedules each animation of its storyboard at its begin time (an application time-out),
// where it sets the target property to its value through the target's introspection; the
// storyboard runs until its duration (or the last begin time, when later) has elapsed. Starting
// a running storyboard starts it again from now. Stop cancels what has not happened yet. The
// action holds its storyboard; destroying it stops it.
class QORSYPBeginStoryboard : public QORCommand {
  QOR_DECLARE_CLASS(QORSYPBeginStoryboard)

 public:
  QORSYPBeginStoryboard();

  void SetChild(QORSYPStoryboard* storyboard) { _storyboard = storyboard; }
  QORSYPStoryboard* GetChild() const { return _storyboard.Get(); }

  // E_FAIL without a storyboard or without a main application.
  HRESULT Start();
  void Stop();
  bool IsRunning() const { return !_pending.empty(); }

 protected:
  ~QORSYPBeginStoryboard() override;

 private:
  static void OnTimeOut(QORCommand* subscriber, int id, void* data);

  QORSmartPtr<QORSYPStoryboard> _storyboard;
  struct Pending {
    int id;
    QORSmartPtr<QORSYPIntAnimation> animation;  // null for the end of the storyboard
  };
  std::vector<Pending> _pending;
};

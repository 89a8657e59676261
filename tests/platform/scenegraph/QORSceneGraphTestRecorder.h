// QORSceneGraphTestRecorder: a subscriber that records the events it hears, for the scene-graph
// and frame tests.
#pragma once

#include "QORCallbackManager.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Follows events of publishers; each event heard is recorded with its publisher, then the
// optional action runs inside the dispatch.
class QORSceneGraphTestRecorder : public QOREventSubscriber {
 public:
  struct Heard {
    std::string event;
    QORCallbackManager* publisher;
  };

  QORCallback Follow(QORCallbackManager* publisher, QORCallbackEvent event) {
    return AddCallback(publisher, event, &QORSceneGraphTestRecorder::On);
  }
  int Count(QORCallbackEvent event) const {
    return static_cast<int>(std::count_if(heard.begin(), heard.end(), [event](const Heard& h) { return h.event == event; }));
  }

  std::vector<Heard> heard;
  std::function<void(QORCallbackEvent, QORCallbackManager*)> action;

 private:
  void On(QORCallbackEvent event, QORCallbackManager* publisher, QORNotification*, void*, QORCallback) {
    heard.push_back(Heard{event, publisher});
    if (action) action(event, publisher);
  }
};

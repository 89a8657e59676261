// QORCmdContainer: a container of the command tree (a menu, a toolbar, a mouse-menu container) and the views the frame shows of it.
#pragma once

#include "QORCmdAccess.h"

// The container's views are the QORCmdContainerView objects of its name in the global workshop.
// Deleting and creating them is also counted, for the frame's statistics.
class QORCmdContainer : public QORCmdAccess {
  QOR_DECLARE_CLASS(QORCmdContainer)

 public:
  explicit QORCmdContainer(const QORString& name = QORString(""));

  // Throws the container's views away (each lets go of what it showed); mode is kept for the
  // frame's own use.
  void DeleteViews(int mode);
  // Builds the container's views again, for a document (nothing without one), from the
  // container's content as it is now.
  void CreateViews(QORBaseUnknown* document);
  int GetDeleteViewsCount() const { return _deletes; }
  int GetCreateViewsCount() const { return _creates; }
  // Whether the container's views stand: created and not deleted since. A container that never
  // had its views deleted counts as shown, as the frame builds every container's views at start;
  // a view entered then is built at once.
  bool HasViews() const { return _hasViews; }
  // The living views of the container, built or not.
  int GetViewCount() const;

 protected:
  ~QORCmdContainer() override;

 private:
  int _deletes = 0, _creates = 0;
  bool _hasViews = true;
};

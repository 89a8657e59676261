// QORCmdContainer: a container of the command tree (a menu, a toolbar, a mouse-menu container) and the views the frame shows of it.
#pragma once

#include "QORCmdAccess.h"

// The headless frame draws no views: deleting and creating them is counted, with the document
// the last views were made for.
class QORCmdContainer : public QORCmdAccess {
  QOR_DECLARE_CLASS(QORCmdContainer)

 public:
  explicit QORCmdContainer(const QORString& name = QORString(""));

  // Throws the container's views away; mode is kept for the frame's own use.
  void DeleteViews(int mode);
  // Builds the container's views again for a document.
  void CreateViews(QORBaseUnknown* document);
  int GetDeleteViewsCount() const { return _deletes; }
  int GetCreateViewsCount() const { return _creates; }
  bool HasViews() const { return _hasViews; }

 protected:
  ~QORCmdContainer() override;

 private:
  int _deletes = 0, _creates = 0;
  bool _hasViews = true;
};

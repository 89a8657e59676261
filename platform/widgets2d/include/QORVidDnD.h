// QORVidDnD: the drag-and-drop vocabulary of the toolkit's item views.
#pragma once

// Where a dragged item is dropped relative to the item under the pointer, as bits of a set:
// a view accepts the locations of its drop-location set.
class QORVidDnD {
 public:
  typedef int DropLocation;
  enum : int { NoLocation = 0, OnItem = 1, BeforeItem = 2, AfterItem = 4 };
};

// The box around some pixels of a picture, for tests that read where something is drawn.
#pragma once

#include <algorithm>

struct QORTestPictureBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom included
  bool IsEmpty() const { return right < left; }
  void Add(int x, int y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
  bool Intersects(const QORTestPictureBox& o) const {
    return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
  }
  float CentreX() const { return (left + right + 1) * 0.5f; }
  float CentreY() const { return (top + bottom + 1) * 0.5f; }
};

// QORV3DOrientation: how a 3D layout turns a widget towards the viewer: fixed in the model, or facing the screen.
#pragma once

// A value type. Orientation 0 keeps the widget's own axis in model space; 1 turns it to face
// the screen (its third direction along the sight, its second along the up direction). Other
// values are kept as given for the toolkits that know them.
class QORV3DOrientation {
 public:
  enum Kind { Model = 0, Screen = 1 };

  QORV3DOrientation() = default;
  explicit QORV3DOrientation(int orientation) : _orientation(orientation) {}

  int GetOrientation() const { return _orientation; }
  void SetOrientation(int orientation) { _orientation = orientation; }

  friend bool operator==(const QORV3DOrientation& a, const QORV3DOrientation& b) {
    return a._orientation == b._orientation;
  }

 private:
  int _orientation = Model;
};

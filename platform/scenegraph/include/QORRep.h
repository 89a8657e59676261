// QORRep: the base of the scene graph's representations, the objects that a viewer draws; here the colour it is drawn with.
#pragma once

#include "QORBaseUnknown.h"
#include "QORObjectMacros.h"

#include <cstdint>

// Representations are reference counted; whoever builds one holds it (a bag holds its children,
// a viewpoint what it draws). A headless scene graph draws nothing, so what a representation
// would show is kept for inspection: its colour, and whether one was ever given.
//
// The colour is red, green, blue and alpha, 8 bits each. Until SetColorRGBA is called the
// representation is drawn with the inherited colour, which reads as opaque white here.
class QORRep : public QORBaseUnknown {
  QOR_DECLARE_CLASS(QORRep)

 public:
  QORRep();

  // Each channel keeps the low 8 bits of the value given. Representations made of others
  // (bags) may pass the colour on to their children; this one only keeps it.
  virtual void SetColorRGBA(unsigned int red, unsigned int green, unsigned int blue, unsigned int alpha);
  void GetColorRGBA(unsigned int& red, unsigned int& green, unsigned int& blue, unsigned int& alpha) const;
  // True once SetColorRGBA was called.
  bool HasColor() const { return _hasColor; }
  // How many times SetColorRGBA was called: a real scene graph would redraw each time.
  int GetColorChangeCount() const { return _colorChangeCount; }

 protected:
  ~QORRep() override;

 private:
  uint8_t _rgba[4] = {255, 255, 255, 255};
  bool _hasColor = false;
  int _colorChangeCount = 0;
};

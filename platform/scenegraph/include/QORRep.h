// QORRep: the base of the scene graph's representations, the objects that a viewer draws; here the colour it is drawn with.
#pragma once

#include "QOR3DBoundingSphere.h"
#include "QORBaseUnknown.h"
#include "QORGraphicAttributeSet.h"
#include "QORModelIdentificator.h"
#include "QORObjectMacros.h"
#include "QORWeakRef.h"

#include <cstdint>
#include <vector>

class QOR3DBagRep;
class QORManipulator;
class QORRepWeakRef;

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

  // What the drawing would do with the representation, kept for inspection.
  // Show mode: 0 drawn, 1 hidden (with the flag given as second argument, which says whether the
  // mode also holds for what the representation contains). Pick mode: 0 pickable, 1 never picked.
  void SetShowMode(int mode, int forChildren = 1);
  int GetShowMode() const { return _showMode; }
  int GetShowModeForChildren() const { return _showModeForChildren; }
  bool IsShown() const { return _showMode == 0; }
  void SetPickMode(int mode) { _pickMode = mode; }
  int GetPickMode() const { return _pickMode; }
  bool IsPickable() const { return _pickMode == 0; }
  // Filtering hides a representation from drawing; it counts: each SetFiltered(1) adds one
  // filter, each SetFiltered(0) takes one away (never below 0). IsFiltered is the count.
  int IsFiltered() const { return _filtered; }
  void SetFiltered(int filter) {
    if (filter)
      ++_filtered;
    else if (_filtered > 0)
      --_filtered;
  }
  // Which attributes the representation takes from the bags above it (a mask of the drawing code).
  void SetInheritanceMode(unsigned int mode) { _inheritanceMode = mode; }
  unsigned int GetInheritanceMode() const { return _inheritanceMode; }
  // The attributes the representation's own primitives are drawn with when they bring none.
  void SetGraphicAttributeSet(const QORGraphicAttributeSet& set) { _attributes = set; }
  const QORGraphicAttributeSet& GetGraphicAttributeSet() const { return _attributes; }
  // View mode: a mask of how the representation takes part in the view (256: used for picking
  // only, never drawn), with the two flags given beside it.
  void SetViewMode(int mode, int flag = 1, int inherit = 0);
  int GetViewMode() const { return _viewMode; }
  // 0: the representation keeps its size when the world is scaled.
  void SetWorldScalable(int scalable) { _worldScalable = scalable; }
  int GetWorldScalable() const { return _worldScalable; }
  // 0 until set; 3 is the dotted line.
  void SetLineType(int type) { _lineType = type; }
  int GetLineType() const { return _lineType; }
  // The sphere the scene graph tests for culling and picking instead of the geometry's own bounds.
  void SetBoundingElement(const QOR3DBoundingSphere& sphere);
  bool HasBoundingElement() const { return _hasBoundingElement; }
  const QOR3DBoundingSphere& GetBoundingElement() const { return _boundingElement; }

  // The manipulator attached to the representation (it attaches itself), or null; the link is
  // weak: a dead manipulator is no longer found.
  QORManipulator* GetManipulator() const;
  void SetManipulator(QORManipulator* manipulator);

  // A new weak reference on this representation, with one reference for the caller, who
  // releases it. It resolves to null once the representation was destroyed or is gone.
  QORRepWeakRef* GetRepWeakRef();

  // The identificator through which a pick on the representation leads back to a model object.
  // Each call replaces the previous one.
  void SetNewId(const QORModelIdentificator& id);
  const QORModelIdentificator& GetId() const { return _id; }

  // Ends the representation in the scene graph: it leaves every bag that holds it and gives back
  // the reference its creator (CreateRep) received; a bag also destroys what it still holds.
  // Weak references resolve to null from then on. A holder that needs the object itself a little
  // longer keeps a reference of its own. A second call does nothing.
  virtual void Destroy();
  bool IsDestroyed() const { return _destroyed; }

  // The bags that hold the representation, without references added.
  const std::vector<QOR3DBagRep*>& GetParents() const { return _parents; }

 protected:
  ~QORRep() override;

 private:
  friend class QOR3DBagRep;
  int _showMode = 0;
  int _showModeForChildren = 1;
  int _pickMode = 0;
  int _filtered = 0;
  unsigned int _inheritanceMode = 0;
  QORGraphicAttributeSet _attributes{0xFD040400u, 0x000000FFu};
  int _viewMode = 0;
  int _worldScalable = 1;
  int _lineType = 0;
  bool _hasBoundingElement = false;
  QOR3DBoundingSphere _boundingElement;
  QORBaseUnknown_WR _manipulator;
  QORModelIdentificator _id;
  bool _destroyed = false;
  std::vector<QOR3DBagRep*> _parents;
  uint8_t _rgba[4] = {255, 255, 255, 255};
  bool _hasColor = false;
  int _colorChangeCount = 0;
};

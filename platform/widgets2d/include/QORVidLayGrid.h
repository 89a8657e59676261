// QORVidLayGrid: a layout that places its children in the cells of a grid, with a background texture and a cell spacing.
#pragma once

#include "QORVidLayCollection.h"
#include "QORVidLayGridConstraints.h"

// Children are placed by QORVidLayGridConstraints only (others are refused). A row counts while
// a child occupies it.
class QORVidLayGrid : public QORVidLayCollection {
  QOR_DECLARE_CLASS(QORVidLayGrid)

 public:
  explicit QORVidLayGrid(QORCommand* father = nullptr, const QORString& name = QORString(""));

  const QORUnicodeString& GetBackgroundTexture() const { return _texture; }
  void SetBackgroundTexture(const QORUnicodeString& texture) { _texture = texture; }
  int GetCellSpacing() const { return _spacing; }
  void SetCellSpacing(int spacing) { _spacing = spacing; }

  // Adds the child at the end with its constraints: S_OK, or what AddChild or SetConstraints
  // refused (the child is then not added).
  HRESULT Add(QORVidWidget* child, QORVidLayGridConstraints* constraints);
  // The rows occupied by at least one child.
  int GetNbRows() const;

  bool AcceptsConstraints(QORVidLayConstraints* constraints) const override;

 protected:
  ~QORVidLayGrid() override;

 private:
  QORUnicodeString _texture{""};
  int _spacing = 0;
};

// QOR3DAppCtlGroupContent: an item collection of the pallet that also places each appended item, by its "Weight", in a primary, secondary or tertiary container of its template.
#pragma once

#include "QORISYPCollection.h"
#include "QORVidCtlCollection.h"

// Weight 1 (or none) is primary, 0 secondary, 2 tertiary; an item of any other weight stays only
// in the group's own items. The containers are the template's "PrimariesContainer",
// "SecondariesContainers" and "TertiariesContainers", looked up again at each template update.
class QOR3DAppCtlGroupContent : public QORVidCtlCollection {
  QOR_DECLARE_CLASS(QOR3DAppCtlGroupContent)

 public:
  QOR3DAppCtlGroupContent();

  void TemplateDataUpdated() override;
  HRESULT Append(const QORBaseUnknown_var& item) override;
  HRESULT Remove(const QORBaseUnknown_var& item) override;
  QORVidLayConstraints* CreateLayoutConstraints(const QORBaseUnknown_var& item) override;

  int GetShowSecondary() const;
  int GetShowTertiary() const;

 protected:
  ~QOR3DAppCtlGroupContent() override;

 private:
  void AnnounceShowFlags();

  QORISYPCollection_var _spPrimaries;
  QORISYPCollection_var _spSecondaries;
  QORISYPCollection_var _spTertiaries;
};

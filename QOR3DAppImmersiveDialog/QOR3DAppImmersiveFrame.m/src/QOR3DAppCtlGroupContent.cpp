// The group content: its containers from the template, the placing of appended items by weight, removal from every container, stacked constraints, and its meta-class builder.
#include "QOR3DAppCtlGroupContent.h"

#include "QOR3DAppImmersiveDialogModule.h"
#include "QORBoxingOf.h"
#include "QORISYPIntrospectable.h"
#include "QORSYPBuilderMacros.h"
#include "QORSYPIntrospectableAdapter.h"
#include "QORVidLayStackConstraints.h"

#include <new>

// Keeps the full item list in the base collection and mirrors items into up to three template
// containers. TemplateDataUpdated finds the containers, Append picks one from the item's "Weight"
// property, and Remove clears the item from all of them. The two show flags are computed from the
// container counts when read, so AnnounceShowFlags has to follow a change to the secondary or
// tertiary container for readers to notice it.
QOR3DAPP_IMPLEMENT_CLASS(QOR3DAppCtlGroupContent, QORVidCtlCollection)
QOR3DAPP_REGISTER_BUILDER(QOR3DAppCtlGroupContent)

QOR3DAppCtlGroupContent::QOR3DAppCtlGroupContent() = default;

QOR3DAppCtlGroupContent::~QOR3DAppCtlGroupContent() {
  _spPrimaries.Reset();
  _spSecondaries.Reset();
  _spTertiaries.Reset();
}

// A name the template lacks, or an object that is not a collection, leaves that container null.
// Append, Remove and the show flags test for this.
void QOR3DAppCtlGroupContent::TemplateDataUpdated() {
  _spPrimaries = QORQueryInterface<QORISYPCollection>(TryRetrieveSypNamedObject(QORUnicodeString("PrimariesContainer")));
  _spSecondaries =
      QORQueryInterface<QORISYPCollection>(TryRetrieveSypNamedObject(QORUnicodeString("SecondariesContainers")));
  _spTertiaries =
      QORQueryInterface<QORISYPCollection>(TryRetrieveSypNamedObject(QORUnicodeString("TertiariesContainers")));
}

void QOR3DAppCtlGroupContent::AnnounceShowFlags() {
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ShowSecondary");
  QOR_SYP_DISPATCH_MODIFY_PROPERTY(this, "ShowTertiary");
}

// The item joins the group's own collection first, and that result is what the caller gets back,
// whatever happens with the containers. An item without introspection stays in that collection
// alone.
HRESULT QOR3DAppCtlGroupContent::Append(const QORBaseUnknown_var& item) {
  const HRESULT hr = QORVidCtlCollection::Append(item);
  QORISYPIntrospectable_var introspectable = item ? QORQueryInterface<QORISYPIntrospectable>(item.Get())
                                                  : QORISYPIntrospectable_var();
  if (!introspectable) return hr;
  // These defaults send an item that has no "Weight" property to the primaries.
  float weight = 1.0f;
  bool primary = true;
  if (introspectable->ContainsProperty(QORUnicodeString("Weight"))) {
    QORBaseUnknown* boxed = nullptr;
    introspectable->GetProperty(QORUnicodeString("Weight"), boxed);
    QORBaseUnknown_var held = QORBaseUnknown_var::Adopt(boxed);
    // A weight that cannot be unboxed as float also counts as primary. The comparisons are exact:
    // 1.0 is primary, while 0.5 matches no container.
    primary = QORBoxingOffloat::Unbox(boxed, weight) != S_OK || weight == 1.0f;
  }
  if (primary) {
    // Returns without an announcement because neither show flag depends on the primaries.
    if (_spPrimaries) _spPrimaries->Add(item);
    return hr;
  }
  if (_spSecondaries && weight == 0.0f)
    _spSecondaries->Add(item);
  else if (_spTertiaries && weight == 2.0f)
    _spTertiaries->Add(item);
  AnnounceShowFlags();
  return hr;
}

HRESULT QOR3DAppCtlGroupContent::Remove(const QORBaseUnknown_var& item) {
  // Holds the item through the base removal, which may release the last other reference or the
  // very variable that the parameter refers to; the containers still need it afterwards.
  QORBaseUnknown_var kept = item;
  const HRESULT hr = QORVidCtlCollection::Remove(item);
  // The item's weight may have changed since Append, so each container is asked rather than the
  // one the weight would now select.
  for (QORISYPCollection_var* c : {&_spPrimaries, &_spSecondaries, &_spTertiaries})
    if (*c) (*c)->Remove(kept);
  AnnounceShowFlags();
  return hr;
}

// Makes a new stack constraints object on each call, the same kind for every item; null when
// memory runs out.
QORVidLayConstraints* QOR3DAppCtlGroupContent::CreateLayoutConstraints(const QORBaseUnknown_var&) {
  return new (std::nothrow) QORVidLayStackConstraints();
}

// Tertiary items count here too: with no secondary and one tertiary item both flags are 1, while
// one secondary item alone gives ShowSecondary 1 and ShowTertiary 0.
int QOR3DAppCtlGroupContent::GetShowSecondary() const {
  if (_spSecondaries && _spSecondaries->GetCount() > 0) return 1;
  return _spTertiaries && _spTertiaries->GetCount() > 0 ? 1 : 0;
}

int QOR3DAppCtlGroupContent::GetShowTertiary() const {
  return _spTertiaries && _spTertiaries->GetCount() > 0 ? 1 : 0;
}

namespace {
// GetItems lends its pointer, so a reference is added for the property's reader.
QORBaseUnknown* GetItemsProperty(QORBaseUnknown* object) {
  QOR3DAppCtlGroupContent* g = QORSYPCastTarget<QOR3DAppCtlGroupContent>(object, __FILE__, __LINE__);
  QORBaseUnknown* items = g ? g->GetItems() : nullptr;
  if (items) items->AddRef();
  return items;
}
}  // namespace

QOR_SYP_META_CLASS_BUILDER_BEGIN(QOR3DAppCtlGroupContent)
QOR_SYP_INT_PROPERTIES_BEGIN
  QOR_SYP_PROPERTY_INT_RO_WITH(QOR3DAppCtlGroupContent, ShowSecondary, "QORBoolean", GetShowSecondary)
  QOR_SYP_PROPERTY_INT_RO_WITH(QOR3DAppCtlGroupContent, ShowTertiary, "QORBoolean", GetShowTertiary)
  QOR_SYP_PROPERTY_BOOL(QOR3DAppCtlGroupContent, EventDispatchEnabledFlag)
QOR_SYP_INT_PROPERTIES_END
QOR_SYP_PROPERTIES_BEGIN
  QOR_SYP_ROW("Items", "QORISYPCollection", "", 0, &GetItemsProperty, nullptr)
QOR_SYP_PROPERTIES_END
QOR_SYP_META_CLASS_BUILDER_END(QOR_SYP_DEFAULT_INSTANCE(QOR3DAppCtlGroupContent), "QORVidCtl")

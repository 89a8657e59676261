// QORSYP: property binding between introspectable objects: a target property follows a source property.
#pragma once

#include "QORBaseUnknown.h"
#include "QORString.h"
#include "QORTypes.h"

// A binding listens to the announcements of the source property (DispatchModifyProperty, the
// last step of a setter) and writes the source's current value into the target property through
// the introspection interface (GetProperty on the source, SetProperty on the target). Bindings go
// one way; a two-way link is two bindings, and a change coming back along the second one to the
// binding that is still writing is not written again, so even setters that announce without
// comparing cannot make the two chase each other.
//
// A binding holds neither object: the source keeps it among its listeners and it dies with the
// source; it refers to the target weakly, does nothing once the target is gone, and then leaves
// the source at the source's next announcement. Objects are taken through GetImpl(), so an
// object and its introspection extension are the same object here.
//
// One binding per (source, source property, target, target property): connecting the same four
// again replaces the binding, it never adds a second one, so one Disconnect always ends it.
// Different sources may feed one target property and one source property may feed many targets.
class QORSYP {
 public:
  // Mode 0: the target follows the source's changes from now on. Any other mode (1, true): the
  // target also takes the source's current value at once.
  // S_OK when bound; S_FALSE when bound but the value of the source could not be written to the
  // target at once (its type does not fit the target, the target is read-only); E_INVALIDARG for
  // a null object or an empty property name; E_FAIL, nothing bound, when the source has no
  // introspection adapter, either object lacks its property or is being destroyed.
  static HRESULT Connect(QORBaseUnknown* source, const QORUnicodeString& sourceProperty, QORBaseUnknown* target,
                         const QORUnicodeString& targetProperty, int mode);

  // Ends the binding of those four. S_OK when there was one, S_FALSE otherwise; E_INVALIDARG
  // for a null object or an empty property name.
  static HRESULT Disconnect(QORBaseUnknown* source, const QORUnicodeString& sourceProperty, QORBaseUnknown* target,
                            const QORUnicodeString& targetProperty);

  // Loads the resources of an object (the object or its introspection interface) that owns
  // resources (QORSYPResourceProvider: a 2D widget), named by its resource file name at each
  // inheritance level, its own class first:
  // - its style sheet, when it has none of its own yet (a control whose custom style was not
  //   set): the first "<name>.QORSYPStyle" or "<name>.sypstyle" under resources/styles, applied
  //   with the control's template name or, without one, the sheet's first template;
  // - its labels: every "<name>.QORMsg" message catalogue (format: QORCatalogFile.h), a base's
  //   first so that a derived class's texts win. An entry whose key is "<Element>.<Property>"
  //   and whose Element names an element of the object's template gives that element's string
  //   property its text; other entries are messages for code and are left alone. Labels go to
  //   the template applied now: a template applied later needs another load.
  // Reports, each at most once per call, through CheckFailure__ with the names and the
  // QORInstallPath searched in the detail: kNoResources (an object of a kind that owns no
  // resources), kStyleSheetNotFound (an object that wants a sheet, and no level has one),
  // kCatalogueNotFound (no level has a catalogue), and kLabelRefused for entries naming an
  // element that has no such string property or refuses the text (one report naming them all).
  // S_OK when everything loaded; S_FALSE when something was reported and the rest loaded, and,
  // unreported, for a widget that names no resources (nothing to load, nothing missing); E_FAIL,
  // reported, when nothing could be loaded; E_INVALIDARG for null, not reported (an absent
  // widget has nothing to load).
  static HRESULT LoadResources(QORBaseUnknown* object);

  static constexpr const char* kNoResources = "Object without resources";
  static constexpr const char* kCatalogueNotFound = "Message catalogue not found";
  static constexpr const char* kStyleSheetNotFound = "Style sheet not found";
  static constexpr const char* kLabelRefused = "Catalogue label refused";
};

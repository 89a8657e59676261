// QORSYPResourceProvider: how the styling framework reaches the resources of a kind of object whose class lies above it.
#pragma once

#include "QORBaseUnknown.h"
#include "QORString.h"
#include "QORSYPTemplateData.h"
#include "QORTypes.h"

// QORSYP::LoadResources sees objects only through their introspection; the area whose objects
// own resources (a widget toolkit) registers one provider for its base class, which answers
// for every object whose class is a kind of that class. Providers live as long as the process
// (the area keeps its provider in a static of its own); registering a class again replaces its
// provider.
class QORSYPResourceProvider {
 public:
  virtual ~QORSYPResourceProvider();

  // The object's resource name at an inheritance level (0 its own class, 1 its base, ...), ""
  // once there is none.
  virtual QORString GetResourceFilename(QORBaseUnknown* object, int level) const = 0;
  // Whether the object takes its template from the style sheet of its resources: it can show a
  // template and has been given no sheet of its own.
  virtual bool WantsStyleSheet(QORBaseUnknown* object) const = 0;
  // Gives the object the sheet styleFile (a file name under resources/styles) and applies its
  // template; returns what applying gave (failures are reported by the styling framework).
  virtual HRESULT ApplyStyleSheet(QORBaseUnknown* object, const QORUnicodeString& styleFile) const = 0;
  // The elements of the object's current template, borrowed; null when it has none.
  virtual QORSYPTemplateData* GetTemplateData(QORBaseUnknown* object) const = 0;

  static void Register(const char* className, const QORSYPResourceProvider* provider);
  // The provider of the first registered class that object (taken through GetImpl) is a kind
  // of; null for a null object or when none answers for it.
  static const QORSYPResourceProvider* Find(QORBaseUnknown* object);
};

// The identities of the DOM interfaces, and the dictionary rows through which the views serve them.
#include "QORFillDictionary.h"
#include "QORXMLDOMDocumentBuilderImpl.h"
#include "QORXMLDOMDocumentImpl.h"
#include "QORXMLDOMElementImpl.h"
#include "QORXMLDOMNodeImpl.h"
#include "QORXMLDOMNodeListImpl.h"

// In one file, before the rows below: the rows read the identifiers, which must be set first.
QOR_IMPLEMENT_INTERFACE(QORIXMLDOMNode, "{9C373F18-7C66-4186-A111-BDEE30E11E48}", "QORXml")
QOR_IMPLEMENT_INTERFACE(QORIXMLDOMNodeList, "{391DB77A-677D-4D1A-9B50-5A3B477E6542}", "QORXml")
QOR_IMPLEMENT_INTERFACE(QORIXMLDOMElement, "{B91D9FAE-5068-4938-9F6B-1F8B44143B04}", "QORXml")
QOR_IMPLEMENT_INTERFACE(QORIXMLDOMDocument, "{F7D8F41E-78F1-4257-BAE1-EF6B7F0D5CD9}", "QORXml")
QOR_IMPLEMENT_INTERFACE(QORIXMLDOMDocumentBuilder, "{AEFBF9FE-D2AB-4E0E-B6C1-ECCEBE342819}", "QORXml")

namespace {
template <class Itf>
void RegisterInterface() {
  QORFillDictionary::Register(Itf::GetIID(), Itf::MetaObject());
}
// Each view serves its own interface and those it derives from, itself (BOA).
template <class Itf, class Cls>
void RegisterServed() {
  QORFillDictionary::Register(Cls::MetaObject(), Itf::MetaObject(), &QORCreateBOA<Itf, Cls>, nullptr, 1);
}

const bool g_registered = [] {
  RegisterInterface<QORIXMLDOMNode>();
  RegisterInterface<QORIXMLDOMNodeList>();
  RegisterInterface<QORIXMLDOMElement>();
  RegisterInterface<QORIXMLDOMDocument>();
  RegisterInterface<QORIXMLDOMDocumentBuilder>();
  RegisterServed<QORIXMLDOMNode, QORXMLDOMNodeImpl>();
  RegisterServed<QORIXMLDOMNode, QORXMLDOMElementImpl>();
  RegisterServed<QORIXMLDOMElement, QORXMLDOMElementImpl>();
  RegisterServed<QORIXMLDOMNode, QORXMLDOMDocumentImpl>();
  RegisterServed<QORIXMLDOMDocument, QORXMLDOMDocumentImpl>();
  RegisterServed<QORIXMLDOMNodeList, QORXMLDOMNodeListImpl>();
  RegisterServed<QORIXMLDOMDocumentBuilder, QORXMLDOMDocumentBuilderImpl>();
  return true;
}();
}  // namespace

// Text, CDATA, comment and processing-instruction nodes.
#include "QORXMLDOMNodeImpl.h"

QOR_IMPLEMENT_CLASS(QORXMLDOMNodeImpl, QORBaseUnknown, "QORXml")

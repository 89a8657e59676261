// The framework's form item: identity and construction.
#include "QORCAfrFormItem.h"

QOR_IMPLEMENT_CLASS(QORCAfrFormItem, QORCAfrComponent, "QORComponents")

QORCAfrFormItem::QORCAfrFormItem() = default;
QORCAfrFormItem::~QORCAfrFormItem() = default;

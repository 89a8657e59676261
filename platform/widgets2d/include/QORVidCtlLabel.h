// QORVidCtlLabel: a control that shows one text.
#pragma once

#include "QORVidCtl.h"

// Seen by styles through the meta-class "QORVidCtlLabel" (base "QORVidCtl"), property Text
// (QORUnicodeString), announced when it changes. The headless toolkit keeps the text it would draw.
// Without a template, its content is the text's extent in the toolkit's font at
// QORVidFont::DefaultPointSize and its viewer's density; with one, what the template shows.
class QORVidCtlLabel : public QORVidCtl {
  QOR_DECLARE_CLASS(QORVidCtlLabel)

 public:
  explicit QORVidCtlLabel(QORCommand* father = nullptr, const QORString& name = QORString(""));

  const QORUnicodeString& GetText() const { return _text; }
  void SetText(const QORUnicodeString& text);

 protected:
  ~QORVidCtlLabel() override;
  QORMathVector2Df ComputeContentSize() override;

 private:
  QORUnicodeString _text{""};
};

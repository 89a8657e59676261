// QORVidCtlHeaderedContent: the base of controls that show a header above or beside their templated content.
#pragma once

#include "QORVidCtl.h"

// The header is a text ("" for none); the content is what the control's template builds.
class QORVidCtlHeaderedContent : public QORVidCtl {
  QOR_DECLARE_CLASS(QORVidCtlHeaderedContent)

 public:
  explicit QORVidCtlHeaderedContent(QORCommand* father = nullptr, const QORString& name = QORString(""));

  const QORUnicodeString& GetHeader() const { return _header; }
  void SetHeader(const QORUnicodeString& header);

 protected:
  ~QORVidCtlHeaderedContent() override;

 private:
  QORUnicodeString _header{""};
};

// Fuzz target: the zoom-to-scale text of the navigation bar, parsed directly and typed into the
// field as the user types it: a text that parses is read whole and gives a ratio that can scale a
// view, finite and above zero, and only such a ratio is validated and sent to the client.
#include "QORFuzzNavBar.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {
// The text is one number and nothing else, blanks around it aside.
bool IsWholeNumber(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  std::strtod(begin, &end);
  if (end == begin) return false;
  while (*end == ' ' || *end == '\t') ++end;
  return end == begin + text.size();
}

std::string Describe(const std::string& text, double ratio) {
  return "\"" + text + "\" gives " + QORFuzz::Number(ratio);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  QORFuzz::TheNavBar();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QORFuzz::BeginInput();
  QORFuzz::NavBar& nav = QORFuzz::TheNavBar();
  const std::string text(QORFuzz::Text(data, size));

  double ratio = -1234.5;
  unsigned char colonForm = 7;
  const HRESULT hr = nav.widget->ParseZoomToScaleText(QORUnicodeString(text), ratio, colonForm);
  QOR_FUZZ_EXPECT(colonForm == (text.find(':') != std::string::npos ? 1 : 0), "\"" + text + "\" colon form wrong");
  if (SUCCEEDED(hr)) {
    QOR_FUZZ_EXPECT(std::isfinite(ratio) && ratio > 0.0, Describe(text, ratio));
    // A text is read whole: "2x" is not the ratio 2, "1:50 cm" not 1:50.
    const size_t colon = text.find(':');
    QOR_FUZZ_EXPECT(colon == std::string::npos
                        ? IsWholeNumber(text)
                        : IsWholeNumber(text.substr(0, colon)) && IsWholeNumber(text.substr(colon + 1)),
                    Describe(text, ratio) + " from a part of the text");
  }

  // The user's road: the text typed (the field's validator may refuse it), then the field left.
  nav.client->last.reset();
  nav.editor->PerformTextEntry(QORUnicodeString(text));
  nav.editor->PerformEditingFinished();
  if (nav.client->last) {
    const QORFuzz::NavBarClient::Entry& sent = *nav.client->last;
    QOR_FUZZ_EXPECT(std::isfinite(sent.ratio) && sent.ratio > 0.0, "sent " + Describe(sent.text, sent.ratio));
    QOR_FUZZ_EXPECT(sent.ratio == nav.widget->GetValidatedZoomToScaleRatio() &&
                        sent.text == nav.widget->GetValidatedZoomToScaleText().str(),
                    "the ratio sent is not the one validated");
  }
  nav.client->last.reset();
  QORFuzz::Session().EndTransaction();
  return 0;
}

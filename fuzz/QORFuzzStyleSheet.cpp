// Fuzz target: a style sheet of any content installed under a name of its own, loaded and each of
// its templates instantiated with the library's classes registered, as a component would.
#include "QORFuzzSupport.h"

#include "QORSYPStyle.h"
#include "QORTransaction.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Templates make the library's widgets and handles by class name.
  QOR_FUZZ_EXPECT(SUCCEEDED(QORFuzz::Session().LoadLibrary("QOR3DAppImmersiveDialog")), "the library does not load");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QORFuzz::BeginInput();
  const char* fileName = "QORFuzzStyle.QORSYPStyle";
  QORFuzz::WriteFile(QORFuzz::OverlayInstallation() / "resources" / "styles" / fileName, data, size);

  QORSYPStyle* style = nullptr;
  const HRESULT loaded = QORSYPStyle::Load(QORUnicodeString(fileName), style);
  if (loaded != S_OK) {
    QOR_FUZZ_EXPECT(loaded == E_FAIL && !style, "refused with " + std::to_string(loaded) + " or with a style");
    return 0;
  }
  QOR_FUZZ_EXPECT(style != nullptr, "loaded without a style");
  const int count = style->GetTemplateCount();
  QOR_FUZZ_EXPECT(std::string(style->GetTemplateName(count)).empty() && std::string(style->GetTemplateName(-1)).empty(),
                  "a template outside the list has a name");
  for (int i = 0; i < count; ++i) {
    const QORUnicodeString name(style->GetTemplateName(i));
    QOR_FUZZ_EXPECT(style->HasTemplate(name), "template " + name.str() + " is listed but not found");
    QORSYPTemplateData* made = nullptr;
    const HRESULT hr = style->Instantiate(name, QORUnicodeString(""), nullptr, made);
    if (name.IsEmpty()) {
      QOR_FUZZ_EXPECT(hr == E_INVALIDARG && !made, "a template without name was instantiated");
      continue;
    }
    QOR_FUZZ_EXPECT((hr == S_OK || hr == S_FALSE) && made, "template " + name.str() + " gave " + std::to_string(hr));
    made->Release();
  }
  style->Release();
  // Whatever the elements handed to the cleaner goes now, as at the end of the user's action.
  QORTransaction::End();
  return 0;
}

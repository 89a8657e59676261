// The line editor: typed texts checked by its validator, the two endings of an edit and their events.
#include "QORCheck.h"
#include "QORSYPEventHandler.h"
#include "QORVidCtlLineEditor.h"
#include "QORVidIntValidator.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
class Recorder : public QORSYPEventHandler {
 public:
  void HandleEvent(QORBaseUnknown*, QORSYPEventArgs* args) override { events.push_back(args->GetEvent()); }
  std::vector<QORSYPEvent*> events;
};
}  // namespace

TEST(QORVidCtlLineEditorTest, ValidatorRefusesInvalidEntriesAndEndingsRaiseTheirEvents) {
  QORCheckLog::SetQuiet(true);
  QORSmartPtr<QORVidCtlLineEditor> editor(new QORVidCtlLineEditor());
  editor->Release();
  QORSmartPtr<QORVidIntValidator> validator(new QORVidIntValidator());
  validator->Release();
  validator->SetRange(0, 100);
  editor->SetValidator(validator.Get());
  QORSmartPtr<Recorder> recorder(new Recorder());
  recorder->Release();
  editor->AddHandler(QORVidCtlLineEditor::EditingFinished(), recorder.Get(), 0);
  editor->AddHandler(QORVidCtlLineEditor::ReturnPressed(), recorder.Get(), 0);

  EXPECT_EQ(editor->PerformTextEntry("42"), 1);
  EXPECT_EQ(editor->GetText(), "42");
  EXPECT_EQ(editor->PerformTextEntry("4x"), 0);
  EXPECT_EQ(editor->GetText(), "42");
  // An intermediate text is taken while typing and fixed up when the edit ends.
  EXPECT_EQ(editor->PerformTextEntry("500"), 1);
  EXPECT_EQ(editor->PerformEditingFinished(), 1);
  EXPECT_EQ(editor->GetText(), "");
  EXPECT_EQ(editor->PerformReturnPressed(), 1);
  ASSERT_EQ(recorder->events.size(), 2u);
  EXPECT_EQ(recorder->events[0], QORVidCtlLineEditor::EditingFinished());
  EXPECT_EQ(recorder->events[1], QORVidCtlLineEditor::ReturnPressed());
  editor->SetEnableFlag(0);
  EXPECT_EQ(editor->PerformTextEntry("1"), 0);
  EXPECT_EQ(editor->PerformEditingFinished(), 0);
}

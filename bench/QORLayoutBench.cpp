// A layout pass of a panel of 50 rows, each a label and a button side by side.
#include "QORVidCtlButton.h"
#include "QORVidCtlLabel.h"
#include "QORVidLayStack.h"

#include <benchmark/benchmark.h>

#include <string>

// Builds the whole tree of stacks once, outside the timed loop, then repeats the layout pass on
// that same tree, so creating controls and setting their texts costs the measurement nothing.
static void BM_LayoutPassOfAFiftyRowPanel(benchmark::State& state) {
  QORSmartPtr<QORVidLayStack> panel = QORSmartPtr<QORVidLayStack>::Adopt(new QORVidLayStack());
  for (int i = 0; i < 50; ++i) {
    QORSmartPtr<QORVidLayStack> row = QORSmartPtr<QORVidLayStack>::Adopt(new QORVidLayStack());
    // Set on the rows only; the outer panel keeps its default orientation.
    row->SetOrientation(1);
    QORSmartPtr<QORVidCtlLabel> label = QORSmartPtr<QORVidCtlLabel>::Adopt(new QORVidCtlLabel());
    label->SetText(QORUnicodeString(("Parameter " + std::to_string(i)).c_str()));
    QORSmartPtr<QORVidCtlButton> button = QORSmartPtr<QORVidCtlButton>::Adopt(new QORVidCtlButton());
    button->SetLabel(QORUnicodeString("Edit"));
    button->SetIcon(QORUnicodeString("I_Edit.png"));
    row->AddChild(label);
    row->AddChild(button);
    panel->AddChild(row);
  }
  for (auto _ : state) {
    panel->UpdateLayout(true);
    benchmark::DoNotOptimize(panel->GetDimension());
  }
  // Read once after the loop, so the report shows the size that the last pass computed.
  state.counters["height"] = panel->GetDimension().GetY();
}
BENCHMARK(BM_LayoutPassOfAFiftyRowPanel);

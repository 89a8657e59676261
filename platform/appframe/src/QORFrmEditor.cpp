// QORFrmEditor: the current editor and the sets it owns.
#include "QORFrmEditor.h"

#include "QORCommandSelector.h"
#include "QORISO.h"
#include "QORSO.h"

// Builds an editor together with the three object sets, command selector and interactive set it
// holds, and records which editor is current in a plain pointer that adds no reference.
QOR_IMPLEMENT_CLASS(QORFrmEditor, QORBaseUnknown, "QORAppFrame")

namespace {
QORFrmEditor* g_currentEditor = nullptr;
}

QORFrmEditor::QORFrmEditor()
    : _cso(QORSmartPtr<QORSO>::Adopt(new QORSO(QORString("CSO")))),
      _hso(QORSmartPtr<QORSO>::Adopt(new QORSO(QORString("HSO")))),
      _pso(QORSmartPtr<QORSO>::Adopt(new QORSO(QORString("PSO")))),
      _selector(QORSmartPtr<QORCommandSelector>::Adopt(new QORCommandSelector())),
      _iso(QORSmartPtr<QORISO>::Adopt(new QORISO())) {}

void QORFrmEditor::SetISO(QORISO* iso) { _iso = iso; }

QORFrmEditor::~QORFrmEditor() {
  // Another editor may have become current since, and its registration must survive this one's
  // death.
  if (g_currentEditor == this) g_currentEditor = nullptr;
}

QORFrmEditor* QORFrmEditor::GetCurrentEditor() { return g_currentEditor; }

void QORFrmEditor::MakeCurrent() { g_currentEditor = this; }

// QOR3DAppVNavBarMouseEditor: closes the navigation bar's option panels when the user presses a mouse button in the viewer.
#pragma once

#include "QOR3DAppMouseEditorBase.h"

class QOR3DAppVNavBarWidget;

// Plugged by the widget into its viewer and active only while an option panel is open. On a
// press (interactions 1 to 3) it closes the panels and turns itself inactive; it never takes
// the interaction, so the press still reaches the viewer.
class QOR3DAppVNavBarMouseEditor : public QOR3DAppMouseEditorBase {
  QOR_DECLARE_CLASS(QOR3DAppVNavBarMouseEditor)

 public:
  // widget: not counted; the widget owns the editor and outlives its use.
  explicit QOR3DAppVNavBarMouseEditor(QOR3DAppVNavBarWidget* widget);

 protected:
  ~QOR3DAppVNavBarMouseEditor() override;

  QORIMouseEditor::Action DoGetActionForInteraction(QORMouseInteraction_Id id, QORNotification* notification,
                                                    void* data, QORManipulator* first,
                                                    QORManipulator* second) override;

 private:
  QOR3DAppVNavBarWidget* _widget;
};

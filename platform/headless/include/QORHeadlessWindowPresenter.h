// QORHeadlessWindowPresenter: the component framework's windows shown to the user as docked 2D panels of the current viewer, their attached pages as a row of tabs over the current page.
#pragma once

#include "QORCAfrComponent.h"

#include <memory>

class QORVidCtlButton;
class QORVidFraPanel;

// Registered with the component framework (QORCAfrComponent::SetPresenter) while it lives; the
// session holds one. A window that is shown while components are attached to it (what the
// pallet's window is) is presented by a frame panel of the window's name, docked as any panel
// shown without a viewer of its own (QORVidFraWindow): at the top a row of tabs, one button per
// attached component that is visible, in the order of attachment, labelled with its Title (its name without one) and
// showing its IconName where that icon is among the resources (QORVidImage::FindFile); below
// them the widgets the current page's view shows (QORICAfrComponent::QueryView), stacked. The
// current page's tab is checked. A click on a tab makes its page the current one, and so does
// showing an attached page (bringing it forward); when the current page goes or is hidden, the
// first visible one takes its place. A window with no visible page, or hidden itself or below a
// hidden component, shows no panel. Windows with nothing attached are not presented.
//
// Windows, pages and panels are followed weakly: any of them may die first. Every change the
// framework announces brings all presented windows up to date at once; a window gone takes its
// panel with it (destroyed at the end of the transaction), and so does the presenter.
class QORHeadlessWindowPresenter final : public QORCAfrComponent::Presenter {
 public:
  QORHeadlessWindowPresenter();
  ~QORHeadlessWindowPresenter();
  QORHeadlessWindowPresenter(const QORHeadlessWindowPresenter&) = delete;
  QORHeadlessWindowPresenter& operator=(const QORHeadlessWindowPresenter&) = delete;

  void WindowShown(QORCAfrComponent* window) override;
  void ComponentChanged(QORCAfrComponent* component) override;

  // The panel presenting window, or null; borrowed.
  QORVidFraPanel* FindPanel(QORCAfrComponent* window) const;
  // The tab of page in window's panel, or null; borrowed.
  QORVidCtlButton* FindTab(QORCAfrComponent* window, QORCAfrComponent* page) const;

  struct State;

 private:
  // Shared with the tabs' click handlers, which may outlive the presenter in a dying panel.
  std::shared_ptr<State> _state;
};

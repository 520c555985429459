#pragma once
// A page of the user interface: an ordered list of elements that slide, scale,
// fade or animate in and out. Controllers show it with TweenPage() and hide it
// with DeTweenPage(); the elements decide how. Every tween ignores the time
// scale, so pages animate during a pause; the activation of enableOnTween
// elements waits in game time.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "ui/tween_component_detail.h"

namespace curbside {

class PageTween : public cb::Component {
  CB_COMPONENT(PageTween)
 public:
  std::vector<TweenComponentDetail> tweeContents;

  /// Shows the page: activates its own object (when it has elements) and starts each element's
  /// show; enableOnTween elements become active after their inDelay of game time.
  void TweenPage();
  /// Hides the page: starts each element's hide; enableOnTween elements become inactive
  /// time + 0.5 s of game time later. The page's own object stays active.
  void DeTweenPage();

 private:
  cb::Routine SetActiveAfter(cb::Ref<cb::GameObject> obj, float seconds, bool on);
  // Per element: the activation or deactivation still waiting. A newer show or
  // hide replaces it, so a page shown again soon after it was hidden is not
  // switched off by the older hide.
  void Schedule(std::size_t index, float seconds, bool on);

  std::vector<cb::RoutineHandle> pending_;
};

}  // namespace curbside

/*
 * Leaves each element's animation to the element and keeps only the delayed activation here. Both
 * directions walk the list in order, and elements flagged enableOnTween go on to Schedule, which
 * keeps one routine handle per list index. That routine waits, then sets the object's active
 * state.
 */
#include "ui/page_tween.h"

#include "platform/core/class_builder.h"

namespace curbside {

CB_DEFINE_CLASS(PageTween, cb::Component)
void PageTween::Describe(cb::ClassBuilder<PageTween>& c) {
  cb::names::DescribeEnum<TweenType>(
      "TweenType", {{"moveTo", 0}, {"scaleTo", 1}, {"animator", 2}, {"scaleToY", 3}, {"scaleToX", 4}, {"FadeTo", 5}});
  cb::names::DescribeEnum<TweenDirection>("TweenDirection", {{"left", 0}, {"right", 1}, {"up", 2}, {"down", 3}});
  c.op("TweenPage", &PageTween::TweenPage)
      .op("DeTweenPage", &PageTween::DeTweenPage)
      .property("tweeContents", [](const PageTween& p) {
        std::vector<cb::Ref<cb::GameObject>> objs;
        for (const auto& d : p.tweeContents) objs.push_back(d.tweenObj);
        return objs;
      });
}

void PageTween::TweenPage() {
  for (std::size_t i = 0; i < tweeContents.size(); ++i) {
    TweenComponentDetail& d = tweeContents[i];
    gameObject().SetActive(true);
    d.OnTween();
    if (d.enableOnTween) Schedule(i, d.inDelay, true);
  }
}

void PageTween::DeTweenPage() {
  for (std::size_t i = 0; i < tweeContents.size(); ++i) {
    TweenComponentDetail& d = tweeContents[i];
    // With time at 0.5, an enableOnTween object goes inactive 1.0 s after this call.
    d.OnDeTween();
    // The wait leaves outDelay out: an element hidden late is switched off first.
    if (d.enableOnTween) Schedule(i, d.time + 0.5f, false);
  }
}

void PageTween::Schedule(std::size_t index, float seconds, bool on) {
  if (pending_.size() < tweeContents.size()) pending_.resize(tweeContents.size());
  // The old routine must be stopped before its handle is overwritten, or it would still run with
  // nothing left to stop it.
  StopRoutine(pending_[index]);
  pending_[index] = StartRoutine(SetActiveAfter(tweeContents[index].tweenObj, seconds, on));
}

cb::Routine PageTween::SetActiveAfter(cb::Ref<cb::GameObject> obj, float seconds, bool on) {
  co_await cb::Wait(seconds);
  // Looked up after the wait, because the object may have gone in the meantime.
  if (cb::GameObject* g = obj.get()) g->SetActive(on);
}

}  // namespace curbside

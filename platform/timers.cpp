// Timers by deadline, on the clock the host provides.
#include "platform/timers.h"

#include <algorithm>

namespace platform {

// The queue keeps the bare address and has no removal, so the timer must outlive the queue's use
// of it.
void TimerQueue::Add(Timer& timer) {
  timers_.push_back(&timer);
  timer.queue_ = this;
  if (timer.enabled_) Schedule(timer);
}

void TimerQueue::Schedule(Timer& t) {
  t.deadline_ = Now() + t.Interval;
  t.sequence_ = ++sequence_;
}

std::optional<std::int64_t> TimerQueue::NextDeadline() const {
  std::optional<std::int64_t> next;
  for (const Timer* t : timers_) {
    if (t->enabled_ && t->Interval > 0 && (!next || t->deadline_ < *next)) next = t->deadline_;
  }
  return next;
}

void TimerQueue::FireDue(std::int64_t now, const std::function<bool()>& ended, const FiredHook& fired) {
  // Collected before any handler runs, so a handler that adds a timer cannot upset the walk over
  // timers_.
  std::vector<Timer*> due;
  for (Timer* t : timers_) {
    if (t->enabled_ && t->Interval > 0 && t->deadline_ <= now) due.push_back(t);
  }
  std::sort(due.begin(), due.end(), [](const Timer* a, const Timer* b) {
    return a->deadline_ != b->deadline_ ? a->deadline_ < b->deadline_ : a->sequence_ < b->sequence_;
  });
  for (Timer* t : due) {
    if (ended()) return;
    // A handler before this one may have stopped or restarted it.
    if (!t->enabled_ || t->deadline_ > now) continue;
    const std::int64_t served = t->deadline_;
    const std::int64_t behind = (now - t->deadline_) / t->Interval;
    // Due at 100 with interval 50 and now 230: behind is 2, the next deadline 250. Set before
    // OnTimer, so a restart made there stands.
    t->deadline_ += (behind + 1) * t->Interval;
    if (fired) fired(*t, served, now);
    if (t->OnTimer) t->OnTimer();
  }
}

void Timer::SetEnabled(bool e) {
  // Enabling a running timer keeps its deadline; only off and on again restarts the interval.
  if (e == enabled_) return;
  enabled_ = e;
  if (e && queue_) queue_->Schedule(*this);
}

}  // namespace platform

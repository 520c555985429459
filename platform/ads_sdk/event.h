#pragma once
// Event<Args...>: the subscriber list of one ad event, a cb::Signal. Handlers run on
// the main thread, in the order they were added, when the network delivers it.
#include "platform/core/signal.h"

namespace cb::ads {

template <class... Args>
using Event = Signal<Args...>;

}  // namespace cb::ads

// Moving among the links of a topic from the keyboard: Tab selects the next
// link, Shift+Tab the one before, going round the topic, and the view follows
// the selection.
#pragma once

#include "help/layout.h"

namespace help {

// The link that Tab (or Shift+Tab, `previous`) selects after `selected`,
// going round. With none selected (-1) it is the first link that lies in the
// view (the last, going back), from `scroll` to `scroll + view_height` of
// the topic, or else the first after the view (the last before it), going
// round. -1 when the topic has no links.
int next_link(const Layout& layout, int selected, bool previous, int scroll, int view_height);

// The scroll offset that shows the whole of `link` (as much of it as fits,
// from its top), moving the view as little as it can from `scroll`.
int scroll_to_show(const Layout& layout, int link, int scroll, int view_height);

} // namespace help

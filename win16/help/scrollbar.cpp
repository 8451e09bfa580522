/*
 * Converts between a scroll offset and the thumb's place on the track in whole numbers; content
 * that fits the view has no thumb and does not scroll.
 */
#include "help/scrollbar.h"

#include <algorithm>

namespace help {

namespace {

constexpr int min_thumb = 8;

} // namespace

int max_scroll(const Track& track) {
    return std::max(0, track.content - track.view);
}

Thumb thumb_of(const Track& track, int scroll) {
    if (track.content <= track.view || track.height <= 0) return {};
    int size = std::max(min_thumb, track.height * track.view / track.content);
    int room = std::max(0, track.height - size);
    int last = max_scroll(track);
    int at = std::clamp(scroll, 0, last);
    return {track.top + room * at / std::max(1, last), size};
}

int scroll_for_thumb(const Track& track, int thumb_top) {
    Thumb thumb = thumb_of(track, 0);
    int room = track.height - thumb.size;
    int last = max_scroll(track);
    if (thumb.size == 0 || room <= 0) return 0;
    // With height 100, view 100 and content 300, size is 33, room 67 and last 200. A thumb 10 down
    // gives 2066 / 67 = 30, which thumb_of turns back into 10; rounding down would give 29, and
    // then 9.
    int from_top = std::clamp(thumb_top - track.top, 0, room);
    // Rounded up, so that thumb_of, which rounds down, puts it back there.
    return std::min(last, (from_top * last + room - 1) / room);
}

} // namespace help

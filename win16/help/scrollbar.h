// The geometry of the help window's scroll bar: a track beside the text with
// a thumb, whose size shows how much of the topic is in view and whose place
// shows which part. The thumb can be dragged: a place of the thumb gives back
// the scroll offset it stands for.
#pragma once

namespace help {

struct Track {
    int top = 0, height = 0; // the track, in client pixels
    int content = 0;         // the height of the whole topic
    int view = 0;            // the height of the part in view
};

struct Thumb {
    int top = 0, size = 0; // size 0: no thumb, the whole topic is in view
};

// The largest scroll offset: the topic's end at the view's bottom.
int max_scroll(const Track& track);

// The thumb for a scroll offset (0 to max_scroll).
Thumb thumb_of(const Track& track, int scroll);

// The scroll offset that a thumb dragged to `thumb_top` stands for, clamped
// to 0 to max_scroll: the thumb drawn for it lies at `thumb_top` wherever
// the track has fewer pixels than there are offsets.
int scroll_for_thumb(const Track& track, int thumb_top);

} // namespace help

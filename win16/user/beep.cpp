// MessageBeep: the layer makes no sound; it counts the beeps for those who
// want to know that one was asked for.
#include "user/inspect.h"
#include "user/state.h"

void MessageBeep(UINT) {
    if (user::State* s = user::current()) ++s->beeps;
}

int user::beep_count() {
    user::State* s = user::current();
    return s ? s->beeps : 0;
}

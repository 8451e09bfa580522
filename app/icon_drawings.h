// The program's icon as drawn for 16 and 24 pixels, the sizes that panels
// and task bars show: the windows offer these drawings there in place of
// the 32-pixel icon made smaller, which blurs its lines away.
#pragma once

// Gives the SDL host the drawings, before the program's first window.
void give_icon_drawings();

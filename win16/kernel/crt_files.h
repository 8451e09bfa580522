// What the calls that open files share (crt_files.cpp, crt_temp.cpp): a
// FILE of crt.h is a slot of the table of open files (crt_state.h).
#pragma once

#include <cstdio>

#include <crt.h>

#include "kernel/crt_state.h"

namespace win16::crt {

// The FILE for `handle`, an open descriptor of a regular file, in `mode`
// ("rb", "r+b", ...). Takes the handle over: when no slot is free it is
// closed and the result is NULL with errno EMFILE.
FILE* file_for_handle(int handle, const char* mode);

} // namespace win16::crt

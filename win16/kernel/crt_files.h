// The table of the program's open files, shared by the calls that open
// files (crt_files.cpp, crt_temp.cpp): a FILE of crt.h is a slot of it.
#pragma once

#include <cstdio>

#include <crt.h>

namespace win16::crt {

struct File {
    std::FILE* stream = nullptr;
};

// The FILE for `handle`, an open descriptor of a regular file, in `mode`
// ("rb", "r+b", ...). Takes the handle over: when no slot is free it is
// closed and the result is NULL with errno EMFILE.
FILE* file_for_handle(int handle, const char* mode);

} // namespace win16::crt

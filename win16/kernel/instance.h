// Instances: the handle of the running program's instance, and procedure
// instances (MakeProcInstance in windows.h).
#pragma once

#include <windows.h>

namespace kernel {

// The instance handle of the running program: the same for every run, as
// there is one task.
HINSTANCE program_instance();

} // namespace kernel

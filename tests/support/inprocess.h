// Running the program inside a child of the test process, so that tests can
// look at its pixels and its GDI objects while it runs. The child starts with
// the program's globals as they are at load, like every start of the program.
//
// The script is the driver's; a line "check NAME" calls `check(NAME)` while
// the program is idle at that point. A check reports a failure by returning
// its text; the child's failures come back to the test.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

using Check = std::function<std::string(const std::string& name)>;

struct InProcess {
    int exit_code = -1;
    std::vector<std::string> failures; // as "NAME: text"
    std::string err;                   // what the child wrote on standard error
};

InProcess run_in_process(const std::string& script, const Check& check);

} // namespace testing_support

// The driver scripts the tests run, kept so that they can be run again on
// another build of the driver (tests/wasm holds the build for Node against
// the native one). Only while ZANDORIX_SCRIPT_LOG names a directory: each
// script run becomes a folder of its own there, holding `script` (the lines
// the driver reads), `test` (the test that ran it) and `start/` (the regular
// files of its working directory when it began).
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

inline constexpr const char* script_log_variable = "ZANDORIX_SCRIPT_LOG";

// Keeps `script`, to be run in `workdir`, when a log is asked for.
void log_script(std::string_view script, const std::string& workdir);

} // namespace testing_support

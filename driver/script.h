// The driver's commands, one a line, read when the program is idle.
#pragma once

#include <string>

#include "lines.h"

namespace driver {

class Script {
  public:
    explicit Script(Lines lines) : lines_(std::move(lines)) {}

    // Reads and carries out the next command; false at the end of input.
    bool next();

  private:
    Lines lines_;
    int line_number_ = 0;

    void run(const std::string& line);
    void refuse(const std::string& command, const std::string& why) const;
};

} // namespace driver

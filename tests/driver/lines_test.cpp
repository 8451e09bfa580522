// The driver's lines, from a C stream or from memory, are the lines that
// std::getline takes from the same text.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "lines.h"

namespace {

// The reference: a final newline adds no empty line, and a last line without one still counts.
std::vector<std::string> by_getline(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// An empty line is an optional that holds "", so it does not end the loop; only nullopt does.
std::vector<std::string> all(const driver::Lines& lines) {
    std::vector<std::string> out;
    while (std::optional<std::string> line = lines())
        out.push_back(*line);
    return out;
}

// The lines are read from the file as they are asked for, so all are taken before fclose. Without
// a temporary file the marker text makes the comparison fail.
std::vector<std::string> from_stream(const std::string& text) {
    std::FILE* file = std::tmpfile();
    if (!file) return {"no temporary file"};
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    std::vector<std::string> out = all(driver::lines_of(file));
    std::fclose(file);
    return out;
}

TEST(DriverLines, AreTheLinesGetlineTakes) {
    // The length 11 keeps the text past its NUL. Byte 0xFF must not pass for EOF, which it equals
    // as a signed char.
    const std::string texts[] = {
        "",
        "\n",
        "\n\n",
        "key Enter\ndump\n",
        "key Enter\ndump",
        "type a b  \r\n# comment\n\nwait 10\n",
        std::string("nul\0inside\n", 11),
        "\xE9t\xE9\n\xFF\n",
        std::string(5000, 'x') + "\n" + std::string(3, 'y'),
    };
    for (const std::string& text : texts) {
        std::vector<std::string> want = by_getline(text);
        EXPECT_EQ(all(driver::lines_of(text)), want) << text.substr(0, 40);
        EXPECT_EQ(from_stream(text), want) << text.substr(0, 40);
    }
}

} // namespace

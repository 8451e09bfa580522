// zandorix-rc: compiles a Windows 3.x resource script into a .res image.
//
//   zandorix-rc script.rc -o out.res [-I dir]...
//
// Files named by the script (#include, ICON) are looked for beside the file
// that names them, then in each -I folder. Errors go to standard error as
// "file:line: error: message"; then nothing is written and the exit code is 1.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "lexer.h"
#include "parser.h"

namespace {

int usage() {
    std::cerr << "usage: zandorix-rc script.rc -o out.res [-I dir]...\n";
    return 2;
}

// Writes beside the target first, so that a failed write leaves no half file.
bool write_atomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out.flush()) {
            std::remove(temp.c_str());
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string input, output;
    std::vector<std::string> include_dirs;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-o" && i + 1 < argc) {
            output = argv[++i];
        } else if (arg == "-I" && i + 1 < argc) {
            include_dirs.push_back(argv[++i]);
        } else if (arg.size() > 2 && arg.compare(0, 2, "-I") == 0) {
            include_dirs.push_back(arg.substr(2));
        } else if (!arg.empty() && arg[0] != '-' && input.empty()) {
            input = arg;
        } else {
            return usage();
        }
    }
    if (input.empty() || output.empty()) return usage();

    std::vector<uint8_t> image;
    try {
        rc::Lexer lexer(input, include_dirs);
        rc::Script script;
        rc::Parser(lexer, script).parse();
        rc::resolve_names(script);
        image = rc::res_image(script);
    } catch (const rc::CompileError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    if (!write_atomically(output, image)) {
        std::cerr << "zandorix-rc: cannot write " << output << "\n";
        return 1;
    }
    return 0;
}

// Arbitrary high-score files through the loader, the insertion of a final
// score and the save of a placed row: the table holds exactly the bytes
// loaded, a qualifying score lands where the rule puts it, and its save
// (which places the row again in the file as it is now, here the same
// bytes) writes exactly that table, 540 bytes, and leaves no other file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <dirent.h>
#include <unistd.h>

#include "zandorix.h"

namespace {

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

#define CHECK(cond)                                                                                \
    do {                                                                                           \
        if (!(cond)) broken(#cond);                                                                \
    } while (0)

// The program works in the current directory, so the target moves to a
// directory of its own at its first input: give libFuzzer absolute paths
// for its corpus folders (the Makefile does).
struct InTempDir {
    InTempDir() {
        char pattern[] = "/tmp/zandorix-fuzz-hsc-XXXXXX";
        if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
    }
};

// The names in the current directory besides "." and "..".
int entries() {
    int count = 0;
    if (DIR* dir = opendir(".")) {
        while (const dirent* e = readdir(dir))
            count += std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0;
        closedir(dir);
    }
    return count;
}

std::string read_all(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static InTempDir dir;
    if (size < 2) return 0;
    short score = short(data[0] | data[1] << 8);
    data += 2;
    size -= 2;
    {
        std::ofstream file(HI_FILE, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }

    // Loading: the table holds the file's first bytes, zeros after them.
    std::memset(Hiscores, 0, sizeof Hiscores);
    HiLoad();
    const auto* table = reinterpret_cast<const uint8_t*>(Hiscores);
    size_t loaded = size < sizeof Hiscores ? size : sizeof Hiscores;
    CHECK(std::memcmp(table, data, loaded) == 0);
    for (size_t i = loaded; i < sizeof Hiscores; ++i)
        CHECK(table[i] == 0);

    // Insertion of a final score.
    histruct before[10];
    std::memcpy(before, Hiscores, sizeof before);
    Score = score;
    const bool placed = HiPlace();
    if (placed) {
        int pos = NewScorePos;
        CHECK(pos >= 0 && pos <= 9);
        CHECK(Hiscores[pos].Score == score);
        CHECK(std::memcmp(Hiscores[pos].Name, before[pos].Name, sizeof before[pos].Name) == 0);
        CHECK(std::memcmp(Hiscores, before, sizeof(histruct) * size_t(pos)) == 0);
        for (int i = pos + 1; i < 10; ++i)
            CHECK(std::memcmp(&Hiscores[i], &before[i - 1], sizeof(histruct)) == 0);
        if (pos > 0) CHECK(before[pos - 1].Score >= score);
        if (pos < 9) CHECK(before[pos].Score < score);
    } else {
        CHECK(score < before[9].Score);
        CHECK(std::memcmp(Hiscores, before, sizeof before) == 0);
    }

    // Saving: exactly the table, in one file of 540 bytes, nothing left over.
    // The game saves only a row it placed.
    if (!placed) return 0;
    HiSave();
    std::string saved = read_all(HI_FILE);
    CHECK(saved.size() == sizeof Hiscores);
    CHECK(std::memcmp(saved.data(), Hiscores, sizeof Hiscores) == 0);
    CHECK(entries() == 1); // no temporary file is left
    return 0;
}

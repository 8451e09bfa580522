// Where WinHelp looks for the help file, and in which order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "help/locate.h"
#include "process.h"

namespace fs = std::filesystem;

namespace {

// Three places under a fresh directory, each holding a help file or not.
struct Places {
    // The order of these members matters: each path is built from the one declared before it,
    // starting with the temporary directory.
    testing_support::TempDir tmp;
    fs::path root = tmp.path();
    fs::path program = root / "bin", data = root / "share", current = root / "cwd";
    Places() {
        for (const fs::path& d : {program, data, current})
            fs::create_directory(d);
    }
    help::Places places() const { return {program, data, current}; }
};

// The stream is a temporary, closed at the end of the statement, so the file is complete before a
// search looks for it.
void put_file(const fs::path& path) {
    std::ofstream(path) << ".topic 0 index Index\n";
}

} // namespace

TEST(HelpSearch, TheInstalledCopyWinsOverOneInTheCurrentDirectory) {
    struct Case {
        bool in_program, in_data, in_current;
        const char* found; // "bin", "share", "cwd", or "" for none
    } cases[] = {
        {true, true, true, "bin"},   {false, true, true, "share"}, {true, false, true, "bin"},
        {false, false, true, "cwd"}, {true, true, false, "bin"},   {false, false, false, ""},
    };
    for (const Case& c : cases) {
        // New directories for each case, so that no help file from an earlier one can be found.
        Places p;
        if (c.in_program) put_file(p.program / "zandorix.hlp");
        if (c.in_data) put_file(p.data / "zandorix.hlp");
        if (c.in_current) put_file(p.current / "zandorix.hlp");
        auto found = help::find_help_file("zandorix.hlp", help::search_dirs(p.places()));
        // The name of the directory tells which place won; a search that finds nothing gives "",
        // which matches the last case.
        std::string where = found ? found->parent_path().filename().string() : "";
        EXPECT_EQ(where, c.found) << c.in_program << c.in_data << c.in_current;
        if (found) {
            EXPECT_EQ(found->filename(), "zandorix.hlp");
        }
    }
}

TEST(HelpSearch, PassesOverWhatIsNoRegularFileAndPlacesNotKnown) {
    Places p;
    // The program's directory is searched first, but a directory of the right name does not end
    // the search. The data directory holds nothing, so the copy in the current directory is found.
    fs::create_directory(p.program / "zandorix.hlp"); // a directory of that name
    put_file(p.current / "zandorix.hlp");
    auto found = help::find_help_file("zandorix.hlp", help::search_dirs(p.places()));
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, p.current / "zandorix.hlp");

    // A current directory that cannot be known (removed, say) is not looked in.
    help::Places unknown{p.program, p.data, std::nullopt};
    EXPECT_EQ(help::search_dirs(unknown), (std::vector<fs::path>{p.program, p.data}));
    // The copy put in the current directory above is still there, so finding nothing shows that
    // the unknown place is left out, not that the file is gone.
    EXPECT_FALSE(help::find_help_file("zandorix.hlp", help::search_dirs(unknown)));
}

TEST(HelpSearch, AnAbsoluteNameIsThatFileAlone) {
    Places p;
    put_file(p.program / "zandorix.hlp");
    put_file(p.data / "other.hlp");
    auto dirs = help::search_dirs(p.places());
    EXPECT_EQ(help::find_help_file((p.data / "other.hlp").string(), dirs), p.data / "other.hlp");
    // The program's directory has a file of this name, but the absolute path names one that does
    // not exist, and the search does not fall back on the directories.
    EXPECT_FALSE(help::find_help_file((p.current / "zandorix.hlp").string(), dirs));
    // An empty name finds nothing, even though the directories searched exist and two of them hold
    // help files.
    EXPECT_FALSE(help::find_help_file("", dirs));
}

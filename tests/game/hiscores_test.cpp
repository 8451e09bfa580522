// The high-score table: where a final score enters it, and its file, which
// is loaded byte for byte and must hold a whole table, old or new, whatever
// happens while it is being saved: a crash, another copy saving at the same
// moment, a file the player may not write, a pipe or a link put in its way.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "child.h"
#include "files.h"
#include "held.h"
#include "zandorix.h"

#include <crt.h>

namespace {

namespace fs = std::filesystem;
namespace crt = win16::crt;

Bytes table_bytes() {
    const auto* p = reinterpret_cast<const uint8_t*>(Hiscores);
    return Bytes(p, p + sizeof Hiscores);
}

Bytes row_bytes(const Bytes& table, int row) {
    return Bytes(table.begin() + 54 * row, table.begin() + 54 * (row + 1));
}

// A table with these scores; every row has texts of its own and bytes of
// its own after their zeros, so that any move of a row shows.
void set_table(const std::vector<short>& scores) {
    for (int r = 0; r < 10; ++r) {
        std::memset(&Hiscores[r], 0x11 * (r + 1), sizeof(histruct));
        Hiscores[r].Score = scores[size_t(r)];
        std::snprintf(Hiscores[r].Name, sizeof Hiscores[r].Name, "name %d", r);
        std::snprintf(Hiscores[r].Quote, sizeof Hiscores[r].Quote, "quote %d", r);
    }
}

Bytes pattern(size_t size) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 7 + 3);
    return bytes;
}

// ---- Placing a final score -------------------------------------------------------

struct Placement {
    const char* what;
    std::vector<short> scores;
    short score;
    int row;                 // where the score goes, -1 for nowhere
    std::vector<int> source; // the old row whose bytes each row holds afterwards
};

const std::vector<short> zeros(10, 0);
const std::vector<short> ladder = {300, 250, 250, 200, 150, 100, 90, 80, 70, 60};
const std::vector<int> unmoved = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
const std::vector<int> all_down = {0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

const Placement placements[] = {
    {"empty table, 0 lands at the bottom", zeros, 0, 9, unmoved},
    {"empty table, 120 lands at the top", zeros, 120, 0, all_down},
    {"250 goes below both 250 rows", ladder, 250, 3, {0, 1, 2, 3, 3, 4, 5, 6, 7, 8}},
    {"60 equals the tenth row and replaces it", ladder, 60, 9, unmoved},
    {"59 does not reach the tenth row", ladder, 59, -1, unmoved},
    {"500 goes to the top", ladder, 500, 0, all_down},
    {"a tenth row of -5 takes 0", {0, 0, 0, 0, 0, 0, 0, 0, 0, -5}, 0, 9, unmoved},
    {"a table of zeros refuses -1", zeros, -1, -1, unmoved},
    {"151 goes between 200 and 150", ladder, 151, 4, {0, 1, 2, 3, 4, 4, 5, 6, 7, 8}},
};

TEST(HighScoreTable, PlacesAFinalScoreBelowEveryRowThatScoredAsMuch) {
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.what);
        set_table(p.scores);
        const Bytes before = table_bytes();
        Score = p.score;
        NewScorePos = 77;

        BOOL placed = HiPlace();

        EXPECT_EQ(placed, p.row >= 0);
        EXPECT_EQ(NewScorePos, p.row >= 0 ? p.row : 77);
        const Bytes after = table_bytes();
        for (int r = 0; r < 10; ++r) {
            Bytes expected = row_bytes(before, p.source[size_t(r)]);
            if (r == p.row) {
                expected[0] = uint8_t(p.score & 0xFF);
                expected[1] = uint8_t((p.score >> 8) & 0xFF);
            }
            EXPECT_EQ(row_bytes(after, r), expected) << "row " << r;
        }
    }
}

// ---- The file ------------------------------------------------------------------

// Every test is a fresh run in an empty directory; new files get 0644.
class HighScoreFile : public InTempDir {
  protected:
    void SetUp() override {
        InTempDir::SetUp();
        Hi_File_Kept = FALSE;
        umask_ = ::umask(022);
    }
    void TearDown() override {
        ::umask(umask_);
        InTempDir::TearDown();
    }

    // The table `scores` as a file left by an earlier run, and in memory.
    static Bytes stored(const std::vector<short>& scores) {
        set_table(scores);
        write_bytes(HI_FILE, table_bytes());
        return table_bytes();
    }

    // Hands `path` to the player (see child.h), so that a part run as the
    // player owns it.
    static void hand_to_player(const char* path) {
        if (running_as_root()) {
            ASSERT_EQ(::chown(path, player(), player()), 0);
        }
    }

  private:
    mode_t umask_ = 0;
};

const std::vector<short> other_ladder = {900, 800, 700, 600, 500, 400, 300, 200, 100, 0};

// A won game's row as the entry dialog leaves it, in a table of this run
// that the file no longer matches: `row` of the run's table, which is filled
// with bytes of its own.
struct Entry {
    short score;
    const char* name;
    const char* quote;
    short row;
};

const Entry ada = {1000, "Ada", "first", 4};
const Entry bob = {990, "Bob", "second", 7};

void enter(const Entry& e) {
    std::memset(Hiscores, 0x77, sizeof Hiscores);
    Hiscores[e.row].Score = e.score;
    std::strcpy(Hiscores[e.row].Name, e.name);
    std::strcpy(Hiscores[e.row].Quote, e.quote);
    NewScorePos = e.row;
}

// `table` with the row of `e` placed on top, as a save of it writes it when
// it outscores every row: the rows move down, the tenth goes, and the top
// row keeps the bytes after the texts' zeros of the row that stood there.
Bytes on_top(const Bytes& table, const Entry& e) {
    Bytes out(table.begin(), table.begin() + 540);
    std::copy(table.begin(), table.begin() + 54 * 9, out.begin() + 54);
    out[0] = uint8_t(e.score & 0xFF);
    out[1] = uint8_t((e.score >> 8) & 0xFF);
    std::memcpy(out.data() + 2, e.name, std::strlen(e.name) + 1);
    std::memcpy(out.data() + 23, e.quote, std::strlen(e.quote) + 1);
    return out;
}

// An empty table with these rows at its top, each with zeros after its texts.
Bytes rows_of(std::initializer_list<Entry> entries) {
    Bytes table(540, 0);
    size_t at = 0;
    for (const Entry& e : entries) {
        table[at] = uint8_t(e.score & 0xFF);
        table[at + 1] = uint8_t((e.score >> 8) & 0xFF);
        std::memcpy(table.data() + at + 2, e.name, std::strlen(e.name));
        std::memcpy(table.data() + at + 23, e.quote, std::strlen(e.quote));
        at += 54;
    }
    return table;
}

// The row of `e` entered and saved.
void save(const Entry& e) {
    enter(e);
    HiSave();
}

// A part's verdict: what differs from an empty table, or nothing.
std::string empty_table_or_why() {
    return table_bytes() == Bytes(540, 0) ? "" : "the table in memory is not empty";
}

mode_t mode_of(const char* name) {
    struct stat st;
    return ::lstat(name, &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

uid_t owner_of(const char* name) {
    struct stat st;
    return ::lstat(name, &st) == 0 ? st.st_uid : uid_t(-1);
}

TEST_F(HighScoreFile, MissingFileGivesAnEmptyTableAndAFileOfZeros) {
    std::memset(Hiscores, 0x5A, sizeof Hiscores);

    HiLoad();

    EXPECT_EQ(table_bytes(), Bytes(540, 0));
    EXPECT_EQ(read_bytes(HI_FILE), Bytes(540, 0));
    EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
    EXPECT_EQ(mode_of(HI_FILE), 0644u);
}

TEST_F(HighScoreFile, LoadTakesTheFileOverTheStartOfTheTableAndLeavesTheFile) {
    for (size_t size : {size_t(0), size_t(100), size_t(540), size_t(600)}) {
        SCOPED_TRACE("file of " + std::to_string(size) + " bytes");
        const Bytes file = pattern(size);
        write_bytes(HI_FILE, file);
        std::memset(Hiscores, 0xA5, sizeof Hiscores);

        HiLoad();

        const Bytes table = table_bytes();
        for (size_t i = 0; i < 540; ++i)
            ASSERT_EQ(table[i], i < size ? file[i] : 0xA5) << "byte " << i;
        EXPECT_EQ(read_bytes(HI_FILE), file);
    }
}

TEST_F(HighScoreFile, SaveWritesTheWholeTableInPlaceOfALongerFile) {
    Bytes file = stored(ladder);
    const Bytes old = file;
    file.resize(600, 0x5C);
    write_bytes(HI_FILE, file);

    save(ada);

    EXPECT_EQ(read_bytes(HI_FILE), on_top(old, ada));
    EXPECT_EQ(table_bytes(), on_top(old, ada));
    EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
}

TEST_F(HighScoreFile, TextsThatFillTheirFieldsKeepEveryByteThroughLoadAndSave) {
    Bytes file(540, 0);
    std::memset(file.data() + 2, 'N', 21);  // row 0: a name with no zero
    std::memset(file.data() + 23, 'Q', 31); // and a quote with none
    write_bytes(HI_FILE, file);

    HiLoad();
    EXPECT_EQ(table_bytes(), file);
    save(ada);

    EXPECT_EQ(read_bytes(HI_FILE), on_top(file, ada));
}

// ---- A save keeps the rows other copies saved ---------------------------------------

// What the file holds when this copy's entry is saved: rows another copy
// saved after this one started, or a shorter file.
struct Meanwhile {
    const char* what;
    Bytes file;
    Bytes saved; // the file and the table after the save
    short row;   // NewScorePos after it
};

TEST_F(HighScoreFile, ASaveReadsTheFileAsItIsNowAndPlacesTheRowInIt) {
    set_table(ladder);
    const Bytes ladder_table = table_bytes();
    set_table(other_ladder);
    const Bytes other_table = table_bytes();
    Bytes high(540, 0); // every row outscores the entry
    for (int r = 0; r < 10; ++r)
        high[size_t(54 * r + 1)] = 0x10; // 4096
    Bytes tie = ladder_table;            // the tenth row scores as much as the entry
    tie[54 * 9] = uint8_t(ada.score & 0xFF);
    tie[54 * 9 + 1] = uint8_t(ada.score >> 8);
    for (int r = 0; r < 9; ++r)
        tie[size_t(54 * r + 1)] = 0x10;
    Bytes tied = tie;
    std::memcpy(tied.data() + 54 * 9 + 2, "Ada", 4);
    std::memcpy(tied.data() + 54 * 9 + 23, "first", 6);
    Bytes shorter = pattern(100);
    shorter[0] = 1, shorter[1] = 0; // row 0 scores 1; the rest of the table is empty
    Bytes shorter_table(540, 0);
    std::copy(shorter.begin(), shorter.end(), shorter_table.begin());
    const Meanwhile cases[] = {
        {"another copy's rows", other_table, on_top(other_table, ada), 0},
        {"an empty table", Bytes(540, 0), on_top(Bytes(540, 0), ada), 0},
        {"a table the entry no longer reaches", high, high, -1},
        {"a tenth row that ties: the entry takes its place", tie, tied, 9},
        {"a file of 100 bytes", shorter, on_top(shorter_table, ada), 0},
    };
    for (const Meanwhile& c : cases) {
        SCOPED_TRACE(c.what);
        write_bytes(HI_FILE, ladder_table);
        HiLoad(); // this copy starts with the ladder
        write_bytes(HI_FILE, c.file);

        save(ada);

        EXPECT_EQ(read_bytes(HI_FILE), c.saved);
        EXPECT_EQ(table_bytes(), c.saved);
        EXPECT_EQ(NewScorePos, c.row);
        EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
    }
}

TEST_F(HighScoreFile, AFileThatCannotBeReadAtTheSaveIsNotSavedOver) {
    stored(ladder);
    HiLoad();
    fs::remove(HI_FILE);
    fs::create_symlink("/proc/self/mem", HI_FILE); // a plain file whose first read fails
    enter(ada);
    const Bytes table = table_bytes();

    HiSave();

    EXPECT_TRUE(fs::is_symlink(HI_FILE));
    EXPECT_EQ(table_bytes(), table); // the row stays on screen
    EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
}

TEST_F(HighScoreFile, TwoCopiesSavingOneAfterTheOtherKeepBothRows) {
    write_bytes(HI_FILE, rows_of({})); // an empty table
    save(ada);                         // one copy
    save(bob);                         // another, which started before the first saved

    EXPECT_EQ(read_bytes(HI_FILE), rows_of({ada, bob}));
    EXPECT_EQ(NewScorePos, 1);
}

TEST_F(HighScoreFile, ClearEmptiesTheTableAndTheFile) {
    stored(ladder);

    ClearHiSave();

    EXPECT_EQ(table_bytes(), Bytes(540, 0));
    EXPECT_EQ(read_bytes(HI_FILE), Bytes(540, 0));
}

// ---- A file that is not there to be used -------------------------------------------

// What stands in the file's place, made in the current directory.
struct Obstacle {
    const char* what;
    void (*make)();
    bool (*still_there)();
};

const Obstacle obstacles[] = {
    {"a pipe with nobody at its other end", [] { ::mkfifo(HI_FILE, 0644); },
     [] { return fs::is_fifo(HI_FILE); }},
    {"a directory",
     [] {
         fs::create_directory(HI_FILE);
         write_bytes(fs::path(HI_FILE) / "inside", pattern(10));
     },
     [] { return read_bytes(fs::path(HI_FILE) / "inside") == pattern(10); }},
    {"a link to a device", [] { fs::create_symlink("/dev/null", HI_FILE); },
     [] { return fs::is_symlink(HI_FILE) && fs::read_symlink(HI_FILE) == "/dev/null"; }},
};

TEST_F(HighScoreFile, OnlyAPlainFileIsReadOrReplaced) {
    for (const Obstacle& o : obstacles) {
        SCOPED_TRACE(o.what);
        o.make();

        std::string verdict = in_child(
            [] {
                HiLoad();
                if (std::string why = empty_table_or_why(); !why.empty()) return why;
                Score = 120;
                HiPlace();
                HiSave();
                ClearHiSave();
                return std::string();
            },
            std::nullopt, 60);

        EXPECT_EQ(verdict, "");
        EXPECT_TRUE(o.still_there());
        EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
        fs::remove_all(HI_FILE);
    }
}

// Ways in which a file that is there cannot be read, each set up in the
// current directory, and the part of the run that meets it.
struct Unreadable {
    const char* what;
    mode_t mode;           // of the file, which holds a ladder
    void (*before_load)(); // in the run, before the table is loaded
    void (*after_load)();  // in the run, after it
};

std::vector<crt::FILE*> every_handle;

const Unreadable unreadables[] = {
    {"a file the player may not read", 0000, [] {}, [] {}},
    {"a file the player may only write", 0200, [] {}, [] {}},
    {"no handle left at start", 0644,
     [] {
         for (crt::FILE* fp; (fp = crt::fopen(HI_FILE, "rb")) != nullptr;)
             every_handle.push_back(fp);
     },
     [] {
         for (crt::FILE* fp : every_handle)
             crt::fclose(fp);
         every_handle.clear();
     }},
};

TEST_F(HighScoreFile, AFileThatCannotBeReadIsKeptAndTheRunSavesNoTableOverIt) {
    hand_to_player(".");
    for (const Unreadable& u : unreadables) {
        SCOPED_TRACE(u.what);
        const Bytes file = stored(ladder);
        hand_to_player(HI_FILE);
        ASSERT_EQ(::chmod(HI_FILE, u.mode), 0);
        std::memset(Hiscores, 0, sizeof Hiscores);

        std::string verdict = as_player([&u] {
            u.before_load();
            HiLoad();
            u.after_load();
            if (std::string why = empty_table_or_why(); !why.empty()) return why;
            Score = 120; // a won game enters the table of this run
            if (!HiPlace() || Hiscores[0].Score != 120) return std::string("no row for 120");
            HiSave();
            ClearHiSave();
            return std::string();
        });

        EXPECT_EQ(verdict, "");
        ASSERT_EQ(::chmod(HI_FILE, 0644), 0);
        EXPECT_EQ(read_bytes(HI_FILE), file);
        EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
        HiLoad(); // the next run reads every row again
        EXPECT_EQ(table_bytes(), file);
    }
}

TEST_F(HighScoreFile, AReadThatFailsKeepsTheFile) {
    fs::create_symlink("/proc/self/mem", HI_FILE); // a plain file whose first read fails
    set_table(ladder);

    HiLoad();
    EXPECT_EQ(table_bytes(), Bytes(540, 0));
    HiSave();

    EXPECT_TRUE(fs::is_symlink(HI_FILE));
    EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
}

// ---- Permissions and owners ----------------------------------------------------------

TEST_F(HighScoreFile, AFileThePlayerMayNotWriteIsNotReplaced) {
    hand_to_player(".");
    const Bytes file = stored(ladder);
    hand_to_player(HI_FILE);
    ASSERT_EQ(::chmod(HI_FILE, 0444), 0);

    std::string verdict = as_player([] {
        HiLoad();
        Score = 2000;
        HiPlace();
        HiSave();
        return std::string();
    });

    EXPECT_EQ(verdict, "");
    EXPECT_EQ(read_bytes(HI_FILE), file);
    EXPECT_EQ(mode_of(HI_FILE), 0444u);
    EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
}

TEST_F(HighScoreFile, TheNewFileKeepsThePermissionsOfTheOld) {
    for (mode_t mode : {0600, 0640, 0660, 0664, 0666, 0604}) {
        SCOPED_TRACE(std::to_string(mode));
        const Bytes old = stored(ladder);
        ASSERT_EQ(::chmod(HI_FILE, mode), 0);

        save(ada);

        EXPECT_EQ(read_bytes(HI_FILE), on_top(old, ada));
        EXPECT_EQ(mode_of(HI_FILE), mode);
        fs::remove(HI_FILE);
    }
}

// A file of another user that the player may write, and where it lives.
struct Shared {
    const char* what;
    mode_t directory;
    uid_t saver;
    mode_t file;
};

TEST_F(HighScoreFile, AFileOfAnotherUserIsSavedAndKeepsItsOwnerAndPermissions) {
    if (!running_as_root()) GTEST_SKIP() << "files of other users can only be made by root";
    const Shared cases[] = {
        {"a shared directory", 0777, somebody, 0666},
        {"a sticky directory, which refuses the rename", 01777, somebody, 0666},
        {"saved by root", 0755, 0, 0640},
    };
    for (const Shared& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes old = stored(ladder);
        ASSERT_EQ(::chmod(".", c.directory), 0);
        ASSERT_EQ(::chown(HI_FILE, nobody, nobody), 0);
        ASSERT_EQ(::chmod(HI_FILE, c.file), 0);

        std::string verdict = in_child(
            [] {
                save(ada);
                return std::string();
            },
            c.saver);

        EXPECT_EQ(verdict, "");
        EXPECT_EQ(read_bytes(HI_FILE), on_top(old, ada));
        EXPECT_EQ(owner_of(HI_FILE), nobody);
        EXPECT_EQ(mode_of(HI_FILE), c.file);
        EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
        fs::remove(HI_FILE);
    }
}

TEST_F(HighScoreFile, WhereTheRenameIsRefusedTheTableIsWrittenOverTheOld) {
    if (!running_as_root()) GTEST_SKIP() << "mounting a file in the score file's place needs root";
    // The score file is another file mounted in its place, as a container
    // may have it: it can be written, but no rename replaces it.
    set_table(ladder);
    const Bytes table = on_top(table_bytes(), ada);
    Bytes mounted = table_bytes();
    const Bytes beyond = pattern(60);
    mounted.insert(mounted.end(), beyond.begin(), beyond.end());
    write_bytes("mounted", mounted);
    write_bytes(HI_FILE, pattern(3));

    std::string verdict = in_child([] {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("mounted", HI_FILE, nullptr, MS_BIND, nullptr) != 0)
            return std::string("cannot mount: ") + std::strerror(errno);
        save(ada);
        return std::string();
    });

    if (verdict.starts_with("cannot mount")) GTEST_SKIP() << verdict;
    EXPECT_EQ(verdict, "");
    Bytes expected = table; // written over, never emptied first: the bytes beyond stay
    expected.insert(expected.end(), beyond.begin(), beyond.end());
    EXPECT_EQ(read_bytes("mounted"), expected);
    EXPECT_EQ(entries(), (std::vector<std::string>{HI_FILE, "mounted"}));
}

TEST_F(HighScoreFile, WithNoRoomForANewFileTheTableIsWrittenOverTheOld) {
    hand_to_player(".");
    ASSERT_EQ(::chmod(".", 0555), 0); // the directory takes no new files
    set_table(ladder);
    const Bytes table = on_top(table_bytes(), ada);
    Bytes file = table_bytes();
    const Bytes beyond = pattern(60);
    file.insert(file.end(), beyond.begin(), beyond.end());

    std::string verdict = as_player([] {
        HiLoad(); // no file, and none can be made
        return std::string();
    });
    EXPECT_EQ(verdict, "");
    EXPECT_EQ(entries(), std::vector<std::string>{});

    ASSERT_EQ(::chmod(".", 0755), 0);
    write_bytes(HI_FILE, file);
    hand_to_player(HI_FILE);
    ASSERT_EQ(::chmod(".", 0555), 0);
    verdict = as_player([] {
        save(ada);
        return std::string();
    });
    ASSERT_EQ(::chmod(".", 0755), 0);

    EXPECT_EQ(verdict, "");
    Bytes expected = table; // written over, never emptied first: the bytes beyond stay
    expected.insert(expected.end(), beyond.begin(), beyond.end());
    EXPECT_EQ(read_bytes(HI_FILE), expected);
    EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
}

TEST_F(HighScoreFile, AWriteThatFailsLeavesTheOldFileAndRemovesTheNewOne) {
    const Bytes old = stored(ladder);

    std::string verdict = in_child([] {
        // No file may grow past 100 bytes: every write of the new file fails.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100, 100};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no limit");
        save(ada);
        return std::string();
    });

    EXPECT_EQ(verdict, "");
    EXPECT_EQ(read_bytes(HI_FILE), old);
    EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
}

// ---- Links planted in the directory ---------------------------------------------

TEST_F(HighScoreFile, ALinkPlantedBesideTheFileIsNeitherFollowedNorRemoved) {
    write_bytes("victim", pattern(50));
    // The name earlier saves wrote to, and a name of the temporary files.
    fs::create_symlink("victim", "ZANDORIX.TMP");
    fs::create_symlink("victim", "~W16LINK.TMP");

    HiLoad(); // no file: an empty one is made
    save(ada);
    const Bytes table = rows_of({ada});
    HiLoad();

    EXPECT_EQ(read_bytes("victim"), pattern(50));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(HI_FILE)));
    EXPECT_EQ(read_bytes(HI_FILE), table);
    EXPECT_EQ(entries(),
              (std::vector<std::string>{HI_FILE, "ZANDORIX.TMP", "victim", "~W16LINK.TMP"}));
}

// A link in the score file's place, to a plain file elsewhere that the
// player may write.
struct LinkedFile {
    const char* what;
    mode_t directory;
    bool others_target; // the target is another user's (root only)
    bool replaced;      // the link becomes a plain file with the table
};

TEST_F(HighScoreFile, ASaveReplacesALinkInTheFilesPlaceAndNeverWritesThroughIt) {
    const LinkedFile cases[] = {
        {"a link to the player's file", 0755, false, true},
        {"a link to another user's file", 0777, true, true},
        {"a link in a directory that takes no new files", 0555, false, false},
    };
    hand_to_player(".");
    for (const LinkedFile& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.others_target && !running_as_root()) continue;
        set_table(ladder);
        const Bytes target = table_bytes();
        write_bytes("elsewhere", target);
        ASSERT_EQ(::chmod("elsewhere", 0666), 0);
        if (c.others_target) {
            ASSERT_EQ(::chown("elsewhere", nobody, nobody), 0);
        } else {
            hand_to_player("elsewhere");
        }
        fs::create_symlink("elsewhere", HI_FILE);
        ASSERT_EQ(::lchown(HI_FILE, player(), player()), 0);
        ASSERT_EQ(::chmod(".", c.directory), 0);

        std::string verdict = in_child(
            [] {
                save(ada);
                return std::string();
            },
            c.others_target ? somebody : player());
        ASSERT_EQ(::chmod(".", 0777), 0);

        EXPECT_EQ(verdict, "");
        EXPECT_EQ(read_bytes("elsewhere"), target);
        EXPECT_EQ(fs::is_symlink(HI_FILE), !c.replaced);
        if (c.replaced) {
            EXPECT_EQ(read_bytes(HI_FILE), on_top(target, ada)); // the rows read through the link
        }
        EXPECT_EQ(entries(), (std::vector<std::string>{HI_FILE, "elsewhere"}));
        fs::remove(HI_FILE);
        fs::remove("elsewhere");
    }
}

// ---- What reaches the disk, in which order ------------------------------------------

// The calls of a copy on the files of this directory, in words ("write F",
// "sync F", "rename F G", "link F G", "sync ." for the directory); a run of
// writes to one file is one step. The file that took a new name is `made`.
std::vector<std::string> disk_steps(const std::vector<Call>& calls, std::string& made) {
    const std::string dir = fs::canonical(".").string();
    auto name = [&](const std::string& path) {
        if (path == dir) return std::string(".");
        return path.starts_with(dir + "/") ? path.substr(dir.size() + 1) : std::string();
    };
    std::vector<std::string> steps;
    for (const Call& c : calls) {
        bool naming = among(c.number, renaming) || among(c.number, linking);
        std::string step = among(c.number, writing)   ? "write"
                           : among(c.number, syncing) ? "sync"
                           : among(c.number, linking) ? "link"
                                                      : "rename";
        bool here = true;
        for (const std::string& f : c.files) {
            here = here && !name(f).empty();
            step += " " + name(f);
        }
        if (!here) continue;
        if (naming && made.empty()) made = name(c.files[0]);
        if (steps.empty() || steps.back() != step) steps.push_back(step);
    }
    return steps;
}

// The table as the disk sees it being stored: the new file's bytes, the new
// file synced, named in the table's place, and the directory synced, so that
// after a power loss at any moment the directory names the old table or the
// whole new one. The empty table that a start makes where there is no file
// waits for no disk: what a power loss leaves of it reads as the same table.
TEST_F(HighScoreFile, AStoredTableReachesTheDiskBeforeAndAfterItTakesItsName) {
    struct Case {
        const char* what;
        bool file_before;
        std::function<void()> work;
        Bytes after;
        std::vector<std::string> steps; // with @ for the file made
    };
    const Bytes none(540, 0), saved = on_top(none, ada);
    const std::vector<Case> cases{
        {"a save over a file",
         true,
         [] { save(ada); },
         saved,
         {"write @", "sync @", std::string("rename @ ") + HI_FILE, "sync ."}},
        {"a save with no file",
         false,
         [] { save(ada); },
         saved,
         {"write @", "sync @", std::string("link @ ") + HI_FILE, "sync ."}},
        {"a start with no file",
         false,
         [] { HiLoad(); },
         none,
         {"write @", std::string("link @ ") + HI_FILE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(HI_FILE);
        if (c.file_before) write_bytes(HI_FILE, none);
        Held copy(c.work);
        if (copy.untraced()) GTEST_SKIP() << "this system lets no test trace its child";
        ASSERT_TRUE(copy.held());
        std::vector<Call> calls = copy.record([](long call) {
            return among(call, writing) || among(call, syncing) || among(call, renaming) ||
                   among(call, linking);
        });
        ASSERT_TRUE(copy.finish());
        ASSERT_EQ(read_bytes(HI_FILE), c.after);
        std::string made;
        std::vector<std::string> steps = disk_steps(calls, made), expected;
        for (std::string step : c.steps) {
            if (size_t at = step.find('@'); at != std::string::npos) step.replace(at, 1, made);
            expected.push_back(step);
        }
        EXPECT_EQ(steps, expected);
    }
}

// ---- Several copies saving at once ------------------------------------------------------

// A copy of the program that saves the row of `e`, held as it enters one of `calls`.
std::unique_ptr<Held> saving(const Entry& e, std::initializer_list<long> calls) {
    return std::make_unique<Held>([e] { save(e); }, calls);
}

// A copy of the program that starts, held as it enters one of `calls`; it
// ends well only when it read `expected`.
std::unique_ptr<Held> starting(const Bytes& expected, std::initializer_list<long> calls) {
    return std::make_unique<Held>(
        [expected] {
            HiLoad();
            if (Hi_File_Kept || table_bytes() != expected) ::_exit(1);
        },
        calls);
}

#define ASSERT_HELD(copy)                                                                          \
    do {                                                                                           \
        if ((copy)->untraced()) GTEST_SKIP() << "this system lets no test trace its child";        \
        ASSERT_TRUE((copy)->held());                                                               \
    } while (0)

TEST_F(HighScoreFile, TwoCopiesSavingAtOnceKeepBothRows) {
    write_bytes(HI_FILE, rows_of({})); // an empty table

    auto first = saving(ada, renaming); // its new file complete, about to take the old one's place
    ASSERT_HELD(first);
    auto second = saving(bob, {SYS_flock}); // about to lock the file and read it
    ASSERT_HELD(second);
    second->release(); // it waits for the first

    ASSERT_TRUE(first->finish());
    ASSERT_TRUE(second->finish());
    EXPECT_EQ(read_bytes(HI_FILE), rows_of({ada, bob}));
    EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
}

TEST_F(HighScoreFile, TwoCopiesMakingTheFirstFileAtOnceKeepBothRows) {
    // No file yet: the first copy's new file is complete, about to take the name.
    auto first = saving(ada, {
#ifdef SYS_link
                                 SYS_link,
#endif
                                 SYS_linkat});
    ASSERT_HELD(first);
    save(bob); // another copy makes the file first

    ASSERT_TRUE(first->finish());
    EXPECT_EQ(read_bytes(HI_FILE), rows_of({ada, bob}));
    EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
}

TEST_F(HighScoreFile, ACopyKilledWhileSavingLeavesAWholeTableAndTheNextStartRemovesItsFile) {
    const Bytes old = stored(ladder);

    auto first = saving(bob, renaming);
    ASSERT_HELD(first);
    first->kill();

    EXPECT_EQ(read_bytes(HI_FILE), old);
    EXPECT_EQ(entries().size(), 2u); // the killed copy's file is left behind
    HiLoad();
    EXPECT_EQ(table_bytes(), old);
    EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
    save(ada); // the lock went with the killed copy
    EXPECT_EQ(read_bytes(HI_FILE), on_top(old, ada));
}

TEST_F(HighScoreFile, AStartWaitsForACopyThatIsSavingAndLeavesItsFile) {
    write_bytes(HI_FILE, rows_of({})); // an empty table

    auto other = saving(ada, renaming);
    ASSERT_HELD(other);
    auto start = starting(rows_of({ada}), sleeping); // it has swept, and waits for the lock
    ASSERT_HELD(start);
    EXPECT_EQ(entries().size(), 2u);

    start->release();
    ASSERT_TRUE(other->finish()); // the other copy saves
    EXPECT_TRUE(start->finish()); // and this one reads what it saved
    EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
}

TEST_F(HighScoreFile, AStartWaitsForASaveThatWritesOverTheFile) {
    hand_to_player(".");
    const Bytes old = stored(ladder);
    hand_to_player(HI_FILE);
    ASSERT_EQ(::chmod(".", 0555), 0); // saves go over the old file
    std::string verdict = as_player([&old] {
        auto writer = saving(ada, writing); // locked, about to write over the table
        if (writer->untraced()) return std::string("untraced");
        if (!writer->held()) return std::string("the save wrote nothing");
        auto reader = starting(on_top(old, ada), sleeping);
        if (!reader->held()) return std::string("the start did not wait for the save");
        reader->release();
        if (!writer->finish()) return std::string("the save failed");
        if (!reader->finish()) return std::string("the start read another table");
        return std::string();
    });
    ASSERT_EQ(::chmod(".", 0755), 0);

    if (verdict == "untraced") GTEST_SKIP() << "this system lets no test trace its child";
    EXPECT_EQ(verdict, "");
    EXPECT_EQ(read_bytes(HI_FILE), on_top(old, ada));
}

TEST_F(HighScoreFile, ASaveKilledAtAnyMomentLeavesTheOldTableOrTheNew) {
    const Bytes a = rows_of({});       // cleared
    const Bytes b = rows_of({ada});    // a row saved into the cleared table
    write_bytes(HI_FILE, rows_of({})); // an empty table

    std::mt19937 random(1993);
    std::uniform_int_distribution<int> delay_us(0, 3000);
    bool seen_a = false, seen_b = false;
    for (int round = 0; round < 200; ++round) {
        const bool cleared = read_bytes(HI_FILE) == a;
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Makes the other table, says so, then makes both by turns until killed.
            close(ready[0]);
            bool row = cleared;
            for (bool told = false;; row = !row) {
                if (row) {
                    save(ada);
                } else {
                    ClearHiSave();
                }
                if (!told && write(ready[1], "x", 1) != 1) _exit(1);
                told = true;
            }
        }
        close(ready[1]);
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1) << "round " << round;
        close(ready[0]);
        usleep(useconds_t(delay_us(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const Bytes file = read_bytes(HI_FILE);
        ASSERT_EQ(file.size(), 540u) << "round " << round;
        ASSERT_TRUE(file == a || file == b) << "round " << round;
        // A kill may leave the new file behind; the next save removes it.
        ASSERT_LE(entries().size(), 2u) << "round " << round;
        seen_a = seen_a || file == a;
        seen_b = seen_b || file == b;
    }
    EXPECT_TRUE(seen_a);
    EXPECT_TRUE(seen_b);
    HiLoad();
    EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
}

} // namespace

// The high-score table: where a final score enters it, and its file, which
// is loaded byte for byte and must hold a whole table, old or new, whatever
// happens while it is being saved.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files.h"
#include "zandorix.h"

namespace {

namespace fs = std::filesystem;

// Copies the table as raw memory, so comparisons also cover the bytes after each text's closing
// zero.
Bytes table_bytes() {
    const auto* p = reinterpret_cast<const uint8_t*>(Hiscores);
    return Bytes(p, p + sizeof Hiscores);
}

// Always reads sizeof Hiscores bytes, so the argument must hold a whole table; a shorter one would
// be read past its end.
void load_table(const Bytes& bytes) {
    std::memcpy(Hiscores, bytes.data(), sizeof Hiscores);
}

// A row takes 54 bytes: 2 of score, 21 of name and 31 of quote. Row 3, for example, is bytes 162
// to 215.
Bytes row_bytes(const Bytes& table, int row) {
    return Bytes(table.begin() + 54 * row, table.begin() + 54 * (row + 1));
}

// A table with these scores; every row has texts of its own and bytes of
// its own after their zeros, so that any move of a row shows.
void set_table(const std::vector<short>& scores) {
    for (int r = 0; r < 10; ++r) {
        // The fill comes first because the score and texts are then written over it. Row 0 is
        // filled with 0x11 and row 9 with 0xAA, and what the texts leave uncovered keeps that
        // mark.
        std::memset(&Hiscores[r], 0x11 * (r + 1), sizeof(histruct));
        Hiscores[r].Score = scores[size_t(r)];
        std::snprintf(Hiscores[r].Name, sizeof Hiscores[r].Name, "name %d", r);
        std::snprintf(Hiscores[r].Quote, sizeof Hiscores[r].Quote, "quote %d", r);
    }
}

// The values wrap at 256 and, as 7 is odd, repeat only after 256 bytes, so a shift by a row or a
// few bytes shows up.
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
    // For 250 in the ladder the list is 0, 1, 2, 3, 3, 4 and so on: old row 3 moves down to row 4,
    // the new row 3 still holds its texts, and old row 9 drops out.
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
        // 77 is no row of the table, so finding it afterwards proves that a refused score left
        // NewScorePos alone.
        NewScorePos = 77;

        BOOL placed = HiPlace();

        EXPECT_EQ(placed, p.row >= 0);
        EXPECT_EQ(NewScorePos, p.row >= 0 ? p.row : 77);
        const Bytes after = table_bytes();
        for (int r = 0; r < 10; ++r) {
            Bytes expected = row_bytes(before, p.source[size_t(r)]);
            if (r == p.row) {
                // Only the two score bytes of the placed row may differ from its source row, low
                // byte first: 500 is stored as 0xF4, 0x01. The name and quote must still be those
                // of the row that stood there.
                expected[0] = uint8_t(p.score & 0xFF);
                expected[1] = uint8_t((p.score >> 8) & 0xFF);
            }
            EXPECT_EQ(row_bytes(after, r), expected) << "row " << r;
        }
    }
}

// ---- The file ------------------------------------------------------------------

using HighScoreFile = InTempDir;

TEST_F(HighScoreFile, MissingFileGivesAnEmptyTableAndAFileOfZeros) {
    // Filled with nonzero bytes so that the zeros found later must come from HiLoad.
    std::memset(Hiscores, 0x5A, sizeof Hiscores);

    HiLoad();

    EXPECT_EQ(table_bytes(), Bytes(540, 0));
    EXPECT_EQ(read_bytes(HI_FILE), Bytes(540, 0));
    EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
}

TEST_F(HighScoreFile, LoadTakesTheFileOverTheStartOfTheTableAndLeavesTheFile) {
    // The sizes cover an empty file, one that ends inside row 1, an exact table and one 60 bytes
    // too long. Bytes the file doesn't reach must keep the 0xA5 fill.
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
    write_bytes(HI_FILE, pattern(600));
    HiLoad();
    // Makes the table differ from the file just loaded, so an unchanged file can't pass.
    Hiscores[4].Score = -300;

    HiSave();

    EXPECT_EQ(read_bytes(HI_FILE), table_bytes());
    EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
}

TEST_F(HighScoreFile, TextsThatFillTheirFieldsKeepEveryByteThroughLoadAndSave) {
    Bytes file(540, 0);
    // The name fills bytes 2 to 22 and the quote 23 to 53, right up to row 1. Handling either as a
    // zero-terminated string would run on into the next field or lose its last byte.
    std::memset(file.data() + 2, 'N', 21);  // row 0: a name with no zero
    std::memset(file.data() + 23, 'Q', 31); // and a quote with none
    write_bytes(HI_FILE, file);

    HiLoad();
    HiSave();

    EXPECT_EQ(read_bytes(HI_FILE), file);
}

TEST_F(HighScoreFile, ClearEmptiesTheTableAndTheFile) {
    set_table(ladder);
    HiSave();

    ClearHiSave();

    EXPECT_EQ(table_bytes(), Bytes(540, 0));
    EXPECT_EQ(read_bytes(HI_FILE), Bytes(540, 0));
}

TEST_F(HighScoreFile, AWriteThatFailsLeavesTheOldFileAndRemovesTheNewOne) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    set_table(ladder);
    HiSave();
    const Bytes old = read_bytes(HI_FILE);
    fs::create_symlink("/dev/full", HI_TEMPFILE); // every write there fails: disk full
    // Without this change the table in memory would equal the old file, and an overwrite would go
    // unnoticed.
    Hiscores[0].Score = 999;

    HiSave();

    EXPECT_EQ(read_bytes(HI_FILE), old);
    EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
}

TEST_F(HighScoreFile, ARenameThatFailsRemovesTheNewFile) {
    fs::create_directory(HI_FILE);
    // A plain file can't be renamed onto a directory, and the file inside shows whether the
    // directory was removed or rebuilt on the way.
    write_bytes(fs::path(HI_FILE) / "inside", pattern(10));
    set_table(ladder);

    HiSave();

    EXPECT_TRUE(fs::is_directory(HI_FILE));
    EXPECT_EQ(read_bytes(fs::path(HI_FILE) / "inside"), pattern(10));
    EXPECT_EQ(entries(), std::vector<std::string>{HI_FILE});
}

TEST_F(HighScoreFile, WithNoRoomForANewFileTheTableIsWrittenOverTheOld) {
    fs::create_directory(HI_TEMPFILE); // the new file cannot be made
    set_table(ladder);
    const Bytes table = table_bytes();

    HiSave(); // no file yet: it is made
    EXPECT_EQ(read_bytes(HI_FILE), table);

    write_bytes(HI_FILE, pattern(600));
    HiSave(); // written over, never emptied first, so the bytes beyond stay
    Bytes expected = table;
    const Bytes old = pattern(600);
    // The first 540 bytes are the table and the last 60 come from the old file, 600 in all.
    expected.insert(expected.end(), old.begin() + 540, old.end());
    EXPECT_EQ(read_bytes(HI_FILE), expected);
}

TEST_F(HighScoreFile, ASaveKilledAtAnyMomentLeavesTheOldTableOrTheNew) {
    set_table(ladder);
    const Bytes a = table_bytes();
    set_table({900, 800, 700, 600, 500, 400, 300, 200, 100, 0});
    std::strcpy(Hiscores[0].Name, "someone else");
    const Bytes b = table_bytes();
    load_table(a);
    HiSave();

    std::mt19937 random(1993);
    std::uniform_int_distribution<int> delay_us(0, 3000);
    bool seen_a = false, seen_b = false;
    for (int round = 0; round < 200; ++round) {
        const Bytes now = read_bytes(HI_FILE);
        // The child first saves whichever table the file doesn't hold, so every round begins with
        // a real change. Both names refer to a or b themselves, not to copies.
        const Bytes& first = now == a ? b : a;
        const Bytes& second = now == a ? a : b;
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Saves the other table, says so, then saves both by turns until killed.
            close(ready[0]);
            load_table(first);
            HiSave();
            // _exit ends the child without running the exit handlers or flushing the output
            // buffers it inherited from the test process.
            if (write(ready[1], "x", 1) != 1) _exit(1);
            for (;;) {
                load_table(second);
                HiSave();
                load_table(first);
                HiSave();
            }
        }
        // The parent must drop its own write end; otherwise, if the child died before reporting,
        // the read below would wait forever instead of returning 0.
        close(ready[1]);
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1) << "round " << round;
        close(ready[0]);
        usleep(useconds_t(delay_us(random)));
        // SIGKILL can't be caught, so the child gets no chance to finish or tidy up a save.
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before the file is read, and leaves no zombie
        // behind.
        waitpid(child, &status, 0);

        const Bytes file = read_bytes(HI_FILE);
        ASSERT_EQ(file.size(), 540u) << "round " << round;
        ASSERT_TRUE(file == a || file == b) << "round " << round;
        seen_a = seen_a || file == a;
        seen_b = seen_b || file == b;
    }
    // Both tables must have turned up over the 200 rounds, or the kills would have shown only one
    // of the two outcomes.
    EXPECT_TRUE(seen_a);
    EXPECT_TRUE(seen_b);
}

} // namespace

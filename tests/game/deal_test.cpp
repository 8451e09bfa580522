// The deal: for a given calendar second it must lay out exactly the board
// that the generator and the picture and partner formulas give, and every
// board it makes must pair its pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "host/headless/headless.h"
#include "zandorix.h"

namespace {

// The 16-bit library's generator, written out again.
struct Generator {
    // Unsigned, so the multiplication wraps modulo 2^32 as the sequence requires; the low 16 bits
    // never show in a result directly but carry into later ones.
    uint32_t next;
    int rand() {
        next = next * 1103515245u + 12345u;
        return int((next >> 16) & 0x7FFF);
    }
};

struct Dealt {
    // No deal gives -1, so a tile the calculation missed would fail the comparison.
    int icon = -1;
    int state = -1;
};

// The board a deal gives, computed straight from the rules of the deal.
std::vector<Dealt> expected_deal(int columns, int rows, int tile_set, uint16_t seed) {
    const int count = columns * rows;
    const bool odd = count % 2 == 1;
    const int centre = count / 2;
    // Pictures are numbered from 1 to 20 for the shapes, 21 to 40 for the pictures and 1 to 40 for
    // both.
    const int first = tile_set == IDM_TILES_PICTURES ? 21 : 1;
    const int pictures = tile_set == IDM_TILES_BOTH ? 40 : 20;
    Generator generator{seed};
    const size_t n = size_t(count);
    std::vector<Dealt> tiles(n);
    std::vector<bool> given(n, false);
    for (int i = 0; i < count; ++i) {
        if (odd && i == centre) {
            // The centre of an odd board starts out matched with icon 0 and uses no random number.
            // It is not marked in `given`, which is why the partner search tests for it
            // separately.
            tiles[size_t(i)] = {0, TILE_MATCHED};
            continue;
        }
        tiles[size_t(i)].state = TILE_COVERED;
        // An earlier tile has already given this one its icon, so it draws nothing; its state was
        // set just above because the partner step copies the icon only.
        if (given[size_t(i)]) continue;
        // Scales a draw of 0 to 32767 to the range: with 40 pictures from 1, a draw of 16838 gives
        // 1 + 20 = 21. The picture is drawn before the partner, and swapping the two would change
        // every later value.
        tiles[size_t(i)].icon = first + int(int64_t(pictures) * generator.rand() / 32768);
        int partner;
        do {
            // The partner lies between i + 1 and the last tile. Each rejected candidate uses up a
            // draw, so searching for the next free tile instead would give another board. The loop
            // can end because the tiles other than the centre are even in number, which leaves a
            // free one ahead whenever tile i has no partner yet.
            partner = i + 1 + int(int64_t(count - i - 1) * generator.rand() / 32768);
        } while ((odd && partner == centre) || given[size_t(partner)]);
        tiles[size_t(partner)].icon = tiles[size_t(i)].icon;
        given[size_t(partner)] = true;
    }
    return tiles;
}

// The board globals as the dimension setter leaves them.
void use_board(short columns, short rows) {
    Puzzle_X = columns;
    Puzzle_Y = rows;
    Puzzle_XY = short(columns * rows);
    Puzzle_Odd = short(Puzzle_XY % 2);
    // The centre only on an odd board, as 7 for 3x5; on an even one it is an ordinary tile, so
    // Puzzle_Odd must be tested with it.
    Middle_XY = short(Puzzle_XY / 2);
}

struct Board {
    short columns, rows;
};

const Board boards[] = {{3, 5}, {1, 3}, {1, 2}, {2, 1}, {4, 7}, {9, 9}, {12, 12}, {20, 20}, {7, 1}};
const short tile_sets[] = {IDM_TILES_SHAPES, IDM_TILES_PICTURES, IDM_TILES_BOTH};
// Calendar seconds: the deal seeds with their low 16 bits.
const int64_t calendars[] = {725846400, 0x10000 + 7, 0x7FFFFFFF, 3};

std::string name_of(const Board& b, short set, int64_t calendar) {
    return std::to_string(b.columns) + "x" + std::to_string(b.rows) + " set " +
           std::to_string(set) + " calendar " + std::to_string(calendar);
}

// Calls `check` once for every board, tile set and calendar, with that board
// in use, that tile set chosen and that calendar on the clock.
void for_every_deal(const std::function<void(const Board&, short set, int64_t calendar)>& check) {
    for (const Board& board : boards) {
        for (short set : tile_sets) {
            for (int64_t calendar : calendars) {
                SCOPED_TRACE(name_of(board, set, calendar));
                use_board(board.columns, board.rows);
                TileChecked = set;
                headless::set_calendar(calendar);
                check(board, set, calendar);
            }
        }
    }
}

TEST(Deal, LaysOutTheBoardThatTheSeedGives) {
    for_every_deal([](const Board& board, short set, int64_t calendar) {
        // Values a new game does not have, so that the checks below prove PuzzleInit sets them.
        Score = 1234;
        Points = 3;
        Game_State = GS_OVER;

        PuzzleInit();

        std::vector<Dealt> expected =
            expected_deal(board.columns, board.rows, set, uint16_t(calendar & 0xFFFF));
        for (int i = 0; i < Puzzle_XY; ++i) {
            ASSERT_EQ(Tiles[i].Icon, expected[size_t(i)].icon) << "tile " << i;
            ASSERT_EQ(Tiles[i].State, expected[size_t(i)].state) << "tile " << i;
            const RECT& r = Tiles[i].Rect;
            // Tiles run row by row in squares of 32 pixels: tile 7 of a board 3 wide is in column
            // 1, row 2, at left 32, top 64.
            ASSERT_EQ(r.left, (i % board.columns) * 32) << "tile " << i;
            ASSERT_EQ(r.top, (i / board.columns) * 32) << "tile " << i;
            ASSERT_EQ(r.right, r.left + 32) << "tile " << i;
            ASSERT_EQ(r.bottom, r.top + 32) << "tile " << i;
        }
        EXPECT_EQ(Game_State, GS_NEW);
        EXPECT_EQ(Score, 0);
        EXPECT_EQ(Points, 50);
        // The number of pairs; the division drops the centre of an odd board, so 3x5 gives 7.
        EXPECT_EQ(Done_Count, board.columns * board.rows / 2);
    });
}

TEST(Deal, PairsEveryPictureAndGivesTheCentreTheApplicationIcon) {
    for_every_deal([](const Board& board, short set, int64_t) {
        PuzzleInit();

        const int lowest = set == IDM_TILES_PICTURES ? 21 : 1;
        const int highest = set == IDM_TILES_SHAPES ? 20 : 40;
        // Checks the deal by its properties, without the calculation above. A picture may be drawn
        // for several pairs, so its uses must be even but need not be 2.
        std::map<int, int> uses;
        for (int i = 0; i < Puzzle_XY; ++i) {
            if (Puzzle_Odd && i == Middle_XY) continue;
            EXPECT_GE(Tiles[i].Icon, lowest) << "tile " << i;
            EXPECT_LE(Tiles[i].Icon, highest) << "tile " << i;
            EXPECT_EQ(Tiles[i].State, TILE_COVERED) << "tile " << i;
            ++uses[Tiles[i].Icon];
        }
        for (auto [icon, n] : uses)
            EXPECT_EQ(n % 2, 0) << "icon " << icon;
        if (Puzzle_Odd) {
            const int row = (board.rows - 1) / 2, column = (board.columns - 1) / 2;
            // Ties the halved tile count to the geometric centre: on 3x5, row 2 and column 1 give
            // 2 * 3 + 1 = 7, and 15 / 2 is 7 too.
            EXPECT_EQ(Middle_XY, row * board.columns + column);
            EXPECT_EQ(Tiles[Middle_XY].Icon, 0);
            EXPECT_EQ(Tiles[Middle_XY].State, TILE_MATCHED);
        }
    });
}

TEST(Deal, PartnersTheOnlyTilesThatCanBePartnered) {
    headless::set_calendar(725846400);
    use_board(1, 3); // tile 1 is the centre: tile 0 can only go with tile 2
    PuzzleInit();
    EXPECT_EQ(Tiles[0].Icon, Tiles[2].Icon);
    EXPECT_EQ(Tiles[1].Icon, 0);

    use_board(2, 1);
    PuzzleInit();
    EXPECT_EQ(Tiles[0].Icon, Tiles[1].Icon);
    EXPECT_EQ(Done_Count, 1);
}

TEST(Deal, LeavesTheTurnTheClockAndTheTilesBeyondTheBoardAlone) {
    headless::set_calendar(725846400);
    // Marks the whole array with values no deal gives, so that a write past the 15 tiles of the
    // 3x5 board is noticed.
    for (tile_struct& t : Tiles)
        t = {77, 9, {1, 2, 3, 4}};
    Tile_One = 11;
    Tile_Two = 12;
    Game_Clock = 345;
    Pause_Clock = 346;
    Old_State = GS_SHOWING_MISS;
    PauseString = "Go";
    use_board(3, 5);

    PuzzleInit();

    EXPECT_EQ(Tile_One, 11);
    EXPECT_EQ(Tile_Two, 12);
    EXPECT_EQ(Game_Clock, 345);
    EXPECT_EQ(Pause_Clock, 346);
    EXPECT_EQ(Old_State, GS_SHOWING_MISS);
    EXPECT_STREQ(PauseString, "Go");
    EXPECT_EQ(Puzzle_X, 3);
    EXPECT_EQ(Puzzle_Y, 5);
    for (int i = 15; i < MAX_TILES; ++i) {
        ASSERT_EQ(Tiles[i].Icon, 77) << "tile " << i;
        ASSERT_EQ(Tiles[i].State, 9) << "tile " << i;
        ASSERT_EQ(Tiles[i].Rect.right, 3) << "tile " << i;
    }
    // The label is a global that outlives this test, so it is put back for those that follow.
    PauseString = "Pause";
}

TEST(Deal, GiveUpShowsEveryTileOfTheBoardAndKeepsThePictures) {
    headless::set_calendar(725846400);
    for (tile_struct& t : Tiles)
        t = {5, TILE_COVERED, {}};
    use_board(6, 8);
    PuzzleInit();
    // Mixes all three states, so that the give-up is tried on hidden, shown and matched tiles
    // alike.
    Tiles[3].State = TILE_SHOWN;
    Tiles[9].State = TILE_MATCHED;
    tile_struct before[MAX_TILES];
    // Copied after the states are changed and before the call, as the reference for the icons and
    // for the tiles from 48 on.
    std::copy(std::begin(Tiles), std::end(Tiles), before);
    Score = 99;
    Points = 17;
    Done_Count = 20;
    Game_State = GS_PICK_SECOND;

    SetTilesMatched();

    for (int i = 0; i < MAX_TILES; ++i) {
        // The 6x8 board ends at tile 47; those beyond were filled as covered, so a loop running
        // too far would turn them matched and fail here.
        ASSERT_EQ(Tiles[i].State, i < 48 ? TILE_MATCHED : before[i].State) << "tile " << i;
        ASSERT_EQ(Tiles[i].Icon, before[i].Icon) << "tile " << i;
    }
    EXPECT_EQ(Score, 99);
    EXPECT_EQ(Points, 17);
    EXPECT_EQ(Done_Count, 20);
    EXPECT_EQ(Game_State, GS_PICK_SECOND);
}

} // namespace

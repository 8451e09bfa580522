// What the headless host keeps of the parts presented on a surface: the parts
// themselves until someone takes them, and never more than a few however
// long the program runs without anyone taking them.
#include <gtest/gtest.h>

#include <vector>

#include "host/headless/headless.h"

namespace {

// Presents rectangles on one 200 x 100 surface and checks the list the headless host keeps for it.
// Parts gather over several presents until take_presented hands them over and empties the list. If
// nobody takes them the list must stay within headless::max_presented_parts and still cover
// whatever was shown.
constexpr host::SurfaceId id = 7;

class Presented : public testing::Test {
  protected:
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(200) * 100);

    void SetUp() override {
        headless::reset();
        host::create_surface(id, {10, 10, 200, 100}, "surface", 0, host::Frame{});
    }

    void present(std::vector<host::Rect> parts) {
        host::present(id, {pixels.data(), 200, 100}, parts);
    }

    // Looks at the kept parts without taking them, so the list goes on growing or merging
    // undisturbed.
    const std::vector<host::Rect>& kept() const { return headless::surfaces().at(id).presented; }
};

// Shared edges count as inside, so a rectangle is inside itself.
bool inside(const host::Rect& part, const host::Rect& box) {
    return part.x >= box.x && part.y >= box.y && part.x + part.width <= box.x + box.width &&
           part.y + part.height <= box.y + box.height;
}

bool same(const host::Rect& a, const host::Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST_F(Presented, PartsAreKeptAsPresentedUntilTaken) {
    present({{1, 2, 3, 4}, {50, 60, 10, 10}});
    present({{100, 0, 32, 32}});
    std::vector<host::Rect> shown = headless::take_presented(id);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(same(shown[0], {1, 2, 3, 4}));
    EXPECT_TRUE(same(shown[1], {50, 60, 10, 10}));
    EXPECT_TRUE(same(shown[2], {100, 0, 32, 32}));
    EXPECT_TRUE(headless::take_presented(id).empty()) << "taken parts are forgotten";
    // Counts calls, not parts: two presents brought three parts, and taking them does not reset
    // it.
    EXPECT_EQ(headless::surfaces().at(id).presents, 2);
}

TEST_F(Presented, NoListOfChangesShowsTheWholeSurface) {
    present({});
    std::vector<host::Rect> shown = headless::take_presented(id);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(same(shown[0], {0, 0, 200, 100}));
}

TEST_F(Presented, ASurfaceNobodyTakesFromStaysSmallAndCoversAllItShowed) {
    // A long run: a tick's few lines, a turned tile, now and then the whole.
    std::vector<host::Rect> all;
    for (int i = 0; i < 10000; ++i) {
        // The text lines start at y 20, 36 or 52; the tiles reach at most x = 166 + 32 = 198,
        // within the surface.
        std::vector<host::Rect> parts{{8, 20 + i % 3 * 16, 56, 16},
                                      {70 + i % 4 * 32, i % 2 * 32, 32, 32}};
        // Every thousandth present passes an empty list, which stands for the whole surface.
        if (i % 1000 == 999) parts.clear();
        present(parts);
        // Done after presenting, so the host gets the empty list while the record holds the
        // rectangle it stands for.
        if (parts.empty()) parts = {{0, 0, 200, 100}};
        all.insert(all.end(), parts.begin(), parts.end());
        ASSERT_LE(kept().size(), headless::max_presented_parts) << "after " << i + 1 << " presents";
    }
    for (const host::Rect& part : all) {
        // A single kept box must hold the whole part; being spread over two boxes does not count.
        bool covered = false;
        for (const host::Rect& box : kept())
            covered = covered || inside(part, box);
        ASSERT_TRUE(covered) << "a part at " << part.x << "," << part.y << " is not covered";
    }
}

TEST_F(Presented, ASurfaceThatGoesTakesItsPartsWithIt) {
    present({{1, 2, 3, 4}});
    host::destroy_surface(id);
    EXPECT_TRUE(headless::surfaces().empty());
    // Taking from a surface that no longer exists gives an empty list.
    EXPECT_TRUE(headless::take_presented(id).empty());
}

} // namespace

// The input the headless host makes up: desktop points reach a surface at
// that point of it wherever it lies now, a character comes with its key
// where it has one, and a gesture is its events in order.
#include <gtest/gtest.h>

#include <vector>

#include "host/headless/headless.h"
#include "host/headless/input.h"

namespace {

namespace input = headless::input;
using Kind = host::Event::Kind;

// Feeds made-up input to the headless host and reads back the events it queues. A test starts from
// a reset host with one 300 x 200 surface at (100, 50) on the desktop, makes its input, then
// drains the queue with taken() and checks kinds, order and coordinates. Mouse input goes in as
// desktop points and comes out relative to the surface, whereas window events carry desktop
// positions.
constexpr host::SurfaceId id = 3;

class FakeInput : public testing::Test {
  protected:
    void SetUp() override {
        headless::reset();
        host::create_surface(id, {100, 50, 300, 200}, "surface", 0, host::Frame{});
    }
    void TearDown() override { headless::reset(); }

    // Every event queued so far, in order.
    static std::vector<host::Event> taken() {
        std::vector<host::Event> out;
        // Waiting only until the present moment ends the loop once the queue is empty, instead of
        // blocking.
        while (auto e = host::wait_event(host::now_ms()))
            out.push_back(*e);
        return out;
    }
};

TEST_F(FakeInput, APointOfTheDesktopReachesTheSurfaceWhereItLiesNow) {
    // (110, 70) less the surface's corner (100, 50) is (10, 20). The event is read only after the
    // move below and still says so, hence the point is converted when the input is made.
    input::press(id, {110, 70});
    host::move_surface(id, {-20, 400, 300, 200});
    // (-10, 420) less the new corner (-20, 400) is again (10, 20).
    input::release(id, {-10, 420});
    // With no place to subtract, the point goes through unchanged and the event is still queued.
    input::press(99, {5, 6}); // a surface the host does not know
    std::vector<host::Event> e = taken();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].kind, Kind::MouseDown);
    EXPECT_EQ(e[0].surface, id);
    EXPECT_EQ(e[0].x, 10);
    EXPECT_EQ(e[0].y, 20);
    EXPECT_EQ(e[0].buttons, 1u);
    EXPECT_EQ(e[1].kind, Kind::MouseUp);
    EXPECT_EQ(e[1].x, 10) << "measured from the surface's new place";
    EXPECT_EQ(e[1].y, 20);
    EXPECT_EQ(e[1].buttons, 0u);
    EXPECT_EQ(e[2].surface, 99u);
    EXPECT_EQ(e[2].x, 5);
    EXPECT_EQ(e[2].y, 6);
}

TEST_F(FakeInput, ADoubleClickAndADragAreTheirEventsInOrder) {
    input::click(id, {120, 60}, 2);
    // The end point becomes (299, 199), the last pixel inside the surface.
    input::drag(id, {100, 50}, {399, 249});
    std::vector<host::Event> e = taken();
    std::vector<Kind> kinds;
    for (const host::Event& one : e)
        kinds.push_back(one.kind);
    // A double click has no kind of its own: it is two pairs of press and release.
    EXPECT_EQ(kinds,
              (std::vector<Kind>{Kind::MouseDown, Kind::MouseUp, Kind::MouseDown, Kind::MouseUp,
                                 Kind::MouseDown, Kind::MouseMove, Kind::MouseUp}));
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[2].x, 20);
    EXPECT_EQ(e[4].x, 0);
    EXPECT_EQ(e[5].x, 299);
    EXPECT_EQ(e[5].y, 199);
    EXPECT_EQ(e[5].buttons, 1u) << "the button is held while it moves";
    EXPECT_EQ(e[6].x, 299) << "released where it was moved to";
}

struct TypedCase {
    unsigned char ch;
    unsigned key; // 0: the character comes alone
};

class Typing : public FakeInput, public testing::WithParamInterface<TypedCase> {};

TEST_P(Typing, ACharacterComesWithItsKeyWhereItHasOne) {
    input::type(id, GetParam().ch, host::Alt);
    std::vector<host::Event> e = taken();
    // With a key the character sits between KeyDown and KeyUp; without one it is the only event.
    ASSERT_EQ(e.size(), GetParam().key ? 3u : 1u);
    const host::Event& typed = GetParam().key ? e[1] : e[0];
    EXPECT_EQ(typed.kind, Kind::Char);
    EXPECT_EQ(typed.ch, GetParam().ch);
    for (const host::Event& one : e) {
        EXPECT_EQ(one.modifiers, unsigned(host::Alt));
        EXPECT_EQ(one.surface, id);
    }
    // Characters without a key stop here, since there is no second or third event to look at.
    if (!GetParam().key) return;
    EXPECT_EQ(e[0].kind, Kind::KeyDown);
    EXPECT_EQ(e[0].key, GetParam().key);
    EXPECT_EQ(e[2].kind, Kind::KeyUp);
    EXPECT_EQ(e[2].key, GetParam().key);
}

// Letters of either case give the capital's key code, while digits and the space give their own
// code. 0xE9 needs the unsigned type to stay a positive value.
INSTANTIATE_TEST_SUITE_P(Cases, Typing,
                         testing::Values(TypedCase{'a', 'A'}, TypedCase{'z', 'Z'},
                                         TypedCase{'Q', 'Q'}, TypedCase{'0', '0'},
                                         TypedCase{'9', '9'}, TypedCase{' ', 0x20},
                                         TypedCase{'#', 0}, TypedCase{'\b', 0},
                                         TypedCase{0xE9, 0}));

TEST_F(FakeInput, TheWindowManagersActionsCarryTheSurfacesPlace) {
    input::window_action(id, Kind::Minimize);
    input::resize(id, {90, 40, 320, 240});
    std::vector<host::Event> e = taken();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].kind, Kind::Minimize);
    // The surface's desktop corner, not a point within it.
    EXPECT_EQ(e[0].x, 100);
    EXPECT_EQ(e[0].y, 50);
    EXPECT_EQ(e[1].kind, Kind::Resized);
    EXPECT_EQ(e[1].x, 90);
    EXPECT_EQ(e[1].y, 40);
    EXPECT_EQ(e[1].width, 320);
    EXPECT_EQ(e[1].height, 240);
}

} // namespace

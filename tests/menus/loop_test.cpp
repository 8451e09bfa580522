// The menu loop as a window sees it: the messages it sends and posts, what
// the window may change on the way, the ends it comes to, and the system
// menu; TrackPopupMenu; choose_menu_command beside it.
#include "probe.h"

#include "host/headless/headless.h"
#include "user/inspect.h"

namespace menus_test {
namespace {

using Kind = host::Event::Kind;

class MenuLoopTest : public ProbeTest {};

// The whole sequence is compared, so an extra, missing or misplaced message fails the test.
TEST_F(MenuLoopTest, AKeyboardChoiceSendsTheMessagesInOrderAndPostsTheCommand) {
    // Alt+F opens File with New selected; Down selects the grayed Open, where
    // Enter does nothing; Up and Enter choose New.
    std::vector<HWND> open_while_choosing;
    run({[&] { type('f', host::Alt); }, [&] { key(VK_DOWN); }, [&] { key(VK_RETURN); },
         [&] {
             // The popups are read in a step of their own, after the loop has had the Enter of the
             // step before; read beside that key press, they would show the state before it.
             open_while_choosing = popups();
             key(VK_UP);
             key(VK_RETURN);
         }});
    EXPECT_EQ(open_while_choosing.size(), 1u) << "Enter on a grayed item left the menu open";
    EXPECT_TRUE(popups().empty());
    std::vector<Seen> s = seen({WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_COMMAND});
    struct Want {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // In WM_MENUSELECT, wParam is the command, or the popup's handle for an item that opens one;
    // lParam has the flags in its low word and the menu holding the item in its high word.
    const Want want[] = {
        {WM_INITMENU, bar.value, 0},
        {WM_MENUSELECT, file.value, MAKELPARAM(MF_POPUP | MF_HILITE, bar.value)},
        {WM_INITMENUPOPUP, file.value, MAKELPARAM(0, 0)},
        {WM_MENUSELECT, 101, MAKELPARAM(MF_HILITE, file.value)},
        {WM_MENUSELECT, 102, MAKELPARAM(MF_GRAYED | MF_HILITE, file.value)},
        {WM_MENUSELECT, 101, MAKELPARAM(MF_HILITE, file.value)},
        {WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0)}, // the menu closes
        {WM_COMMAND, 101, 0},                      // posted, so it comes last
    };
    // This has to stop the test on a mismatch, because the loop indexes `want` by the length of
    // `s`.
    ASSERT_EQ(s.size(), std::size(want));
    for (size_t i = 0; i < s.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i].hwnd, top);
        EXPECT_EQ(s[i].message, want[i].message);
        EXPECT_EQ(s[i].wParam, want[i].wParam);
        EXPECT_EQ(s[i].lParam, want[i].lParam);
    }
}

TEST_F(MenuLoopTest, MouseSelectionsAreMarkedAndASubmenuOpensUnderThePointer) {
    POINT file_item = bar_item(0);
    run({[&] { click(file_item); },
         [&] {
             // A failed ASSERT leaves only this lambda, not the test. It guards the popups()[0]
             // below it.
             ASSERT_EQ(popups().size(), 1u);
             move(popup_row(popups()[0], 3), false); // over Recent
         },
         [&] {
             ASSERT_EQ(popups().size(), 2u) << "Recent's submenu opened";
             // The list has the topmost popup first, so with two open, index 0 is now Recent's
             // submenu and no longer File's popup.
             click(popup_row(popups()[0], 1)); // Two
         }});
    EXPECT_TRUE(popups().empty());
    std::vector<Seen> s = seen({WM_INITMENUPOPUP, WM_MENUSELECT, WM_COMMAND});
    // Only a least number is asked for: the first five messages and the last are fixed, and what
    // comes between them, such as the notice that the menu closes, is left open.
    ASSERT_GE(s.size(), 5u);
    EXPECT_EQ(s[0].wParam, file.value);
    EXPECT_EQ(LOWORD(s[0].lParam), UINT(MF_POPUP | MF_HILITE | MF_MOUSESELECT));
    EXPECT_EQ(s[1].message, UINT(WM_INITMENUPOPUP));
    // Nothing is selected in a popup that the mouse opened until the pointer comes.
    EXPECT_EQ(s[2].wParam, recent.value);
    EXPECT_EQ(s[3].message, UINT(WM_INITMENUPOPUP));
    EXPECT_EQ(s[3].wParam, recent.value);
    // The low word is the item's position counted from 0, so 3 is the fourth item; the high word
    // of 0 says that this is not the system menu.
    EXPECT_EQ(s[3].lParam, MAKELPARAM(3, 0)) << "Recent is the fourth item of File";
    EXPECT_EQ(s[4].wParam, 202u);
    EXPECT_EQ(LOWORD(s[4].lParam), UINT(MF_HILITE | MF_MOUSESELECT));
    EXPECT_EQ(s.back().message, UINT(WM_COMMAND));
    EXPECT_EQ(s.back().wParam, 202u);
}

TEST_F(MenuLoopTest, ACommandOnTheBarIsChosenByClickAndByMnemonic) {
    run({[&] { click(bar_item(2)); }});
    run({[&] { type('g', host::Alt); }});
    std::vector<Seen> s = seen({WM_COMMAND, WM_INITMENUPOPUP});
    // One command for each way of choosing. WM_INITMENUPOPUP is in the filter to show that an item
    // without a submenu opens no popup.
    ASSERT_EQ(s.size(), 2u);
    for (const Seen& c : s) {
        EXPECT_EQ(c.message, UINT(WM_COMMAND));
        EXPECT_EQ(c.wParam, 401u);
    }
}

TEST_F(MenuLoopTest, WhatTheWindowGraysAsAPopupOpensCannotBeChosen) {
    // The item is grayed only as its popup is about to open, so the loop must go by the state
    // after this message and not by one it read earlier.
    handler() = [&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_INITMENUPOPUP && HMENU(uint16_t(wParam)) == file)
            EnableMenuItem(file, 101, MF_GRAYED);
        return std::nullopt;
    };
    // Enter and then the letter try the grayed item in two ways; neither may choose it or close
    // the popup.
    run({[&] { type('f', host::Alt); }, [&] { key(VK_RETURN); }, [&] { type('n'); },
         [&] {
             EXPECT_EQ(popups().size(), 1u);
             // The first Escape closes the popup, the second leaves the bar.
             key(VK_ESCAPE);
             key(VK_ESCAPE);
         }});
    EXPECT_TRUE(seen({WM_COMMAND}).empty());
    // The driver's way refuses it too, for the same reason.
    EnableMenuItem(file, 101, MF_ENABLED);
    std::string why;
    // The item was enabled again just before, so the refusal can only come from the handler:
    // choose_menu_command sends WM_INITMENUPOPUP too and looks at the state after it.
    EXPECT_FALSE(user::choose_menu_command(top, 101, why));
    EXPECT_EQ(why, "the item is grayed");
}

TEST_F(MenuLoopTest, ADisabledWindowOpensNoMenu) {
    EnableWindow(top, FALSE);
    // The three forms of SC_KEYMENU: a letter for a mnemonic, a space for the system menu, and 0
    // for the bar alone. They are sent straight to the window, so no key handling before them can
    // be what stops the menu.
    SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 'f');
    SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, 0);
    POINT p = bar_item(0);
    // The low four bits of the system command carry the hit-test code, here that of the menu bar.
    SendMessage(top, WM_SYSCOMMAND, SC_MOUSEMENU | HTMENU, MAKELPARAM(p.x, p.y));
    EXPECT_TRUE(seen({WM_INITMENU}).empty());
    EXPECT_TRUE(popups().empty());
}

TEST_F(MenuLoopTest, TicksAndPaintsGoOnWhileAMenuIsOpen) {
    SetTimer(top, 7, 100, nullptr);
    size_t ticks = 0;
    run({[&] { type('e', host::Alt); }, [&] { headless::pass_time(1000); },
         [&] {
             // The ticks are counted while the popup is still open, so that none delivered after
             // the menu's end can be among them.
             ticks = seen({WM_TIMER}).size();
             EXPECT_EQ(popups().size(), 1u);
             InvalidateRect(top, nullptr, TRUE);
         },
         [&] { key(VK_ESCAPE); }, [&] { key(VK_ESCAPE); }});
    // 1000 ms at a period of 100 ms make 10 ticks.
    EXPECT_EQ(ticks, 10u);
    EXPECT_FALSE(seen({WM_PAINT}).empty());
}

TEST_F(MenuLoopTest, AWindowDisabledMeanwhileEndsTheLoop) {
    // As a modal dialog opened by a tick would: the menu closes, nothing is chosen.
    SetTimer(top, 7, 100, nullptr);
    handler() = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_TIMER) {
            // The timer stops at its first tick, so the window is disabled just once; the 200 ms
            // that pass would otherwise bring a second tick.
            KillTimer(top, 7);
            EnableWindow(top, FALSE);
        }
        return std::nullopt;
    };
    // The window is enabled again before Enter comes. Otherwise the missing WM_COMMAND could be
    // put down to the disabled window and not to the ended loop.
    run({[&] { type('f', host::Alt); }, [&] { headless::pass_time(200); },
         [&] { EnableWindow(top, TRUE); }, [&] { key(VK_RETURN); }});
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(seen({WM_COMMAND}).empty()) << "Enter came after the loop had ended";
    std::vector<Seen> s = seen({WM_MENUSELECT});
    ASSERT_FALSE(s.empty());
    // Flags of 0xFFFF with no menu are the notice that the menu has closed; it is due on this way
    // out as well.
    EXPECT_EQ(s.back().lParam, MAKELPARAM(0xFFFF, 0));
    // The loop must give up the mouse capture however it ends, or later mouse input would still go
    // to its window.
    EXPECT_EQ(GetCapture(), HWND());
}

TEST_F(MenuLoopTest, AltAloneSelectsTheBarButNotWithAnotherKeyBetween) {
    run({[&] {
        key_down(VK_MENU, host::Alt);
        // A key between the press and the release of Alt makes it a combination, so the release
        // must not select the bar.
        key('X', host::Alt);
        key_up(VK_MENU);
    }});
    EXPECT_TRUE(seen({WM_INITMENU}).empty());
    run({[&] {
             key_down(VK_MENU, host::Alt);
             key_up(VK_MENU);
         },
         [&] {
             EXPECT_TRUE(popups().empty()) << "nothing opens";
             key(VK_ESCAPE);
         }});
    std::vector<Seen> s = seen({WM_INITMENU, WM_MENUSELECT, WM_INITMENUPOPUP});
    // Nothing is forgotten between the two runs, so these three messages are all that both
    // brought: the start, the selection and the close, with no WM_INITMENUPOPUP.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].message, UINT(WM_INITMENU));
    EXPECT_EQ(s[1].wParam, file.value) << "the first item of the bar";
    EXPECT_EQ(s[2].lParam, MAKELPARAM(0xFFFF, 0));
}

TEST_F(MenuLoopTest, KeysOnAChildOpenTheMenusOfItsWindow) {
    // For a child window the menu argument is its id, here 5, so the child has no menu of its own
    // to open.
    HWND child = CreateWindow("probe", "", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top, HMENU(5),
                              HINSTANCE(), nullptr);
    // The focus decides where keys go; without it the test would not show the way from child to
    // parent.
    SetFocus(child);
    run({[&] { type('e', host::Alt); }, [&] { key(VK_RETURN); }});
    std::vector<Seen> s = seen({WM_SYSCHAR, WM_SYSCOMMAND, WM_COMMAND});
    ASSERT_EQ(s.size(), 3u);
    // The child gets the character, and the window with the menu gets the SC_KEYMENU that comes of
    // it, with the letter in lParam.
    EXPECT_EQ(s[0].hwnd, child);
    EXPECT_EQ(s[1].hwnd, top);
    EXPECT_EQ(s[1].wParam, WPARAM(SC_KEYMENU));
    EXPECT_EQ(s[1].lParam, LPARAM('e'));
    EXPECT_EQ(s[2].wParam, 301u);
}

TEST_F(MenuLoopTest, TheDriversChoiceIsRefusedWhileAMenuIsOpen) {
    std::string why;
    // It starts as true so that the check below also fails if the step never runs.
    bool chosen = true;
    run({[&] { type('f', host::Alt); }, [&] { chosen = user::choose_menu_command(top, 301, why); },
         [&] { key(VK_ESCAPE); }, [&] { key(VK_ESCAPE); }});
    EXPECT_FALSE(chosen);
    EXPECT_EQ(why, "a menu is open");
    // The same choice succeeds once the menu is closed, so the open menu was the only reason for
    // the refusal.
    EXPECT_TRUE(user::choose_menu_command(top, 301, why)) << why;
}

TEST_F(MenuLoopTest, TheDriversChoiceSendsWhatTheLoopSendsOnTheWay) {
    std::string why;
    // Item 201 lies two levels down, in Recent inside File, so both popups on the way must be
    // announced before it is selected.
    ASSERT_TRUE(user::choose_menu_command(top, 201, why)) << why;
    // The choice only posts its WM_COMMAND; this run delivers it.
    run();
    std::vector<Seen> s = seen({WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_COMMAND});
    std::vector<std::pair<UINT, WPARAM>> got;
    for (const Seen& x : s)
        got.emplace_back(x.message, x.wParam);
    EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{{WM_INITMENU, bar.value},
                                                         {WM_MENUSELECT, file.value},
                                                         {WM_INITMENUPOPUP, file.value},
                                                         {WM_MENUSELECT, recent.value},
                                                         {WM_INITMENUPOPUP, recent.value},
                                                         {WM_MENUSELECT, 201},
                                                         {WM_MENUSELECT, 0},
                                                         {WM_COMMAND, 201}}));
}

TEST_F(MenuLoopTest, PopupsStayOnTheDesktop) {
    // Near the right edge a submenu opens left of its parent; near the
    // bottom a popup moves up until it fits.
    host::Size desk = host::desktop_size();
    struct Case {
        int x, y;
    };
    // The first window lies 100 pixels from the right edge, the second 60 from the bottom, so each
    // case tries one edge.
    for (const Case c : {Case{desk.width - 100, 100}, Case{100, desk.height - 60}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        MoveWindow(top, c.x, c.y, 300, 200, TRUE);
        RECT file_rect{}, recent_rect{};
        // Up goes round from File's first item to Recent, its last, and Right opens the submenu.
        run({[&] { type('f', host::Alt); }, [&] { key(VK_UP); }, [&] { key(VK_RIGHT); },
             [&] {
                 std::vector<HWND> open = popups();
                 ASSERT_EQ(open.size(), 2u);
                 GetWindowRect(open[1], &file_rect);
                 GetWindowRect(open[0], &recent_rect);
                 // Three Escapes, one each for the submenu, the popup and the bar, so that the
                 // next case starts outside the menus.
                 key(VK_ESCAPE);
                 key(VK_ESCAPE);
                 key(VK_ESCAPE);
             }});
        for (const RECT& r : {file_rect, recent_rect}) {
            EXPECT_GE(r.left, 0);
            EXPECT_GE(r.top, 0);
            // The right and bottom of a rectangle lie just outside it, so a value equal to the
            // desktop's size still fits.
            EXPECT_LE(r.right, desk.width);
            EXPECT_LE(r.bottom, desk.height);
        }
        // Only the right-edge case has y at 100. With File's left at 500, the submenu's right is
        // 501, so the two share column 500.
        if (c.y == 100) {
            EXPECT_EQ(recent_rect.right, file_rect.left + 1) << "left of File, borders on one line";
        } else {
            // The popup moves up only as far as it must, until its bottom meets the desktop's.
            EXPECT_EQ(file_rect.bottom, desk.height);
            EXPECT_EQ(recent_rect.left, file_rect.right - 1);
        }
    }
}

// ---- The system menu -------------------------------------------------------------------

TEST_F(MenuLoopTest, TheSystemMenuOpensWithItsFlagAndPostsASystemCommand) {
    HMENU system = GetSystemMenu(top, FALSE);
    ASSERT_TRUE(IsMenu(system));
    run({[&] { type(' ', host::Alt); }, [&] { type('n'); }});
    std::vector<Seen> s = seen({WM_INITMENU, WM_INITMENUPOPUP, WM_SYSCOMMAND});
    // WM_SYSCOMMAND comes twice, first to open the menu and last with the choice; the two notices
    // of opening lie between.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].message, UINT(WM_SYSCOMMAND)) << "Alt+Space as SC_KEYMENU";
    EXPECT_EQ(s[1].wParam, system.value);
    EXPECT_EQ(s[2].wParam, system.value);
    EXPECT_EQ(s[2].lParam, MAKELPARAM(0, 1)) << "marked as the system menu";
    EXPECT_EQ(s[3].wParam, WPARAM(SC_MINIMIZE));
    EXPECT_TRUE(IsIconic(top));
}

TEST_F(MenuLoopTest, SystemMenuItemsAreGrayedAsTheWindowStands) {
    struct Case {
        DWORD style;
        bool minimised;
        std::vector<std::pair<UINT, bool>> enabled; // command, enabled; absent: -1
        int items;
    };
    // The number of items takes in separators as well as commands, so it is higher than the number
    // of commands listed.
    const Case cases[] = {
        {WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
         false,
         {{SC_RESTORE, false},
          {SC_MOVE, true},
          {SC_SIZE, true},
          {SC_MINIMIZE, true},
          {SC_MAXIMIZE, false},
          {SC_CLOSE, true}},
         7},
        {WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
         true,
         {{SC_RESTORE, true}, {SC_MOVE, true}, {SC_SIZE, false}, {SC_MINIMIZE, false}},
         7},
        {WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, false, {{SC_SIZE, false}}, 7},
        // A dialog's frame: Move and Close alone.
        {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
         false,
         {{SC_MOVE, true}, {SC_CLOSE, true}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + (c.minimised ? " minimised" : ""));
        HWND w = CreateWindow("probe", "", c.style | WS_VISIBLE, 400, 300, 200, 100, HWND(),
                              HMENU(), HINSTANCE(), nullptr);
        // The window is minimised before forget(), so the messages of that change do not count in
        // the case.
        if (c.minimised) ShowWindow(w, SW_SHOWMINIMIZED);
        forget();
        // The window is made active first, so that Alt+Space opens its menu and not that of `top`.
        run({[&] { SetActiveWindow(w); }, [&] { type(' ', host::Alt); },
             [&] {
                 HMENU system = GetSystemMenu(w, FALSE);
                 EXPECT_EQ(GetMenuItemCount(system), c.items);
                 for (auto [command, on] : c.enabled) {
                     UINT state = GetMenuState(system, command, MF_BYCOMMAND);
                     // UINT(-1) has all its bits set, MF_GRAYED among them, so without this check
                     // an absent command would pass for a grayed one.
                     ASSERT_NE(state, UINT(-1)) << command;
                     EXPECT_EQ((state & MF_GRAYED) == 0, on) << command;
                 }
                 key(VK_ESCAPE);
                 key(VK_ESCAPE);
             }});
        EXPECT_EQ(seen({WM_INITMENUPOPUP}).size(), 1u);
        // Each case removes its window, so the next starts without it.
        DestroyWindow(w);
    }
    EXPECT_FALSE(GetSystemMenu(
        CreateWindow("probe", "", WS_CAPTION, 0, 0, 50, 50, HWND(), HMENU(), HINSTANCE(), nullptr),
        FALSE))
        << "no WS_SYSMENU, no system menu";
}

TEST_F(MenuLoopTest, ACopyOfTheSystemMenuMayBeChangedAndReverted) {
    HMENU system = GetSystemMenu(top, FALSE);
    // The low four bits of a system command are kept for the system, so an added command leaves
    // them at zero, as 0x1230 does.
    AppendMenu(system, MF_STRING, 0x1230, "&About");
    // Asking again gives the same handle, so the added item stays: 7 items and 1 make 8.
    EXPECT_EQ(GetSystemMenu(top, FALSE), system);
    EXPECT_EQ(GetMenuItemCount(system), 8);
    run({[&] { type(' ', host::Alt); }, [&] { type('a'); }});
    std::vector<Seen> s = seen({WM_SYSCOMMAND});
    // The first is the SC_KEYMENU of Alt+Space, the second the added command, which arrives as
    // WM_SYSCOMMAND and not as WM_COMMAND.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].wParam, 0x1230u);
    // TRUE throws the changed copy away and returns no menu. The old handle is dead from then on,
    // and the next call with FALSE gives a new one with the 7 items.
    EXPECT_FALSE(GetSystemMenu(top, TRUE));
    EXPECT_FALSE(IsMenu(system));
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(top, FALSE)), 7);
}

// ---- TrackPopupMenu ------------------------------------------------------------------------

TEST_F(MenuLoopTest, TrackPopupMenuShowsThePopupWhereAskedAndPostsTheChoice) {
    struct Case {
        UINT align;
        int left_of_x_per_width; // the left edge lies this part of its width left of x:
        int per;                 // 0/1, 1/1 or 1/2
        bool choose;
    };
    int width = 0;
    for (const Case c : {Case{TPM_LEFTALIGN, 0, 1, true}, Case{TPM_RIGHTALIGN, 1, 1, true},
                         Case{TPM_CENTERALIGN, 1, 2, false}}) {
        SCOPED_TRACE(c.align);
        forget();
        RECT placed{};
        BOOL answer = FALSE;
        // TrackPopupMenu returns only when its menu has closed, so it is called from a message
        // handler during the run, where the later steps can still supply the keys.
        handler() = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_USER)
                answer = TrackPopupMenu(edit, c.align, 500, 400, 0, top, nullptr);
            return std::nullopt;
        };
        run({[&] { PostMessage(top, WM_USER, 0, 0); },
             [&] {
                 ASSERT_EQ(popups().size(), 1u);
                 GetWindowRect(popups()[0], &placed);
                 width = placed.right - placed.left;
                 if (c.choose) {
                     // Down selects an item first, for Enter to choose.
                     key(VK_DOWN);
                     key(VK_RETURN);
                 } else {
                     // There is no bar behind this popup, so one Escape ends it.
                     key(VK_ESCAPE);
                 }
             }});
        // The answer is true for the cancelled case as well, so it does not tell whether an item
        // was chosen.
        EXPECT_TRUE(answer);
        EXPECT_TRUE(popups().empty());
        EXPECT_EQ(placed.top, 400);
        // For a width of 120 the left edge is 500, 380 or 440; halving an odd width drops the
        // fraction.
        EXPECT_EQ(placed.left, 500 - width * c.left_of_x_per_width / c.per);
        std::vector<Seen> s = seen({WM_INITMENU, WM_COMMAND});
        ASSERT_EQ(s.size(), c.choose ? 2u : 1u);
        // With no bar, WM_INITMENU carries the handle of the popup itself.
        EXPECT_EQ(s[0].wParam, edit.value);
        if (c.choose) {
            EXPECT_EQ(s[1].wParam, 301u);
        }
    }
}

} // namespace
} // namespace menus_test

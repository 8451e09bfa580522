// Menus: the program's menu template, check marks and states by command and
// by position, class menus, and choosing a command as a user would.
#include <string>

#include "window_test.h"
#include "user/menu.h"

namespace user_test {
namespace {

// Checks menus at two levels: reading and changing items through the Windows menu calls, and
// choosing a command through the window that owns the menu. Lookups by command search nested
// popups too, while lookups by position count within one menu. The template tests read a loaded
// menu; the choosing tests build a small one, attach it to a window and compare the messages
// logged before and after the queue runs. Item texts are cut to the length GetMenuString returns
// and keep their ampersands.
std::string text_of(HMENU menu, UINT item, UINT flags) {
    char buffer[64];
    int n = GetMenuString(menu, item, buffer, sizeof buffer, flags);
    return std::string(buffer, size_t(n));
}

class MenuTest : public WindowTest {
  protected:
    HMENU menu;
    // Loaded anew for each test, so a mark changed in one is not seen in another.
    void SetUp() override { menu = LoadMenu(HINSTANCE(), "MU_ZANDORIX"); }
};

TEST_F(MenuTest, TheTemplateGivesThePopupsItemsAndMarks) {
    ASSERT_TRUE(IsMenu(menu));
    ASSERT_EQ(GetMenuItemCount(menu), 3);
    EXPECT_EQ(text_of(menu, 0, MF_BYPOSITION), "&Game");
    EXPECT_EQ(text_of(menu, 2, MF_BYPOSITION), "&Help");
    // Help carries MF_HELP: it sits at the right end of the bar.
    std::vector<user::BarItem> laid = user::layout_menu_bar(menu, 200);
    ASSERT_EQ(laid.size(), 3u);
    // The bar is laid out 200 wide, so a right edge of 200 means flush right. The first two items
    // touch, and the slack lies between the second and the third.
    EXPECT_EQ(laid[2].box.right, 200);
    EXPECT_EQ(laid[1].box.left, laid[0].box.right);
    EXPECT_GT(laid[2].box.left, laid[1].box.right);
    HMENU game = GetSubMenu(menu, 0), setup = GetSubMenu(menu, 1);
    EXPECT_EQ(GetMenuItemCount(game), 7);
    EXPECT_EQ(GetMenuItemCount(setup), 10);
    EXPECT_EQ(GetMenuItemCount(GetSubMenu(menu, 2)), 7);
    EXPECT_EQ(GetMenuItemID(game, 0), 101u);
    EXPECT_EQ(GetMenuItemID(game, 2), 0u) << "a separator";
    EXPECT_TRUE(GetMenuState(game, 2, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(game, 3), UINT(-1)) << "a popup has no command";
    // The popup holds two items: 2 << 8 is 0x200, and with MF_POPUP (0x10) the state is 0x210.
    EXPECT_EQ(GetMenuState(game, 3, MF_BYPOSITION), UINT(2 << 8 | MF_POPUP))
        << "a popup tells its item count in the high byte";
    EXPECT_EQ(text_of(GetSubMenu(game, 3), 118, MF_BYCOMMAND), "&Pictures...");
    // The two marks of the template: one at the top of Setup, one in Setup's Tiles popup.
    EXPECT_EQ(GetMenuState(menu, 106, MF_BYCOMMAND), UINT(MF_CHECKED));
    // The search starts at the bar and has to go down two popups to find this item. Comparing for
    // equality also shows that no other flag is set.
    EXPECT_EQ(GetMenuState(menu, 119, MF_BYCOMMAND), UINT(MF_CHECKED));
    EXPECT_EQ(GetMenuState(menu, 105, MF_BYCOMMAND), 0u);
    EXPECT_EQ(GetMenuState(menu, 103, MF_BYCOMMAND), UINT(-1)) << "no such command";
}

TEST_F(MenuTest, CheckMenuItemAnswersThePreviousStateByCommandOrPosition) {
    struct Case {
        UINT item, flags;
        int before;
    };
    // The rows run in order on one menu, so each repeated row sees what the row before it left.
    // Position 9 fails because the bar has three items.
    const Case cases[] = {
        {106, MF_BYCOMMAND | MF_UNCHECKED, MF_CHECKED}, // the checked size
        {106, MF_BYCOMMAND | MF_UNCHECKED, MF_UNCHECKED},
        {121, MF_BYCOMMAND | MF_CHECKED, MF_UNCHECKED}, // in the nested Tiles popup
        {121, MF_BYCOMMAND | MF_CHECKED, MF_CHECKED},
        {103, MF_BYCOMMAND | MF_CHECKED, -1},          // an id that is no command
        {0, MF_BYPOSITION | MF_CHECKED, MF_UNCHECKED}, // "&Game" of the bar, by position
        {9, MF_BYPOSITION | MF_CHECKED, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.item));
        EXPECT_EQ(CheckMenuItem(menu, k.item, k.flags), k.before);
    }
    HMENU setup = GetSubMenu(menu, 1);
    // Marks Setup's first item by position, then reads it back through the bar as command 105:
    // both ways reach the same item.
    EXPECT_EQ(CheckMenuItem(setup, 0, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(GetMenuState(menu, 105, MF_BYCOMMAND), UINT(MF_CHECKED));
    // MF_ENABLED is 0, so a failed lookup needs -1 to be told from an item that was enabled
    // before.
    EXPECT_EQ(EnableMenuItem(menu, 110, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, 110, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, 103, MF_BYCOMMAND | MF_GRAYED), -1);
}

TEST_F(MenuTest, GetMenuStringCutsToTheBufferAndCountsWithoutTheZero) {
    // Room for three characters and the terminating zero. The ampersand takes one of the three.
    char buffer[4];
    EXPECT_EQ(GetMenuString(menu, 110, buffer, sizeof buffer, MF_BYCOMMAND), 3);
    EXPECT_STREQ(buffer, "&Cu");
    EXPECT_EQ(GetMenuString(menu, 103, buffer, sizeof buffer, MF_BYCOMMAND), 0);
}

TEST_F(WindowTest, ATopLevelWindowTakesItsClassMenuAndDestroysItWithItself) {
    WNDCLASS wc{};
    // Starts from the probe class, so the new class keeps its window procedure and differs only in
    // name and menu.
    GetClassInfo(HINSTANCE(), "PROBE", &wc); // class names in any case
    ASSERT_TRUE(wc.lpfnWndProc != nullptr);
    wc.lpszClassName = "with menu";
    wc.lpszMenuName = "MU_ZANDORIX";
    ASSERT_TRUE(RegisterClass(&wc));
    HWND top = CreateWindow("With Menu", "", WS_OVERLAPPED, 0, 0, 300, 200, HWND(), HMENU(),
                            HINSTANCE(), nullptr);
    HWND child =
        CreateWindow("with menu", "", WS_CHILD, 0, 0, 10, 10, top, HMENU(5), HINSTANCE(), nullptr);
    // The window was created with a null menu, so this handle comes from the class. It is kept to
    // ask about the menu once the window is gone.
    HMENU menu = GetMenu(top);
    EXPECT_TRUE(IsMenu(menu));
    EXPECT_EQ(GetMenuState(menu, 106, MF_BYCOMMAND), UINT(MF_CHECKED));
    EXPECT_FALSE(GetMenu(child)) << "a child's menu argument is its id";
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 5);
    DestroyWindow(top);
    EXPECT_FALSE(IsMenu(menu));
}

class ChooseTest : public WindowTest {
  protected:
    HWND top;
    HMENU bar, popup, nested;

    // Builds bar, Game popup and nested Tiles popup, so command 119 lies two popups deep and 101
    // one. The queue is run and the log emptied last, which keeps the messages of creating and
    // showing out of the traces.
    void SetUp() override {
        bar = CreateMenu();
        popup = CreatePopupMenu();
        nested = CreatePopupMenu();
        AppendMenu(popup, MF_STRING, 101, "&New");
        AppendMenu(nested, MF_STRING, 119, "&Shapes");
        // With MF_POPUP the id argument carries the handle of the submenu.
        AppendMenu(popup, MF_POPUP, nested.value, "&Tiles");
        AppendMenu(bar, MF_POPUP, popup.value, "&Game");
        top = CreateWindow("probe", "", WS_OVERLAPPED | WS_CAPTION, 0, 0, 300, 200, HWND(), bar,
                           HINSTANCE(), nullptr);
        name(top, "top");
        ShowWindow(top, SW_SHOWNORMAL);
        run();
        forget();
    }

    // Folds both outcomes into one string, so a failed check prints the reason for the refusal.
    std::string refusal(UINT id) {
        std::string why;
        return user::choose_menu_command(top, id, why) ? "chosen" : why;
    }
};

TEST_F(ChooseTest, TheMenuIsInitialisedThenTheCommandIsPosted) {
    EXPECT_EQ(refusal(119), "chosen");
    // WM_COMMAND is in the filter so that its absence proves something: it may appear only after
    // run(). The two WM_INITMENUPOPUP are for Game and then Tiles, outermost first.
    EXPECT_EQ(trace({WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND}),
              (std::vector<std::string>{"top:WM_INITMENU", "top:WM_INITMENUPOPUP",
                                        "top:WM_INITMENUPOPUP"}))
        << "the command is not sent at once";
    run();
    std::vector<Seen> commands = seen({WM_COMMAND});
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, 119u);
    EXPECT_EQ(commands[0].lParam, 0);
    EXPECT_EQ(seen({WM_INITMENUPOPUP})[1].wParam, nested.value);
}

TEST_F(ChooseTest, RefusedWhereAUserCouldNotChooseIt) {
    EXPECT_NE(refusal(999), "chosen");
    EnableMenuItem(bar, 119, MF_GRAYED);
    EXPECT_NE(refusal(119), "chosen");
    EnableMenuItem(bar, 119, MF_ENABLED);
    // Command 119 is enabled again here, so only the grayed entry that leads to it can cause the
    // refusal.
    EnableMenuItem(popup, 1, MF_BYPOSITION | MF_GRAYED); // the popup on the way
    EXPECT_NE(refusal(119), "chosen");
    EnableMenuItem(popup, 1, MF_BYPOSITION | MF_ENABLED);
    EnableWindow(top, FALSE);
    EXPECT_NE(refusal(101), "chosen");
    EnableWindow(top, TRUE);
    ShowWindow(top, SW_MINIMIZE);
    EXPECT_NE(refusal(101), "chosen");
    ShowWindow(top, SW_HIDE);
    EXPECT_NE(refusal(101), "chosen");
    ShowWindow(top, SW_SHOWNORMAL);
    // Shown and enabled again, the window accepts the command, so the refusals above came from its
    // state and not from the menu.
    EXPECT_EQ(refusal(101), "chosen");
}

// The item is still enabled when the choice begins and is grayed by the WM_INITMENU handler, so
// its state has to be read after that message is handled. Running the queue then shows that no
// command was posted.
TEST_F(ChooseTest, AnItemGrayedWhileTheMenuOpensIsRefused) {
    handler() = [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_INITMENU) EnableMenuItem(bar, 101, MF_GRAYED);
        return std::nullopt;
    };
    EXPECT_NE(refusal(101), "chosen");
    run();
    EXPECT_TRUE(seen({WM_COMMAND}).empty());
}

} // namespace
} // namespace user_test

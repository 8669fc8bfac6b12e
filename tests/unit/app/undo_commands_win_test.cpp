// The Edit menu's Undo and Redo items: named after what they would take
// back or do again, "Typing" while typing is not saved, grayed when there
// is nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/commands.h"
#include "app/undo_commands.h"
#include "model/account_builder.h"
#include "storage/save_account.h"

namespace {

// Reads an item's label by command id from the whole bar, since MF_BYCOMMAND also searches the
// Edit popup; a label longer than 127 characters would come back cut.
std::string ItemText(HMENU menu, int id) {
    char text[128] = {};
    GetMenuStringA(menu, id, text, sizeof text, MF_BYCOMMAND);
    return text;
}

bool Grayed(HMENU menu, int id) { return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

// Passes the stored date through unchanged, as the formatter Saved takes, so the test does not
// depend on how dates are shown.
std::string ShownDate(const char* stored) { return stored; }

class UndoMenuTest : public testing::Test {
protected:
    // Mirrors the Edit menu, then resets the history on an open, saved account of two
    // transactions, so at first there is nothing to undo or redo.
    void SetUp() override {
        bar_ = CreateMenu();
        HMENU edit = CreatePopupMenu();
        AppendMenuA(edit, MF_STRING, IDM_UNDO, "&Undo\tCtrl+Z");
        AppendMenuA(edit, MF_STRING, IDM_REDO, "&Redo\tCtrl+Y");
        AppendMenuA(bar_, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), "&Edit");
        model_test::Build(g_Account, {{.desc = "a", .date = "20260301"}, {.desc = "b", .date = "20260302"}});
        g_Account.isOpen = true;
        g_Account.needsSaving = false;
        g_AccountHistory.Reset(g_Account);
    }
    // The account and its history are globals shared by every test, so they are cleared and closed
    // again here.
    void TearDown() override {
        DestroyMenu(bar_);
        g_Account.ClearAccount();
        g_Account.isOpen = false;
        g_Account.needsSaving = false;
        g_AccountHistory.Reset(g_Account);
    }
    HMENU bar_ = nullptr;
};

TEST_F(UndoMenuTest, ItemsNameWhatTheyWouldDo) {
    UpdateUndoMenuItems(bar_);
    EXPECT_EQ(ItemText(bar_, IDM_UNDO), "&Undo\tCtrl+Z");
    EXPECT_TRUE(Grayed(bar_, IDM_UNDO));
    EXPECT_TRUE(Grayed(bar_, IDM_REDO));

    // The name is set before the change, and Saved records the step, which makes "Delete
    // Transaction" the Undo label.
    g_AccountHistory.NameNextChange("Delete Transaction");
    g_Account.Unlink(g_Account.Head());
    g_AccountHistory.Saved(g_Account, ShownDate);
    UpdateUndoMenuItems(bar_);
    EXPECT_EQ(ItemText(bar_, IDM_UNDO), "&Undo Delete Transaction\tCtrl+Z");
    EXPECT_FALSE(Grayed(bar_, IDM_UNDO));
    EXPECT_TRUE(Grayed(bar_, IDM_REDO));

    // Asserted because every later label depends on this step having moved to the redo side.
    ASSERT_TRUE(g_AccountHistory.Undo(g_Account));
    UpdateUndoMenuItems(bar_);
    EXPECT_EQ(ItemText(bar_, IDM_REDO), "&Redo Delete Transaction\tCtrl+Y");
    EXPECT_FALSE(Grayed(bar_, IDM_REDO));
    EXPECT_TRUE(Grayed(bar_, IDM_UNDO));

    // Typing not saved comes first, and nothing is redone over it.
    g_Account.needsSaving = true;
    UpdateUndoMenuItems(bar_);
    EXPECT_EQ(ItemText(bar_, IDM_UNDO), "&Undo Typing\tCtrl+Z");
    EXPECT_FALSE(Grayed(bar_, IDM_UNDO));
    EXPECT_TRUE(Grayed(bar_, IDM_REDO));

    // With the account closed, both items are grayed whatever the history holds.
    g_Account.isOpen = false;
    UpdateUndoMenuItems(bar_);
    EXPECT_TRUE(Grayed(bar_, IDM_UNDO));
    EXPECT_TRUE(Grayed(bar_, IDM_REDO));
}

}  // namespace

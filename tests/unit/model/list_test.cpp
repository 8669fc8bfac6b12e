// The record list: appending, inserting a blank record above the focused
// row, deleting the focused record, clearing, and the save's walk.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account_builder.h"
#include "model/account.h"

namespace {

using namespace model_test;

// Builds four records, A to D, in list order.
void BuildABCD(Account& account) { Build(account, {{.desc = "A"}, {.desc = "B"}, {.desc = "C"}, {.desc = "D"}}); }

TEST(AppendRecord, FirstNodeIsHeadAndTail) {
    Account account;
    RecordNode* first = account.AppendRecord();
    EXPECT_EQ(account.Head(), first);
    EXPECT_EQ(account.Tail(), first);

    RecordNode* second = account.AppendRecord();
    EXPECT_EQ(account.Head(), first);
    EXPECT_EQ(account.Tail(), second);
    EXPECT_EQ(first->next, second);
    EXPECT_EQ(second->prev, first);
    EXPECT_EQ(second->next, nullptr);
    ExpectWellLinked(account);
}

// The new record takes the given node's place, with that node just after it: inserting at the head
// changes the head, but inserting before the tail leaves D as the tail. The "_" is written
// afterwards so that Order can show where the blank went.
TEST(InsertBefore, BlankRecordGoesAboveTheNode) {
    struct Case {
        const char* name;
        int at;  // node the blank goes before
        const char* order;
        const char* head;
        const char* tail;
    };
    const Case cases[] = {
        {"at the head", 0, "_ A B C D", "_", "D"},
        {"in the middle", 2, "A B _ C D", "A", "D"},
        {"at the tail", 3, "A B C _ D", "A", "D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Account account;
        BuildABCD(account);
        const std::vector<RecordNode*> nodes = Nodes(account);

        RecordNode* added = account.InsertBefore(nodes[c.at]);
        CopyFixedText(added->record->description, "_");

        EXPECT_EQ(Order(account), c.order);
        EXPECT_EQ(DescOf(account.Head()), c.head);
        EXPECT_EQ(DescOf(account.Tail()), c.tail);
        ExpectWellLinked(account);
    }
}

// The new record must match a value-initialised AcctRecord byte for byte.
TEST(InsertBefore, NewRecordIsZeroFilled) {
    Account account;
    BuildABCD(account);
    const AcctRecord& rec = *account.InsertBefore(account.Tail())->record;
    const AcctRecord zero{};
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&rec), sizeof rec),
              std::string(reinterpret_cast<const char*>(&zero), sizeof zero));
}

// Unlink hands back the node it took out, with both links cleared, and the list's head and tail
// move past it.
TEST(Unlink, RemovesTheNode) {
    struct Case {
        const char* name;
        int removed;
        const char* order;
        const char* head;
        const char* tail;
    };
    const Case cases[] = {
        {"head", 0, "B C D", "B", "D"},
        {"middle", 1, "A C D", "A", "D"},
        {"tail", 3, "A B C", "A", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Account account;
        BuildABCD(account);
        const std::vector<RecordNode*> nodes = Nodes(account);

        UnlinkedNode removed = account.Unlink(nodes[c.removed]);

        ASSERT_EQ(removed.get(), nodes[c.removed]);
        EXPECT_EQ(removed->next, nullptr);
        EXPECT_EQ(removed->prev, nullptr);
        EXPECT_EQ(Order(account), c.order);
        EXPECT_EQ(DescOf(account.Head()), c.head);
        EXPECT_EQ(DescOf(account.Tail()), c.tail);
        ExpectWellLinked(account);
    }
}

// Either record can go, and afterwards the one left is both head and tail.
TEST(Unlink, TwoRecordsDownToOne) {
    for (int removed : {0, 1}) {
        Account account;
        Build(account, {{.desc = "A"}, {.desc = "B"}});
        account.Unlink(Nodes(account)[removed]);
        const char* left = removed == 0 ? "B" : "A";
        EXPECT_EQ(Order(account), left);
        EXPECT_EQ(account.Head(), account.Tail());
        ExpectWellLinked(account);
    }
}

// Unlink refuses the only record: it returns null and the list stays as it was.
TEST(Unlink, LastRemainingRecordIsKept) {
    Account account;
    Add(account, {.desc = "A"});
    EXPECT_EQ(account.Unlink(account.Head()), nullptr);
    EXPECT_EQ(Order(account), "A");
    ExpectWellLinked(account);
}

// A node already taken out, or null, gives null and leaves the list unchanged; the first node
// removed is still held by its UnlinkedNode.
TEST(Unlink, NodeAlreadyTakenOutIsRefused) {
    Account account;
    BuildABCD(account);
    UnlinkedNode removed = account.Unlink(Nodes(account)[1]);
    EXPECT_EQ(account.Unlink(removed.get()), nullptr);
    EXPECT_EQ(account.Unlink(nullptr), nullptr);
    EXPECT_EQ(Order(account), "A C D");
    ExpectWellLinked(account);
}

// Two advances leave the cursor on B; after B is unlinked, the next advance must still give C.
TEST(Unlink, WriteCursorStaysOnTheWalk) {
    Account account;
    BuildABCD(account);
    account.AdvanceWriteCursor();
    account.AdvanceWriteCursor();  // on B
    account.Unlink(Nodes(account)[1]);
    EXPECT_EQ(DescOf(account.AdvanceWriteCursor()), "C");
}

// Clearing resets the head, tail and write cursor, so a record added next starts a fresh list.
TEST(ClearAccount, FreesEverythingAndAllowsANewList) {
    Account account;
    BuildABCD(account);
    account.AdvanceWriteCursor();
    account.ClearAccount();
    EXPECT_EQ(account.Head(), nullptr);
    EXPECT_EQ(account.Tail(), nullptr);
    EXPECT_EQ(account.writeCursor, nullptr);
    EXPECT_EQ(account.RecordCount(), 0u);

    Add(account, {.desc = "Z"});
    EXPECT_EQ(Order(account), "Z");
}

// The write cursor visits every record, reconciled ones included, even in the current view; after
// it runs past the tail it is null, and the next advance starts again at the head.
TEST(WriteCursor, WalksEveryRecordWhateverTheView) {
    Account account;
    Build(account, {Cleared({.desc = "A"}), {.desc = "B"}, Cleared({.desc = "C"})});
    account.view = ViewCurrent;
    std::string walked;
    for (RecordNode* n = account.AdvanceWriteCursor(); n != nullptr; n = account.AdvanceWriteCursor())
        walked += DescOf(n);
    EXPECT_EQ(walked, "ABC");
    EXPECT_EQ(account.writeCursor, nullptr);
    EXPECT_EQ(DescOf(account.AdvanceWriteCursor()), "A");  // a new walk starts at the head
}

}  // namespace

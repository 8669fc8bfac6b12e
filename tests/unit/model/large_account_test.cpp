// An account of 100,000 records goes through the same operations as a
// small one: balances of both views, positioning at the last row, and a
// record sorted across the whole list in each direction.
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "account_builder.h"
#include "model/account.h"

namespace {

using namespace model_test;

// Each day gets 50 records, so the last record falls on day 1999.
constexpr int kRecords = 100000;

// The day-th day from 1 Jan 2000, counting 365-day years, as YYYYMMDD.
void DateText(int day, char* out) {
    // February always has 28 days; for example, day 59 leaves 28 after January and 0 after
    // February, which gives "20000301".
    static const int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 0;
    int rest = day % 365;
    while (rest >= kMonthDays[month]) rest -= kMonthDays[month++];
    // Years are counted in 365 days, so day 1999 falls in 2005.
    std::snprintf(out, kDateTextSize, "%04d%02d%02d", 2000 + day / 365, month + 1, rest + 1);
}

class LargeAccount : public ::testing::Test {
protected:
    // Expected totals are kept in integer cents. Every step is +1.25 or -0.75, so each balance is
    // a multiple of 0.25 and exact as a double, which lets the tests compare with plain equality.
    // For example, the first two records give 1.25 and then 0.50.
    void SetUp() override {
        long long allCents = 0;
        long long clearedCents = 0;
        for (int i = 0; i < kRecords; ++i) {
            // 50 records a day from 1 Jan 2000, amounts exact in binary.
            const int day = i / 50;
            char date[kDateTextSize];
            DateText(day, date);
            // The first ten records of each day get check numbers 100 to 109, and the rest get
            // none.
            Tx tx{.desc = "x", .date = date, .check = i % 50 < 10 ? 100 + i % 50 : 0};
            const bool deposit = i % 2 == 0;
            (deposit ? tx.deposit : tx.payment) = deposit ? 1.25 : 0.75;
            // Every third record, starting with the first, is cleared; the others count toward
            // openCount.
            tx.cleared = i % 3 == 0;
            Add(account, tx);

            allCents += deposit ? 125 : -75;
            allBalances.push_back(allCents / 100.0);
            if (tx.cleared) clearedCents += deposit ? 125 : -75;
            else ++openCount;
        }
        expectedReconciled = clearedCents / 100.0;
        expectedEnding = allCents / 100.0;
    }

    Account account;
    std::vector<double> allBalances;
    double expectedReconciled = 0;
    double expectedEnding = 0;
    unsigned openCount = 0;
};

// In the all view every record is visible and each node's balance equals the running total at its
// place in the list. In the current view only open records count as visible, but the ending
// balance is unchanged.
TEST_F(LargeAccount, BalancesOfBothViews) {
    account.view = ViewAll;
    ASSERT_EQ(account.ComputeBalances(), BalanceResult::Ok);
    EXPECT_EQ(account.visibleCount, static_cast<unsigned>(kRecords));
    EXPECT_EQ(account.reconciledBalance, expectedReconciled);
    EXPECT_EQ(account.endingBalance, expectedEnding);
    int i = 0;
    for (RecordNode* n = account.Head(); n != nullptr; n = n->next, ++i)
        ASSERT_EQ(n->balance, allBalances[i]) << "record " << i;

    account.view = ViewCurrent;
    ASSERT_EQ(account.ComputeBalances(), BalanceResult::Ok);
    EXPECT_EQ(account.visibleCount, openCount);
    EXPECT_EQ(account.endingBalance, expectedEnding);  // the cleared total plus every open record
}

// Record 99999 is divisible by 3 and so cleared, which means the last open record is the one
// before the tail, found here by walking back.
TEST_F(LargeAccount, PositionsAtTheLastVisibleRecord) {
    account.view = ViewCurrent;
    account.ComputeBalances();
    RecordNode* lastOpen = account.Tail();
    while (IsReconciled(*lastOpen->record)) lastOpen = lastOpen->prev;
    EXPECT_EQ(account.NodeAtViewIndex(static_cast<int>(account.visibleCount) - 1), lastOpen);

    account.view = ViewAll;
    account.ComputeBalances();
    EXPECT_EQ(account.NodeAtViewIndex(static_cast<int>(account.visibleCount) - 1), account.Tail());
}

// The tail is given a date before every other record, and the head one after; each time both moves
// are called, and the record must end up at the far end, crossing all the other records. The
// closing walk checks that no record sorts before the one ahead of it.
TEST_F(LargeAccount, RecordsSortAcrossTheWholeList) {
    RecordNode* tail = account.Tail();
    Fill(*tail->record, {.desc = "earliest", .date = "19991231"});
    account.MoveRecordBack(tail);
    account.MoveRecordForward(tail);
    EXPECT_EQ(DescOf(account.Head()), "earliest");

    RecordNode* head = account.Head();
    Fill(*head->record, {.desc = "latest", .date = "20991231"});
    account.MoveRecordBack(head);
    account.MoveRecordForward(head);
    EXPECT_EQ(DescOf(account.Tail()), "latest");

    EXPECT_EQ(account.RecordCount(), static_cast<std::size_t>(kRecords));
    for (RecordNode* n = account.Head(); n->next != nullptr; n = n->next)
        ASSERT_FALSE(SortsBefore(*n->next->record, *n->record)) << n->next->record->date;
}

}  // namespace

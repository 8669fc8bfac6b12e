// The two views: running balances, positioning of the first register row,
// and the date range offered to print and export.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "account_builder.h"
#include "model/account.h"
#include "values/date.h"

namespace {

using namespace model_test;

// One table row for CheckBalances. It gives the expected node balances of the records the view
// shows, in list order, plus the cleared total, the ending balance and the visible count. The
// result defaults to Ok, so only out-of-range rows name it.
struct BalanceCase {
    const char* name;
    int view;
    std::vector<Tx> txs;
    std::vector<double> balances;  // node balances of the view's records, list order
    double reconciled;
    double ending;
    unsigned visible;
    BalanceResult result = BalanceResult::Ok;
};

// Builds a fresh account for the case. It then plants 12345 in the three outputs, so each
// expectation proves ComputeBalances overwrites these fields instead of keeping or adding to them.
void CheckBalances(const BalanceCase& c) {
    SCOPED_TRACE(c.name);
    Account account;
    Build(account, c.txs);
    account.view = c.view;
    account.visibleCount = 12345;
    account.endingBalance = 12345;  // stale values from an earlier account
    account.reconciledBalance = 12345;

    EXPECT_EQ(account.ComputeBalances(), c.result);
    std::vector<double> balances;
    // Collects balances only from the rows the view would show: every record in ViewAll, only
    // unreconciled ones otherwise. The balances left on cleared nodes in the Current view are
    // therefore not checked.
    for (RecordNode* n = account.Head(); n != nullptr; n = n->next)
        if (c.view == ViewAll || !IsReconciled(*n->record)) balances.push_back(n->balance);
    EXPECT_EQ(balances, c.balances);
    EXPECT_EQ(account.reconciledBalance, c.reconciled);
    EXPECT_EQ(account.endingBalance, c.ending);
    EXPECT_EQ(account.visibleCount, c.visible);
}

TEST(ComputeBalances, RunningBalancesOfBothViews) {
    // Cleared records are open (+500) and fee (-20), so the cleared total is 480 in both views.
    // ViewAll runs 500, 200, 180, 1180, 1099.5 from zero. ViewCurrent starts from 480 and shows
    // only rent, pay and food: 480-300=180, +1000=1180, -80.5=1099.5.
    const std::vector<Tx> mixed = {
        Cleared({.desc = "open", .date = "20240101", .deposit = 500}),
        {.desc = "rent", .date = "20240102", .payment = 300},
        Cleared({.desc = "fee", .date = "20240103", .payment = 20}),
        {.desc = "pay", .date = "20240104", .deposit = 1000},
        {.desc = "food", .date = "20240105", .payment = 80.5},
    };
    // The blank-record case shows a record without an amount still counts toward visibleCount and
    // repeats the balance before it (10, 10). With every record cleared, the Current view shows
    // nothing but still reports the cleared total 10-4=6 as its ending balance.
    const BalanceCase cases[] = {
        {"all view starts from 0", ViewAll, mixed, {500, 200, 180, 1180, 1099.5}, 480, 1099.5, 5},
        {"current view starts from the cleared total", ViewCurrent, mixed, {180, 1180, 1099.5}, 480, 1099.5, 3},
        {"all view, one record", ViewAll, {{.desc = "a", .payment = 40}}, {-40}, 0, -40, 1},
        {"current view, every record cleared",
         ViewCurrent,
         {Cleared({.desc = "a", .deposit = 10}), Cleared({.desc = "b", .payment = 4})},
         {},
         6,
         6,
         0},
        {"current view, nothing cleared",
         ViewCurrent,
         {{.desc = "a", .deposit = 10}, {.desc = "b", .payment = 4}},
         {10, 6},
         0,
         6,
         2},
        {"blank records count with no effect",
         ViewAll,
         {{.desc = "a", .deposit = 10}, {.desc = ""}},
         {10, 10},
         0,
         10,
         2},
        {"empty account", ViewAll, {}, {}, 0, 0, 0},
    };
    for (const BalanceCase& c : cases) CheckBalances(c);
}

// In binary doubles, 0.10+0.20 lands slightly above 0.30, so these sums leave a tiny residue
// instead of zero. Expecting exact 0.0 shows ComputeBalances snaps such cent-level residues to
// zero.
TEST(ComputeBalances, CentResiduesSnapToExactZero) {
    const std::vector<Tx> open = {
        {.desc = "a", .deposit = 0.10}, {.desc = "b", .deposit = 0.20}, {.desc = "c", .payment = 0.30}};
    // In this order the residue is negative.
    const std::vector<Tx> cleared = {Cleared({.desc = "a", .deposit = 0.30}), Cleared({.desc = "b", .payment = 0.10}),
                                     Cleared({.desc = "c", .payment = 0.20})};
    // The middle expectation is written as the sum 0.10 + 0.20, not 0.3, so it equals the
    // unsnapped double exactly.
    const BalanceCase cases[] = {
        {"all view", ViewAll, open, {0.10, 0.10 + 0.20, 0.0}, 0, 0, 3},
        {"current view", ViewCurrent, open, {0.10, 0.10 + 0.20, 0.0}, 0, 0, 3},
        {"cleared total", ViewCurrent, cleared, {}, 0.0, 0.0, 0},
    };
    for (const BalanceCase& c : cases) CheckBalances(c);

    // Checked separately because EXPECT_EQ treats -0.0 and 0.0 as equal. Only std::signbit shows
    // that the negative residue of the cleared order became a positive zero.
    Account account;
    Build(account, cleared);
    account.ComputeBalances();
    EXPECT_FALSE(std::signbit(account.reconciledBalance)) << "would show as -0.00";
    EXPECT_EQ(account.Tail()->balance, 0.0);
    EXPECT_FALSE(std::signbit(account.Tail()->balance));
}

TEST(ComputeBalances, DisplayLimitsGiveResultCodes) {
    // A NaN deposit stands for a damaged amount. The last case shows it is reported as
    // RunningOutOfRange rather than passing unnoticed.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        int view;
        std::vector<Tx> txs;
        BalanceResult result;
    };
    // The limit is ±9,999,999.99, and one cent beyond either side is out. The result stays set
    // even after the balance returns in range. In ViewCurrent, cleared 10,000,000 then -5,000,000
    // keeps the shown running balance in range and gives ReconciledOutOfRange. Adding +1 instead
    // pushes the running balance out, and RunningOutOfRange takes precedence.
    const Case cases[] = {
        {"largest balance is in range", ViewAll, {{.desc = "a", .deposit = 9999999.99}}, BalanceResult::Ok},
        {"smallest balance is in range", ViewAll, {{.desc = "a", .payment = 9999999.99}}, BalanceResult::Ok},
        {"one cent more is out", ViewAll, {{.desc = "a", .deposit = 10000000.00}}, BalanceResult::RunningOutOfRange},
        {"one cent less is out", ViewAll, {{.desc = "a", .payment = 10000000.00}}, BalanceResult::RunningOutOfRange},
        {"out and back in is still reported",
         ViewAll,
         {{.desc = "a", .deposit = 9999999.99}, {.desc = "b", .deposit = 0.01}, {.desc = "c", .payment = 5}},
         BalanceResult::RunningOutOfRange},
        {"cleared total out of range",
         ViewCurrent,
         {Cleared({.desc = "a", .deposit = 10000000.00}), {.desc = "b", .payment = 5000000}},
         BalanceResult::ReconciledOutOfRange},
        {"cleared total at the limit", ViewCurrent, {Cleared({.desc = "a", .deposit = 9999999.99})}, BalanceResult::Ok},
        {"running wins over cleared",
         ViewCurrent,
         {Cleared({.desc = "a", .deposit = 10000000.00}), {.desc = "b", .deposit = 1}},
         BalanceResult::RunningOutOfRange},
        {"cleared out of range also runs out in the all view",
         ViewAll,
         {Cleared({.desc = "a", .deposit = 10000000.00}), Cleared({.desc = "b", .payment = 5000000})},
         BalanceResult::RunningOutOfRange},
        {"damaged amount", ViewAll, {{.desc = "a", .deposit = nan}}, BalanceResult::RunningOutOfRange},
    };
    for (const Case& c : cases) {
        Account account;
        Build(account, c.txs);
        account.view = c.view;
        EXPECT_EQ(account.ComputeBalances(), c.result) << c.name;
    }
}

// A list checked before it exists is refused exactly when the register
// would refuse it in one of its views, with the side of the limit passed.
TEST(FindBalanceOverflow, AgreesWithComputeBalancesInEitherView) {
    // above tells which side of the limit was passed. It is compared only when the result is not
    // Ok.
    struct Case {
        const char* name;
        std::vector<Tx> txs;
        BalanceResult result;
        bool above;
    };
    // Current view only: the All view runs 500000, -100000, 9800000. The Current view starts from
    // the cleared 9,900,000 and adds 500000 to reach 10,400,000. Cleared-total case:
    // 9,500,000+600,000=10,100,000 is out. The Current view then shows only b:
    // 10,100,000-600,000=9,500,000 is in range, so the result is ReconciledOutOfRange.
    const Case cases[] = {
        {"in range",
         {Cleared({.desc = "a", .deposit = 9999999.99}), {.desc = "b", .payment = 5}},
         BalanceResult::Ok,
         false},
        {"above in both views",
         {{.desc = "a", .deposit = 9999999.99}, {.desc = "b", .deposit = 0.01}},
         BalanceResult::RunningOutOfRange,
         true},
        {"below",
         {{.desc = "a", .payment = 9999999.99}, {.desc = "b", .payment = 0.01}},
         BalanceResult::RunningOutOfRange,
         false},
        {"out and back in",
         {Cleared({.desc = "a", .deposit = 9900000}),
          {.desc = "b", .deposit = 500000},
          {.desc = "c", .payment = 500000}},
         BalanceResult::RunningOutOfRange,
         true},
        {"out only in the current view, which starts from the cleared total",
         {{.desc = "a", .deposit = 500000},
          {.desc = "b", .payment = 600000},
          Cleared({.desc = "c", .deposit = 9900000})},
         BalanceResult::RunningOutOfRange,
         true},
        {"only the cleared total",
         {Cleared({.desc = "a", .deposit = 9500000}),
          {.desc = "b", .payment = 600000},
          Cleared({.desc = "c", .deposit = 600000})},
         BalanceResult::ReconciledOutOfRange,
         true},
        {"blank records count nothing",
         {{.desc = ""}, {.desc = "a", .payment = 9999999.99}, {.desc = ""}},
         BalanceResult::Ok,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Account account;
        Build(account, c.txs);
        std::vector<BalanceEntry> entries;
        // Each entry pairs the net amount (deposit minus payment) with the cleared flag. This is
        // all FindBalanceOverflow receives, with no Account involved.
        for (RecordNode* n = account.Head(); n; n = n->next)
            entries.push_back({n->record->deposit - n->record->payment, IsReconciled(*n->record)});
        const BalanceOverflow found = FindBalanceOverflow(entries);
        EXPECT_EQ(found.result, c.result);
        if (c.result != BalanceResult::Ok) {
            EXPECT_EQ(found.above, c.above);
        }
        // Takes the larger result across both views through std::max on the enum. The agreement
        // check therefore relies on Ok ordering below the out-of-range results.
        BalanceResult worst = BalanceResult::Ok;
        for (int view : {ViewAll, ViewCurrent}) {
            account.view = view;
            worst = std::max(worst, account.ComputeBalances());
        }
        EXPECT_EQ(found.result, worst) << "the register's own verdict";
    }
}

// 9,999,999.99+1.01=10,000,001.00. The ending balance keeps that value rather than being clamped
// to the display limit.
TEST(ComputeBalances, BalancesOutOfRangeAreKeptAsComputed) {
    Account account;
    Build(account, {{.desc = "a", .deposit = 9999999.99}, {.desc = "b", .deposit = 1.01}});
    account.view = ViewAll;
    EXPECT_EQ(account.ComputeBalances(), BalanceResult::RunningOutOfRange);
    EXPECT_DOUBLE_EQ(account.endingBalance, 10000001.00);
}

// A mark that is neither "R" nor empty (a damaged file) is shown as not
// cleared, and counted the same way, so the visible count matches what the
// register can reach.
TEST(ComputeBalances, OddMarkCountsAsNotCleared) {
    Account account;
    Build(account, {Cleared({.desc = "a", .deposit = 5}), {.desc = "b", .deposit = 7}});
    // Overwrites only the first character of b's mark. b then counts as uncleared, so the cleared
    // total is 5, b's balance is 5+7=12, and b is the single visible row.
    account.Head()->next->record->reconcile[0] = 'x';
    account.view = ViewCurrent;
    account.ComputeBalances();
    EXPECT_EQ(account.visibleCount, 1u);
    EXPECT_EQ(account.endingBalance, 12.0);
    EXPECT_EQ(DescOf(account.NodeAtViewIndex(0)), "b");
}

// NodeAtViewIndex clamps its index: 50 gives the last record G and -3 gives the head A. In
// ViewCurrent only B, E and F are uncleared. Index 3 is one past them, so it clamps to the tail G
// even though G is cleared.
TEST(NodeAtViewIndex, FirstRowOfEachView) {
    // Cleared records: A, C, D, G.
    const std::vector<Tx> txs = {
        Cleared({.desc = "A"}), {.desc = "B"}, Cleared({.desc = "C"}), Cleared({.desc = "D"}),
        {.desc = "E"},          {.desc = "F"}, Cleared({.desc = "G"}),
    };
    struct Case {
        int view;
        int index;
        const char* expected;
    };
    const Case cases[] = {
        {ViewAll, 0, "A"},     {ViewAll, 1, "B"},     {ViewAll, 6, "G"},     {ViewAll, 50, "G"},    {ViewAll, -3, "A"},
        {ViewCurrent, 0, "B"}, {ViewCurrent, 1, "E"}, {ViewCurrent, 2, "F"}, {ViewCurrent, 3, "G"},
    };
    Account account;
    Build(account, txs);
    for (const Case& c : cases) {
        account.view = c.view;
        EXPECT_EQ(DescOf(account.NodeAtViewIndex(c.index)), c.expected) << "view " << c.view << " index " << c.index;
    }
}

TEST(NodeAtViewIndex, EveryIndexBelowTheVisibleCountReachesThatRecord) {
    Account account;
    // Forty records. Those whose index is a multiple of 3 or 7 are cleared, which spreads cleared
    // runs of different lengths through the list.
    for (int i = 0; i < 40; ++i) {
        const std::string desc = std::to_string(i);
        Tx tx{.desc = desc.c_str(), .deposit = 1};
        tx.cleared = i % 3 == 0 || i % 7 == 0;
        Add(account, tx);
    }
    for (int view : {ViewAll, ViewCurrent}) {
        account.view = view;
        account.ComputeBalances();
        std::vector<RecordNode*> visible;
        for (RecordNode* n : Nodes(account))
            if (view == ViewAll || !IsReconciled(*n->record)) visible.push_back(n);
        // visibleCount must match the hand-filtered list before every index below it is compared
        // with NodeAtViewIndex.
        ASSERT_EQ(visible.size(), account.visibleCount);
        for (std::size_t i = 0; i < visible.size(); ++i) {
            EXPECT_EQ(account.NodeAtViewIndex(static_cast<int>(i)), visible[i]) << "view " << view << " index " << i;
        }
    }
}

TEST(NodeAtViewIndex, AllClearedGivesTheTail) {
    Account account;
    Build(account, {Cleared({.desc = "A", .deposit = 1}), Cleared({.desc = "B", .deposit = 2})});
    account.view = ViewCurrent;
    EXPECT_EQ(account.ComputeBalances(), BalanceResult::Ok);
    EXPECT_EQ(account.visibleCount, 0u);
    // With nothing visible, index 0 still yields the tail rather than null. Only an account with
    // no records at all gives nullptr.
    EXPECT_EQ(account.NodeAtViewIndex(0), account.Tail());

    Account empty;
    EXPECT_EQ(empty.NodeAtViewIndex(0), nullptr);
}

class DateRange : public ::testing::Test {
protected:
    // Pins today to 2024-07-04, so the "today" fallback in the expectations is fixed. TearDown
    // calls the same setter with zeros after each test.
    void SetUp() override { Date::SetTodayForTesting(2024, 7, 4); }
    void TearDown() override { Date::SetTodayForTesting(0, 0, 0); }
};

TEST_F(DateRange, SpansTheDatedRecordsOfTheView) {
    struct Case {
        const char* name;
        int view;
        std::vector<Tx> txs;
        const char* first;
        const char* last;
    };
    const char* today = "20240704";
    // Current view: the range runs from the first to the last uncleared record, and a blank tail
    // is skipped. If every record is cleared, or the first open record has no date, both ends fall
    // back to today, even when a later record has a date. All view: the range ends before the
    // first blank, so d is never reached.
    const Case cases[] = {
        {"current: first and last not cleared",
         ViewCurrent,
         {Cleared({.desc = "a", .date = "20240101"}),
          {.desc = "b", .date = "20240105"},
          {.desc = "c", .date = "20240110"},
          Cleared({.desc = "d", .date = "20240120"})},
         "20240105",
         "20240110"},
        {"current: blank tail is left out",
         ViewCurrent,
         {Cleared({.desc = "a", .date = "20240101"}), {.desc = "b", .date = "20240105"}, {.desc = ""}},
         "20240105",
         "20240105"},
        {"current: everything cleared",
         ViewCurrent,
         {Cleared({.desc = "a", .date = "20240101"}), Cleared({.desc = "b", .date = "20240102"})},
         today,
         today},
        {"current: first open record not dated",
         ViewCurrent,
         {Cleared({.desc = "a", .date = "20240101"}), {.desc = ""}, {.desc = "c", .date = "20240301"}},
         today,
         today},
        {"all: head to tail",
         ViewAll,
         {{.desc = "a", .date = "20231231"},
          Cleared({.desc = "b", .date = "20240102"}),
          {.desc = "c", .date = "20240103"}},
         "20231231",
         "20240103"},
        {"all: stops before the first blank",
         ViewAll,
         {{.desc = "a", .date = "20240101"},
          {.desc = "b", .date = "20240102"},
          {.desc = ""},
          {.desc = "d", .date = "20240301"}},
         "20240101",
         "20240102"},
        {"all: only a blank record", ViewAll, {{.desc = ""}}, today, today},
    };
    for (const Case& c : cases) {
        Account account;
        Build(account, c.txs);
        account.view = c.view;
        // Prefilled with junk so each case proves GetDateRange writes both buffers, including when
        // it falls back to today.
        char first[kDateTextSize] = "junk";
        char last[kDateTextSize] = "junk";
        account.GetDateRange(first, last);
        EXPECT_STREQ(first, c.first) << c.name;
        EXPECT_STREQ(last, c.last) << c.name;
    }
}

TEST_F(DateRange, UnterminatedDateIsCutToEightCharacters) {
    Account account;
    Add(account, {.desc = "a", .date = "20240101"});
    // Fills the whole stored date with '7', leaving no terminator. The comparisons cover the full
    // buffer, so they check that only eight characters are copied and a NUL follows them.
    std::memset(account.Head()->record->date, '7', kDateTextSize);
    account.view = ViewAll;
    char first[kDateTextSize], last[kDateTextSize];
    account.GetDateRange(first, last);
    EXPECT_EQ(std::string(first, kDateTextSize), std::string("77777777\0", kDateTextSize));
    EXPECT_EQ(std::string(last, kDateTextSize), std::string("77777777\0", kDateTextSize));
}

}  // namespace

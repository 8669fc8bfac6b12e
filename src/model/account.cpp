/*
 * Holds the open account's register as a doubly linked list of RecordNode objects drawn from
 * m_Pool. Each node points to its AcctRecord and caches a balance that ComputeBalances fills. The
 * view field decides which records count: in ViewCurrent, reconciled ones are skipped for view
 * indexes, the running balance and the date range, and the running balance starts from the cleared
 * total. MoveRecordBack and MoveRecordForward keep records ordered by year, day of year and check
 * number by swapping record pointers between nodes that stay in place. Unlink hands out a removed
 * node tied to the pool's generation and moves writeCursor, the position AdvanceWriteCursor walks,
 * off that node.
 */
#include "model/account.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/bounded_text.h"
#include "model/model_texts.h"
#include "values/amount.h"
#include "values/date.h"

Account g_Account;

namespace {

// Sums of cents held as doubles leave residues like 5.5e-17 where the
// true value is 0; those would show as "-0.00".
double Snap(double balance) { return (balance > -0.001 && balance < 0.001) ? 0.0 : balance; }

// NaN (a damaged file) is out of range too.
bool InRange(double balance) { return balance >= kSmallestBalance && balance <= kLargestBalance; }

double Effect(const AcctRecord& r) { return r.deposit - r.payment; }

struct SortKey {
    std::uint32_t year;
    std::uint32_t day;
    std::uint32_t check;
    // The default comparison orders by year, then day, then check.
    auto operator<=>(const SortKey&) const = default;
};

SortKey KeyOf(const AcctRecord& r) {
    // Unnumbered entries follow every numbered check of their day.
    const std::uint32_t check = r.checkNumber == 0 ? 0x10000u : r.checkNumber;
    // An empty date gets year 0 and day 0, so it sorts ahead of every dated record.
    if (HasEmptyDate(r)) return {0, 0, check};
    return {r.year, r.dayOfYear, check};
}

// Copies a fixed field of another record or header, which may lack its NUL.
// The rest of the field is zeroed: the record's bytes go to the file as
// they are.
void CopyField(char* dst, std::size_t dstSize, const char* src, std::size_t srcSize) {
    if (dstSize == 0) return;
    const std::size_t n = CopyBoundedField(dst, dstSize, src, srcSize);
    // Bytes past the count CopyBoundedField returns are zeroed, so no leftover bytes reach the
    // file.
    std::memset(dst + n, 0, dstSize - n);
}

void CopyToday(char* out) {
    char today[kStoredDateSize] = {};
    // Today's date is fetched at stored size, then cut to the kDateTextSize field; out must hold
    // that many bytes.
    g_Date.Today(today, sizeof today);
    CopyField(out, kDateTextSize, today, sizeof today);
}

}  // namespace

void CopyFixedText(char* dst, std::size_t size, const char* src) {
    if (size == 0) return;
    // A null source leaves the field all zeros.
    if (src == nullptr) {
        std::memset(dst, 0, size);
        return;
    }
    CopyField(dst, size, src, size - 1);
}

bool IsBlankRecord(const AcctRecord& record) {
    return !IsReconciled(record) && HasEmptyDate(record) && record.checkText[0] == '\0' &&
           record.description[0] == '\0' && record.payment == 0.0 && record.deposit == 0.0;
}

bool SortsBefore(const AcctRecord& a, const AcctRecord& b) { return KeyOf(a) < KeyOf(b); }

void FillAccountHeader(AccountHeader& header, const char* name, double statementBalance, const char* statementDate,
                       std::uint16_t year, std::uint16_t dayOfYear) {
    // The header is reset first, so fields not set here start from their defaults.
    header = AccountHeader{};
    header.marker = kAccountFileMarker;
    header.flag = 0;
    CopyFixedText(header.name, name);
    header.statementBalance = statementBalance;
    CopyFixedText(header.statementDate, statementDate);
    header.statementYear = year;
    header.statementDay = dayOfYear;
}

void FillOpeningBalanceRecord(AcctRecord& rec, const AccountHeader& header) {
    rec = AcctRecord{};
    CopyFixedText(rec.reconcile, "R");
    CopyField(rec.date, sizeof rec.date, header.statementDate, sizeof header.statementDate);
    rec.year = header.statementYear;
    rec.dayOfYear = header.statementDay;
    CopyFixedText(rec.description, kOpeningBalanceDescription);
    const double balance = header.statementBalance;
    // The sign picks the column so that Effect gives the balance back: -25 becomes a payment of
    // 25, whose effect is -25. A zero balance fills neither column.
    if (balance > 0) rec.deposit = balance;
    else if (balance < 0) rec.payment = -balance;
}

BalanceOverflow FindBalanceOverflow(std::span<const BalanceEntry> entries) {
    BalanceOverflow running;
    BalanceOverflow cleared;
    // Only the first overflow of each kind is kept, along with whether its balance was positive.
    auto note = [](BalanceOverflow& overflow, BalanceResult result, double balance) {
        if (overflow.result != BalanceResult::Ok || InRange(balance)) return;
        overflow = {result, balance > 0.0};
    };
    double all = 0.0;
    double reconciled = 0.0;
    for (const BalanceEntry& entry : entries) {
        // These are the sums ComputeBalances takes, but without a list: first every record from 0,
        // together with the cleared records alone.
        all = Snap(all + entry.effect);
        note(running, BalanceResult::RunningOutOfRange, all);
        if (entry.reconciled) {
            reconciled = Snap(reconciled + entry.effect);
            note(cleared, BalanceResult::ReconciledOutOfRange, reconciled);
        }
    }
    // The Current view runs on from the cleared total.
    double open = reconciled;
    for (const BalanceEntry& entry : entries) {
        if (entry.reconciled) continue;
        open = Snap(open + entry.effect);
        note(running, BalanceResult::RunningOutOfRange, open);
    }
    // A running overflow from either view outranks a cleared one. The result is Ok when neither
    // occurred.
    return running.result != BalanceResult::Ok ? running : cleared;
}

// ---------------------------------------------------------------------------

Account::~Account() { ClearAccount(); }

RecordNode* Account::AppendRecord() {
    RecordNode* node = m_Pool.NewNode();
    // An empty list has no tail, so the new node becomes both ends.
    if (m_Tail == nullptr) {
        m_Head = m_Tail = node;
        m_RecordCount = 1;
        return node;
    }
    node->prev = m_Tail;
    m_Tail->next = node;
    m_Tail = node;
    ++m_RecordCount;
    return node;
}

int Account::ViewIndexOf(const RecordNode* node) const {
    int index = 0;
    // Counts the visible nodes ahead of node. A node not in the list gives the count of all
    // visible nodes.
    for (const RecordNode* n = m_Head; n && n != node; n = n->next)
        if (!(view == ViewCurrent && IsReconciled(*n->record))) ++index;
    return index;
}

void Account::ClearAccount() {
    // Every node goes back to the pool, so any RecordNode pointers held from before must not be
    // used.
    m_Pool.Release();
    m_Head = m_Tail = writeCursor = nullptr;
    m_RecordCount = 0;
}

void Account::TakeRecords(std::unique_ptr<unsigned char[]> block, unsigned char* first, std::size_t count) {
    ClearAccount();
    if (count == 0) return;
    // AdoptRecords gives count nodes in one array, which are linked here in array order.
    RecordNode* nodes = m_Pool.AdoptRecords(std::move(block), first, count);
    for (std::size_t i = 0; i + 1 < count; ++i) {
        nodes[i].next = &nodes[i + 1];
        nodes[i + 1].prev = &nodes[i];
    }
    m_Head = nodes;
    m_Tail = nodes + (count - 1);
    m_RecordCount = count;
}

void Account::CreateInMemory(const char* name, double statementBalance, const char* statementDate, std::uint16_t year,
                             std::uint16_t dayOfYear) {
    ClearAccount();
    FillAccountHeader(header, name, statementBalance, statementDate, year, dayOfYear);
    // The new account holds only its opening-balance record.
    FillOpeningBalanceRecord(*AppendRecord()->record, header);
    isOpen = true;
}

RecordNode* Account::NodeAtViewIndex(int index) const {
    RecordNode* node = m_Head;
    if (node == nullptr) return nullptr;
    const bool skipCleared = view == ViewCurrent;
    // In the Current view this skips cleared records, but never past the last node.
    auto skip = [&] {
        while (skipCleared && IsReconciled(*node->record) && node->next != nullptr) node = node->next;
    };
    skip();
    // An index past the end stops at the last node, so the result is non-null whenever the list is
    // not empty. A negative index gives the first visible node.
    for (int i = 0; i < index && node->next != nullptr; ++i) {
        node = node->next;
        skip();
    }
    return node;
}

BalanceResult Account::ComputeBalances() {
    bool reconciledOut = false;
    bool runningOut = false;
    visibleCount = 0;
    reconciledBalance = 0.0;
    endingBalance = 0.0;

    // The view's running balance starts from 0 (all records) or from the
    // cleared total (records still to clear). The All view therefore takes
    // both sums in one walk; the Current view needs the cleared total first.
    const bool all = view == ViewAll;
    auto addToRunning = [&](RecordNode* n, double effect) {
        n->balance = Snap(endingBalance + effect);
        endingBalance = n->balance;
        ++visibleCount;
        runningOut = runningOut || !InRange(n->balance);
    };
    for (RecordNode* n = m_Head; n != nullptr; n = n->next) {
        const double effect = Effect(*n->record);
        if (IsReconciled(*n->record)) {
            reconciledBalance = Snap(reconciledBalance + effect);
            // A cleared record's cached balance is the cleared total up to that record; in the All
            // view, addToRunning overwrites it.
            n->balance = reconciledBalance;
            reconciledOut = reconciledOut || !InRange(reconciledBalance);
        }
        // In the All view, records of +100 cleared, -30 and +50 cleared get balances of 100, 70
        // and 120, and reconciledBalance reaches 150.
        if (all) addToRunning(n, effect);
    }
    if (!all) {
        // In the Current view, the second walk runs on from the cleared total. The same records
        // give the -30 record a balance of 120 and endingBalance 120, while the cleared records
        // keep 100 and 150.
        endingBalance = reconciledBalance;
        for (RecordNode* n = m_Head; n != nullptr; n = n->next) {
            if (!IsReconciled(*n->record)) addToRunning(n, Effect(*n->record));
        }
    }
    // A running overflow is reported ahead of a cleared one.
    if (runningOut) return BalanceResult::RunningOutOfRange;
    return reconciledOut ? BalanceResult::ReconciledOutOfRange : BalanceResult::Ok;
}

bool Account::MoveRecordBack(RecordNode* node) {
    // Records with an empty date are never moved.
    if (node == nullptr || HasEmptyDate(*node->record)) return false;
    bool moved = false;
    while (node->prev != nullptr && SortsBefore(*node->record, *node->prev->record)) {
        // Records change places while the nodes stay linked as they are, so the caller's node ends
        // up holding the record that was before it.
        std::swap(node->record, node->prev->record);
        node = node->prev;
        moved = true;
    }
    return moved;
}

bool Account::MoveRecordForward(RecordNode* node) {
    if (node == nullptr || HasEmptyDate(*node->record)) return false;
    bool moved = false;
    while (node->next != nullptr && SortsBefore(*node->next->record, *node->record)) {
        std::swap(node->record, node->next->record);
        node = node->next;
        moved = true;
    }
    return moved;
}

void Account::GetDateRange(char* first, char* last) const {
    const RecordNode* from = nullptr;
    const RecordNode* to = nullptr;
    if (view == ViewCurrent) {
        // Skips cleared records at the head, stopping at the last node.
        const RecordNode* n = m_Head;
        while (n != nullptr && IsReconciled(*n->record) && n->next != nullptr) n = n->next;
        // If the first open record has an empty date, there is no range and both dates fall back
        // to today.
        if (n != nullptr && !IsReconciled(*n->record) && !HasEmptyDate(*n->record)) {
            from = n;
            // This walk cannot go past from, which is open and dated, so it stops at the last
            // open, dated record.
            for (to = m_Tail; IsReconciled(*to->record) || HasEmptyDate(*to->record); to = to->prev) {
            }
        }
    } else if (m_Head != nullptr && !HasEmptyDate(*m_Head->record)) {
        // In the All view, the range ends before the first record with an empty date.
        from = to = m_Head;
        while (to->next != nullptr && !HasEmptyDate(*to->next->record)) to = to->next;
    }
    if (from == nullptr) {
        // With no dated record in view, both ends of the range are today.
        CopyToday(first);
        CopyToday(last);
        return;
    }
    CopyField(first, kDateTextSize, from->record->date, sizeof from->record->date);
    CopyField(last, kDateTextSize, to->record->date, sizeof to->record->date);
}

void Account::Link(RecordNode* node, RecordNode* before) {
    // before must be in the list; node takes its place, and before follows it.
    node->next = before;
    node->prev = before->prev;
    if (before->prev != nullptr) before->prev->next = node;
    else m_Head = node;
    before->prev = node;
    ++m_RecordCount;
}

RecordNode* Account::InsertBefore(RecordNode* node) {
    // A null position appends the new node at the end.
    if (node == nullptr) return AppendRecord();
    RecordNode* added = m_Pool.NewNode();
    Link(added, node);
    return added;
}

UnlinkedNode Account::Unlink(RecordNode* node) {
    // A node that is not in the list (already unlinked) is left alone.
    if (m_RecordCount <= 1 || !Contains(node)) return nullptr;

    // The last remaining record is never unlinked. Moving the cursor back makes the next
    // AdvanceWriteCursor return the record after the removed one; for the head, the cursor becomes
    // null and restarts at the new head.
    if (writeCursor == node) writeCursor = node->prev;

    if (node->prev != nullptr) node->prev->next = node->next;
    else m_Head = node->next;
    if (node->next != nullptr) node->next->prev = node->prev;
    else m_Tail = node->prev;
    // Contains reads these null links, so a second Unlink of the same node is ignored.
    node->next = node->prev = nullptr;
    --m_RecordCount;
    // The returned handle carries the pool and its current generation.
    return UnlinkedNode(node, ReturnToPool{&m_Pool, m_Pool.Generation()});
}

bool Account::Contains(const RecordNode* node) const {
    // Relies on unlinked nodes having a null prev and not being the head.
    return node != nullptr && m_Pool.Holds(node) && (node == m_Head || node->prev != nullptr);
}

RecordNode* Account::AdvanceWriteCursor() {
    // A null cursor starts at the head, and past the tail the cursor returns null.
    writeCursor = writeCursor != nullptr ? writeCursor->next : m_Head;
    return writeCursor;
}

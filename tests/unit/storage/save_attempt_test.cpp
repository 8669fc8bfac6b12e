/*
 * Tests SaveAttempt, whose state is static and shared: MayTry says whether a save may be tried,
 * and Record stores a failure and returns whether to tell the user. Outside any scope every
 * failure is told; inside a scope the first failure is kept, blocks later tries and is told only
 * under the default report. A scope opened inside another joins the outer one, and
 * QuitAnywayQuestion builds the message shown before quitting.
 */
#include <gtest/gtest.h>

#include "storage/save_attempt.h"

namespace {

TEST(SaveAttemptTest, OneFailureWithinAnActionStopsLaterSavesAndIsToldOnce) {
    EXPECT_TRUE(SaveAttempt::MayTry());
    EXPECT_TRUE(SaveAttempt::Record("A", 5)) << "outside an action every failure is told";
    EXPECT_TRUE(SaveAttempt::MayTry());
    {
        SaveAttempt action;
        EXPECT_TRUE(SaveAttempt::MayTry());
        EXPECT_TRUE(SaveAttempt::Record("C:\\x\\LEDGR1.LPD", 32));
        // The recorded failure blocks any further try in this action.
        EXPECT_FALSE(SaveAttempt::MayTry());
        EXPECT_FALSE(SaveAttempt::Record("C:\\x\\LEDGR1I.LPD", 5)) << "a second message";
        EXPECT_TRUE(action.Failed());
        EXPECT_EQ(action.Failure().file, "C:\\x\\LEDGR1.LPD");
        EXPECT_EQ(action.Failure().error, 32u);
    }
    // Ending the scope clears the failure.
    EXPECT_TRUE(SaveAttempt::MayTry()) << "the next action tries again";
}

TEST(SaveAttemptTest, AKeepingScopeTellsNothingAndAnInnerActionJoinsIt) {
    SaveAttempt closing(SaveAttempt::Report::Keep);
    {
        SaveAttempt inner;  // a command or key handled while closing
        EXPECT_FALSE(SaveAttempt::Record("C:\\x\\LEDGR1.LPD", 32));
        // The inner scope keeps nothing of its own; the failure goes to the closing scope.
        EXPECT_FALSE(inner.Failed()) << "it joined the action under way";
    }
    EXPECT_TRUE(closing.Failed());
    EXPECT_EQ(closing.Failure().error, 32u);
    // The closing scope still lives, so saves stay blocked.
    EXPECT_FALSE(SaveAttempt::MayTry());
}

TEST(SaveAttemptTest, TheQuestionBeforeQuittingNamesTheFileAndTheReason) {
    const struct {
        const char* reason;
        const char* expected;
    } cases[] = {
        {"Sharing violation.",
         "Ledgerpad could not save your last change to C:\\A\\LEDGR1.LPD: Sharing violation. "
         "Quit anyway and lose it?"},
        {"Access denied",
         "Ledgerpad could not save your last change to C:\\A\\LEDGR1.LPD: Access denied. "
         "Quit anyway and lose it?"},
    };
    // A reason ending in a period keeps it, and one without gets one, so the period never doubles.
    for (const auto& c : cases) EXPECT_EQ(QuitAnywayQuestion("C:\\A\\LEDGR1.LPD", c.reason), c.expected) << c.reason;
}

}  // namespace

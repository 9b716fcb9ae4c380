// Trace lines and the traceback, as a program's trace output shows them.
#include <gtest/gtest.h>

#include "tests/rexx/run_rexx.h"

namespace orvane {
namespace {

using testing::run_rexx;

// `traced` is the complete trace output, error messages included, so a missing or extra line fails
// a case as surely as a wrong one. What the program says is not compared.
struct TraceCase {
    const char* name;
    const char* source;
    const char* traced;
};

// A clause line holds the line number in six columns, the marker and the clause, indented one
// column for each level of call or loop. A clause on the same line as the one shown before it
// leaves the number blank. The traceback runs from the failing clause outward and indents by three
// columns a level: say 1/0 by six, call b by three, call a by none.
TEST(Trace, SettingsShowClausesValuesAndTracebacks) {
    // In the intermediates case i is 2 and s.i is 5, so s.i * 2 - -1 shows the derived name S.2,
    // its value 5, the product 10, the prefixed -1 and the result 11. In the UNTIL case the first
    // test, 1 > 1, gives 0, the step makes i 2, and the next test, 2 > 1, gives 1 and ends the
    // loop without another step.
    const TraceCase cases[] = {
        {"results show variables and parsed values",
         "trace r\nx = 1 + 2\nparse value 'a b' with p .\ncall sub x\nexit\nsub: return\n",
         "     2 *-* x = 1 + 2\n"
         "     3 *-* parse value 'a b' with p .\n"
         "       >>>   \"a\"\n"
         "       >.>   \"b\"\n"
         "     4 *-* call sub x\n"
         "       >V>   \"3\"\n"
         "     6 *-*  sub:\n"
         "       *-*  return\n"
         "     5 *-* exit\n"},
        {"intermediates show every step and derived names", "trace i\ni = 2; s.i = 5\nsay s.i * 2 - -1\n",
         "     2 *-* i = 2\n"
         "       >L>   \"2\"\n"
         "       *-* s.i = 5\n"
         "       >L>   \"5\"\n"
         "     3 *-* say s.i * 2 - -1\n"
         "       >V>   \"2\"\n"
         "       >C>   \"S.2\"\n"
         "       >V>   \"5\"\n"
         "       >L>   \"2\"\n"
         "       >O>   \"10\"\n"
         "       >L>   \"1\"\n"
         "       >P>   \"-1\"\n"
         "       >O>   \"11\"\n"},
        {"a tail's symbols show their values or their names, then the name they derive",
         "trace i\nx = 7; say a.x.3 a.y b.",
         "     2 *-* x = 7\n"
         "       >L>   \"7\"\n"
         "       *-* say a.x.3 a.y b.\n"
         "       >V>   \"7\"\n"
         "       >C>   \"A.7.3\"\n"
         "       >L>   \"A.7.3\"\n"
         "       >L>   \"Y\"\n"
         "       >L>   \"A.Y\"\n"
         "       >O>   \"A.7.3 A.Y\"\n"
         "       >L>   \"B.\"\n"
         "       >O>   \"A.7.3 A.Y B.\"\n"},
        {"labels only", "trace l\ncall a\nexit\na: return\n", "     4 *-*  a:\n"},
        {"a failing command shows itself under the normal setting", "'fail'\n'ok'\n",
         "     1 *-* 'fail'\n       +++ RC=1 +++\n"},
        {"off shows nothing", "trace o\n'fail'\n", ""},
        {"an error shows the calls that led to it", "call a\nexit\na: call b\nreturn\nb: say 1/0\n",
         "     5 +++       say 1/0\n"
         "     3 +++    call b\n"
         "     1 +++ call a\n"
         "Error 42 running \"test\", line 5: Arithmetic overflow/underflow\n"
         "Error 42.3: Arithmetic overflow; divisor must not be zero\n"},
        {"interpreted clauses carry the line of the INTERPRET", "trace a\ninterpret 'x = 1; y = 2'\n",
         "     2 *-* interpret 'x = 1; y = 2'\n       *-* x = 1\n       *-* y = 2\n"},
        {"each pass of a loop ends with its END and shows its DO again", "trace a\ndo 2\nnop\nend\n",
         "     2 *-* do 2\n     3 *-*  nop\n     4 *-*  end\n     2 *-* do 2\n     3 *-*  nop\n     4 *-*  end\n"
         "     2 *-* do 2\n"},
        {"a plain group shows no END; THEN and ELSE are no clauses of their own",
         "trace a\ndo\nif 0\nthen nop\nelse\nsay 1\nend\n", "     2 *-* do\n     3 *-* if 0\n     6 *-* say 1\n"},
        {"the UNTIL test follows the END, the step follows it, and intermediates show the new value",
         "trace i\ndo i = 1 to 2 until i > 1\nend i\n",
         "     2 *-* do i = 1 to 2 until i > 1\n"
         "       >L>   \"1\"\n"
         "       >L>   \"2\"\n"
         "     3 *-*  end i\n"
         "     2 *-* do i = 1 to 2 until i > 1\n"
         "       >V>    \"1\"\n"
         "       >L>    \"1\"\n"
         "       >O>    \"0\"\n"
         "       >V>    \"2\"\n"
         "     3 *-*  end i\n"
         "     2 *-* do i = 1 to 2 until i > 1\n"
         "       >V>    \"2\"\n"
         "       >L>    \"1\"\n"
         "       >O>    \"1\"\n"},
        {"an argument of literals and concatenations was computed when the program was parsed",
         "trace i\ncall f 'a' 'b' || 'c', 'x'\nexit\nf: return\n",
         "     2 *-* call f 'a' 'b' || 'c', 'x'\n       >L>   \"x\"\n     4 *-*  f:\n       *-*  return\n"
         "     3 *-* exit\n"},
        {"each WHEN tried shows itself, and so does OTHERWISE",
         "trace a\nselect\nwhen 0 then nop\nwhen 0\nthen nop\notherwise\nsay 1\nend\n",
         "     2 *-* select\n     3 *-* when 0 then nop\n     4 *-* when 0\n     6 *-* otherwise\n"
         "     7 *-* say 1\n"},
        {"continued clauses are joined", "trace a\nsay 1,\n  + 2\n", "     2 *-* say 1 + 2\n"},
    };
    for (const TraceCase& c : cases) {
        auto outcome = run_rexx(c.source);
        EXPECT_EQ(outcome.traced, c.traced) << c.name << "\n" << c.source;
    }
}

// Typed lines are taken one at each prompt; an empty one resumes the program and "=" runs the last
// clause again. So say x prints twice, and its second trace has no line number. The notice comes
// with the first pause only, and the typed SAY leaves no trace line of its own.
TEST(Trace, InteractivePausesRunTypedLines) {
    auto outcome = run_rexx("trace ?r\nx = 1\nsay x\n", {}, testing::Form::text, {"say 'typed' x", "", "=", ""});
    EXPECT_EQ(outcome.said, "typed 1\n1\n1\n");
    EXPECT_EQ(outcome.traced,
              "     2 *-* x = 1\n"
              "       +++ Interactive trace.  \"Trace Off\" to end debug. ENTER to continue.\n"
              "     3 *-* say x\n"
              "       >V>   \"1\"\n"
              "       *-* say x\n"
              "       >V>   \"1\"\n");
    // A skip count lets clauses pass; TRACE OFF typed at a pause ends it.
    auto skipped =
        run_rexx("trace ?a\nsay 1\nsay 2\nsay 3\nsay 4\n", {}, testing::Form::text, {"trace 1", "trace off"});
    // After say 1 the count of 1 passes over say 2; the pause after say 3 reads trace off, so say
    // 4 runs through.
    EXPECT_EQ(skipped.said, "1\n2\n3\n4\n");
}

// Where a pause comes: TRACE n lets n clauses pass, a call of an internal routine pauses only
// inside it, and an error in a typed line is reported with its number.
TEST(Trace, PausesComeWhereTheyShould) {
    // The count of 2, typed after say 1, passes over say 2 and say 3, which puts p after 4. The ?o
    // in front shows that a second ? still turns pauses on rather than flipping them off.
    auto counted = run_rexx("trace ?o\ntrace ?a\nsay 1\nsay 2\nsay 3\nsay 4\nsay 5\n", {}, testing::Form::text,
                            {"trace 2", "say 'p'", "", "say 'q'", ""});
    EXPECT_EQ(counted.said, "1\n2\n3\n4\np\n5\nq\n");

    // The CALL itself brings no pause: p2 is typed at the label r, before 'in r' is said. RETURN
    // brings none either, so p4 waits until after 'back'.
    auto called = run_rexx("trace ?a\nnop\ncall r\nsay 'back'\nexit\nr: say 'in r'\nreturn\n", {}, testing::Form::text,
                           {"say 'p1'", "", "say 'p2'", "", "say 'p3'", "", "say 'p4'", ""});
    EXPECT_EQ(called.said, "p1\np2\nin r\np3\nback\np4\n");

    auto failed = run_rexx("trace ?a\nnop\nnop\n", {}, testing::Form::text, {"say 1 + 'a'", ""});
    EXPECT_EQ(failed.traced,
              "     2 *-* nop\n"
              "       +++ Interactive trace.  \"Trace Off\" to end debug. ENTER to continue.\n"
              "Error 41 in interactive trace:\nBad arithmetic conversion\n"
              "     3 *-* nop\n");
}

// A pause follows only a clause the setting shows: commands under C, labels under L, a failing
// command under N; a skip count counts those clauses alone.
TEST(Trace, OnlyATracedClauseIsPausedAfter) {
    // Typed words such as p land in the program's own output, so their place in `said` tells where
    // the pause came. In the last case trace 1, typed after 'one', passes over 'two' without
    // counting say 1, so p follows 2.
    struct Case {
        const char* name;
        const char* source;
        std::vector<std::string> typed;
        const char* said;
    } cases[] = {
        {"commands under C",
         "trace ?c\nsay 1\n'one'\nsay 2\n'two'\nsay 'end'\n",
         {"say 'p'", "", "say 'q'", ""},
         "1\np\n2\nq\nend\n"},
        {"labels under L",
         "trace ?l\nsay 1\na:\nsay 2\nb:\nsay 3\n",
         {"say 'p'", "", "say 'q'", ""},
         "1\np\n2\nq\n3\n"},
        {"a failing command under N", "trace ?n\nsay 1\n'ok'\nsay 2\n'fail'\nsay 3\n", {"say 'p'", ""}, "1\n2\np\n3\n"},
        {"a skip count passes traced clauses only",
         "trace ?c\n'one'\nsay 1\n'two'\nsay 2\n'three'\nsay 3\n",
         {"trace 1", "say 'p'", ""},
         "1\n2\np\n3\n"},
    };
    for (const Case& c : cases) {
        auto outcome = run_rexx(c.source, {}, testing::Form::text, c.typed);
        EXPECT_EQ(outcome.said, c.said) << c.name << "\n" << outcome.traced;
    }
}

// ITERATE and LEAVE show the DO clause of the loop they go to.
TEST(Trace, IterateAndLeaveShowTheirLoop) {
    // ITERATE shows the DO still at the body's indent, then the END, then the DO of the next pass.
    // LEAVE shows the DO at the outer indent and no END, for the loop is over.
    auto outcome = run_rexx("trace r\ndo i = 1 to 2\n  if i = 1 then iterate\n  leave\nend\nsay 'x'\n");
    EXPECT_EQ(outcome.traced,
              "     2 *-* do i = 1 to 2\n"
              "     3 *-*  if i = 1 then iterate\n"
              "       >V>    \"1\"\n"
              "       *-*  iterate\n"
              "     2 *-*  do i = 1 to 2\n"
              "     5 *-*  end\n"
              "     2 *-* do i = 1 to 2\n"
              "     3 *-*  if i = 1 then iterate\n"
              "       >V>    \"2\"\n"
              "     4 *-*  leave\n"
              "     2 *-* do i = 1 to 2\n"
              "     6 *-* say 'x'\n");
}

TEST(Trace, OptionsChooseWhereTraceLinesGo) {
    EXPECT_EQ(run_rexx("options stdout_for_stderr\ntrace a\nnop").said, "[out]      3 *-* nop\n");
    EXPECT_EQ(run_rexx("options trace_html\ntrace a\nnop").traced, "<html>     3 *-* nop\n");
}

TEST(Trace, BadSettingsAreErrors) {
    EXPECT_EQ(run_rexx("trace x").status, -24);
    EXPECT_EQ(run_rexx("trace 1.5").status, -26);
    EXPECT_EQ(run_rexx("trace 'Results'; x = 1").traced, "     1 *-* x = 1\n");
}

}  // namespace
}  // namespace orvane

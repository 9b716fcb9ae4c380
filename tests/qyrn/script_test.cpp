// Scripts from end to end: the read loop, expansion, blocks, operators, redirections, pipes, labels,
// CALL, FOR, IF and SET.
#include <sys/resource.h>

#include "tests/qyrn/run_script.h"

namespace {

using qyrn_test::check_scripts;
using qyrn_test::run_script;

TEST(Scripts, LinesBlocksAndOperators) {
    // After a failure, or after a || whose left side succeeded, the commands behind a later & are
    // dropped too: "echo a || echo b & echo c" prints only a. Blanks before an operator belong to
    // the text of ECHO, hence "a \n". In "echo 3 2>nul" the 2 touches the > and names the stream,
    // while 3 is printed.
    check_scripts({
        {"CR LF line ends and a last line without one", "echo a\r\necho b", "a\nb\n"},
        {"a block spread over lines drops its comment lines", "(\necho a\n:: note\necho b\n)\n", "a\nb\n"},
        {"a caret joins two lines", "echo a ^\nb\n", "a b\n"},
        {"a quoted parenthesis opens no block", "echo \"(\"\necho done\n", "\"(\"\ndone\n"},
        {"IF with ELSE across lines", "if a==b (\necho no\n) else (\necho yes\n)\n", "yes\n"},
        {"a failing command stops the whole chain", "cd nodir 2>nul && echo x & echo y\necho end\n", "end\n"},
        {"|| after success runs nothing more", "echo a || echo b & echo c\n", "a \n"},
        {"operators inside DO ( ) stay with the block", "for %%a in (1 2) do (echo %%a & echo -)\n", "1 \n-\n2 \n-\n"},
        {"blocks joined by & both run", "(echo a) & (echo b)\n", "a\nb\n"},
        {"a nested FOR inside IF closes its own block", "IF a==a (FOR %%x IN (p) DO ECHO %%x) ELSE (ECHO n)\n", "p\n"},
        {"a blank line resets ERRORLEVEL", "cd nodir 2>nul\n\necho %errorlevel%\n", "0\n"},
        {"digits before > are stream numbers, others stay", "echo 12\necho 3 2>nul\n", "12\n3 \n"},
    });
}

TEST(Scripts, EchoShowsTheLineBeforeExpansion) {
    harness::ScratchDir dir;
    // Runs without the leading @echo off that run_script would add, because the echoed lines are
    // what is tested. The @ hides its own line only.
    dir.write("e.bat", "set x=1\n@echo hidden\necho %x%\n");
    auto outcome = harness::run("qyrn", {.args = {"e.bat"}, .directory = dir.path()});
    // An empty line comes before each prompt, and the prompt holds the current folder, so it has
    // to be built from the scratch path.
    std::string prompt = "\nQYRN " + dir.path() + ">";
    // The third command is shown as echo %x% and then prints 1, so the line is echoed as it was
    // written and expanded afterwards.
    EXPECT_EQ(outcome.out, prompt + "set x=1\n" + "hidden\n" + prompt + "echo %x%\n1\n");
}

TEST(Scripts, AScriptThatChangesIsSeen) {
    // t.bat is the running script itself, and in each case its last line adds one more. The reader
    // must therefore look at the file again before it decides that the script is over. In the
    // third case mv puts a different file under the same name; it begins with the same text, so
    // the place reached so far still fits.
    check_scripts({
        {"written by a redirection", "echo echo appended>>t.bat\n", "appended\n"},
        {"written by a program", "sh -c \"echo echo by sh >> t.bat\"\n", "by sh\n"},
        {"replaced by a program", "sh -c \"cp t.bat n && echo echo new two >> n && mv n t.bat\"\n", "new two\n"},
    });
}

TEST(Scripts, UnclosedBlockAtTheEndIsReported) {
    harness::ScratchDir dir;
    // Lines run as they are read, so a is printed before the missing parenthesis is noticed. The
    // open block is dropped as a whole and b is not printed.
    auto outcome = run_script(dir, "echo a\n(\necho b\n");
    EXPECT_EQ(outcome.out, "a\n");
    EXPECT_EQ(outcome.err, "Error : Blocks left unclosed at end-of-file.\n");
}

TEST(Scripts, Parameters) {
    harness::ScratchDir dir;
    // The arguments do not pass through a shell, so x"y arrives with its quote. In %* the script
    // name comes first, "b c" gets quotes because it holds a blank, and a blank follows the last
    // argument. SHIFT moves %0 as well, so [t.bat] [a] becomes [a] [b c].
    auto outcome =
        run_script(dir, "echo [%0] [%1] [%2] [%3] [%*]\necho [%~2]\nshift\necho [%0] [%1]\n", {"a", "b c", "x\"y"});
    EXPECT_EQ(outcome.out, "[t.bat] [a] [b c] [x\"y] [t.bat a \"b c\" x\"y ]\n[b c]\n[a] [b c]\n");
}

TEST(Scripts, Redirections) {
    // Cutting "> f" out of "echo a > f & echo b" leaves the blanks on both sides of it, so f holds
    // a with two blanks after it. The order of 2>&1 and >f makes no difference here: both cases
    // count one Error line in f. Inside a block, >g applies to its own line only and the next line
    // goes to f again.
    check_scripts({
        {"a redirection holds for the whole chain", "echo a > f & echo b\ntype f\n", "a  \nb\n"},
        {"appending and creating anew", "echo a>f\necho b>>f\ntype f\necho c>f\ntype f\n", "a\nb\nc\n"},
        {"2>&1 after the file sends both streams there", "cd nodir >f 2>&1\nfind /c \"Error\" f\n", "1\n"},
        {"2>&1 before the file too", "cd nodir 2>&1 >f\nfind /c \"Error\" f\n", "1\n"},
        {"a block's lines go back to the block's file", "(\necho a\necho b >g\necho c\n) >f\ntype f\ntype g\n",
         "a\nc\nb \n"},
        {"input from a file", "echo hello>f\nset /p v=<f\necho [%v%]\n", "[hello]\n"},
    });
}

TEST(Scripts, ARedirectionThatCannotOpenRunsNothing) {
    harness::ScratchDir dir;
    dir.write("a", "keep");
    // The file is opened before the command runs, so TYPE prints nothing. The failure also counts
    // for &&, and DEL must not run; the file a is there to prove it.
    auto outcome = run_script(dir, "type a >nodir/b && del a\necho %errorlevel%\n");
    EXPECT_EQ(outcome.out, "-1\n");
    EXPECT_EQ(outcome.err, "Error : Unable to acces to file \"nodir/b\".\n\tReason: No such file or directory\n");
    EXPECT_TRUE(dir.exists("a"));
}

TEST(Scripts, RedirectionErrors) {
    harness::ScratchDir dir;
    // The first line names two files for the same stream and the second names none. Neither prints
    // its text, and the script goes on with the third.
    auto outcome = run_script(dir, "echo a >x >y\necho b >\necho c\n");
    EXPECT_EQ(outcome.out, "c\n");
    EXPECT_EQ(outcome.err,
              "Error : Redirection for \"y\" was already specified.\n"
              "Error : \"\" is an invalid stream redirection.\n");
}

TEST(Scripts, Pipes) {
    // yes writes without end, so the case finishes only if the writer is stopped once head has
    // gone. Text still in a buffer at the time of a fork would be written by both processes, which
    // the case with "before" would show as a doubled line. In the last case the first SET /p must
    // take no more than one line, or y would stay empty. The !x! form is needed because %x% would
    // be expanded before the block runs.
    check_scripts({
        {"a pipe into an internal command", "echo hello | find \"ell\"\n", "hello \n"},
        {"three stages", "(echo b&echo a&echo c) | sort | find /v \"c\"\n", "a\nb\n"},
        {"a program that stops reading ends the writer", "yes | head -2\necho done\n", "y\ny\ndone\n"},
        {"a pipe after a failed && does not start", "cd nodir 2>nul && echo x | find \"x\"\necho end\n", "end\n"},
        {"pending output is not doubled by the fork", "echo before\necho piped | find \"p\"\n", "before\npiped \n"},
        {"a piped block reads its input line by line",
         "setlocal enabledelayedexpansion\n(echo a& echo b) | (set /p x=& set /p y=& echo [!x!][!y!])\n", "[a][b]\n"},
    });
}

TEST(Scripts, LabelsGotoAndCall) {
    // :end2 stands before :end, so a search that compared only the beginning would stop at the
    // wrong label and print wrong. GOTO :eof inside a called label returns to the line after CALL,
    // where %1 is the caller's again and therefore empty. In the %%x%% case the first expansion
    // leaves %x%, and %* must pass that on without expanding it a second time. The counting loop
    // runs until n is 5, when LSS no longer holds.
    check_scripts({
        {"GOTO finds a label followed by its end, not a longer name", "goto end\n:end2\necho wrong\n:end\necho right\n",
         "right\n"},
        {"blanks after GOTO are skipped", "goto   next\necho skipped\n:next\necho here\n", "here\n"},
        {"labels may be indented and any case", "goto LOOP\n  :loop\necho in\n", "in\n"},
        {"GOTO inside a block leaves the rest of it", "(\necho a\ngoto out\necho b\n)\n:out\necho c\n", "a\nc\n"},
        {"CALL gives a label its own parameters",
         "call :sub a \"b c\"\necho back [%1]\ngoto :eof\n:sub\necho [%0] [%1] [%2] [%*]\ngoto :eof\n",
         "[:sub] [a] [b c] [:sub a \"b c\"]\nback []\n"},
        {"CALL of a command passes the rest as written", "call echo a  b\ncall echo  c\n", "a  b\n c\n"},
        {"%* of a call is expanded once", "call :s %%x%% \ngoto :eof\n:s\necho [%*]\n", "[:s %x% ]\n"},
        {"a loop with SET /a, IF and GOTO", "set n=0\n:top\nset /a n+=1\nif %n% LSS 5 goto top\necho %n%\n", "5\n"},
        {"GOTO to a missing label is silent and -1", "goto nowhere\necho %errorlevel%\n", "-1\n"},
    });
}

TEST(Scripts, CallOfAMissingLabelFails) {
    harness::ScratchDir dir;
    // GOTO to a missing label only sets -1, while CALL prints an error as well.
    auto outcome = run_script(dir, "call :none\necho %errorlevel%\n");
    EXPECT_EQ(outcome.out, "-1\n");
    EXPECT_EQ(outcome.err, "Error : Unable to find label \":none\".\n");
}

TEST(Scripts, EndlessCallIsRefused) {
    harness::ScratchDir dir;
    // The label calls itself with nothing to end it, so a limit on the depth has to stop it.
    // Status 0 shows that qyrn ended in order and was not killed by a full stack.
    auto outcome = run_script(dir, ":again\ncall :again\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.err.find("Error : Overflowed maximum value.\n"), std::string::npos);
}

TEST(Scripts, DeepNestingIsRefusedInOrder) {
    harness::ScratchDir dir;
    // Blocks nested beyond any real script are a malformed line; the script goes on.
    auto blocks = run_script(dir, std::string(100000, '(') + "echo deep" + std::string(100000, ')') + "\necho next\n");
    EXPECT_EQ(blocks.status, 0);
    EXPECT_EQ(blocks.out, "next\n");
    // rfind from position 0 can match only at the very start, so this is a prefix test. The
    // message quotes the malformed line, which is far too long to compare or to print whole.
    EXPECT_EQ(blocks.err.rfind("Error : \"(((", 0), 0u) << blocks.err.substr(0, 80);
    // A chain of IFs nests without parentheses: the line is refused before the stack runs out.
    std::string ifs;
    for (int i = 0; i < 4000; ++i) ifs += "if a==a ";
    struct rlimit saved;
    // The current limit is read first so that it can be put back. It belongs to the whole test
    // process and would otherwise affect the tests that run later.
    ASSERT_EQ(::getrlimit(RLIMIT_STACK, &saved), 0);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again without special rights.
    small.rlim_cur = 2 * 1024 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_STACK, &small), 0);
    // qyrn inherits the 2 MiB limit when it is started. The old value is restored right after this
    // run and before the checks.
    auto chain = run_script(dir, ifs + "echo deep\necho next\n");
    ::setrlimit(RLIMIT_STACK, &saved);
    // A process that had run out of stack would die from a signal instead of ending with 0.
    EXPECT_EQ(chain.status, 0);
    EXPECT_EQ(chain.out, "next\n");
    EXPECT_EQ(chain.err, "Error : Overflowed maximum value.\n");
}

TEST(Scripts, For) {
    // A counting loop includes its end: 1, 3, 5, 7 for (1,2,7), and no round at all for (5,1,1).
    // At 9223372036854775807 the loop has to stop before it adds the step, because the sum does
    // not fit into 64 bits. A token range fills one variable and keeps the delimiters: 2-3 of
    // 1,2,3,4 gives "2,3", and the next entry goes to the next letter. A line that is empty after
    // the cut at ; still runs the body, hence "-". The running sum goes 0+1=1, 1+2=3, 3+3=6.
    check_scripts({
        {"words, with ':' separating items", "for %%a in (x y,z C:\\dir) do echo %%a\n", "x\ny\nz\nC\n\\dir\n"},
        {"a quoted item keeps its quotes", "for %%a in (\"a b\" c) do echo %%a\n", "\"a b\"\nc\n"},
        {"counting", "for /l %%i in (1,2,7) do echo %%i\nfor /l %%i in (5,1,1) do echo never\n", "1\n3\n5\n7\n"},
        {"counting past 2^31", "for /l %%i in (2147483646 1 2147483648) do echo %%i\n",
         "2147483646\n2147483647\n2147483648\n"},
        {"counting ends at the largest 64-bit number",
         "for /l %%i in (9223372036854775806 1 9223372036854775807) do echo %%i\n",
         "9223372036854775806\n9223372036854775807\n"},
        {"tokens of a quoted text", "for /f \"tokens=2-3 delims=,\" %%p in (\"1,2,3,4\") do echo %%p\n", "2,3\n"},
        {"a range and a single token", "for /f \"tokens=1-2,4\" %%a in (\"a b c d e\") do echo [%%a][%%b]\n",
         "[a b][d]\n"},
        {"lines of a file, cut at eol",
         "(echo a b c& echo d;e& echo ;x)>f\nfor /f \"tokens=1,3\" %%x in (f) do echo %%x-%%y\n", "a-c\nd-\n-\n"},
        {"the output of a command", "for /f \"tokens=*\" %%l in ('echo one^& echo two') do echo [%%l]\n",
         "[one]\n[two]\n"},
        {"usebackq", "for /f \"usebackq\" %%l in (`echo hi`) do echo %%l\n", "hi\n"},
        {"token 0 is an entry whose variable is empty",
         "for /f \"tokens=0\" %%a in (\"x y\") do echo t0[%%a]\n"
         "for /f \"tokens=2,0\" %%a in (\"x y\") do echo t20[%%a][%%b]\n"
         "for /f \"tokens=0,2\" %%a in (\"x y\") do echo t02[%%a][%%b]\n",
         "t0[]\nt20[y][]\nt02[][y]\n"},
        {"the variables are unset afterwards",
         "for /f \"tokens=1,2\" %%a in (\"x y\") do echo %%b\nfor /f %%b in (\"z\") do echo %%b\n", "y\nz\n"},
        {"GOTO ends a loop", "for /l %%i in (1,1,5) do (echo %%i& goto out)\n:out\necho after\n", "1\nafter\n"},
        {"delayed expansion sees the block's own changes",
         "setlocal enabledelayedexpansion\nset n=0\nfor /l %%i in (1,1,3) do (set /a n+=%%i& echo !n!)\n", "1\n3\n6\n"},
    });
}

TEST(Scripts, ForRefusesAVariableOutsideTheParameterTable) {
    // The name in the scripts is a two-byte UTF-8 letter, and the message quotes just its first
    // byte, 0xC3, since a variable name is a single byte. The text is compared byte for byte, so
    // its spelling has to stay the same as the program's.
    const std::string refused =
        "Error : \"\xC3\" is an invalid character for special variables. Special variables require their name "
        "to be strict ascii characters, exluding controls characters and space (0x00 - 0x30).\n";
    // Four forms of FOR give four equal messages, and the only output is the ERRORLEVEL printed
    // after the first one. The second script also lacks DO, and that error is reported in place of
    // the one about the name.
    check_scripts({
        {"each form, before its body runs once",
         "for %%\xC3\xA9 in (a b) do echo x\necho [%errorlevel%]\nfor /l %%\xC3\xA9 in (1,1,2) do echo y\n"
         "for /f %%\xC3\xA9 in (\"a\") do echo z\nfor /r . %%\xC3\xA9 in (*) do echo w\n",
         "[-1]\n", refused + refused + refused + refused},
        {"the syntax is checked first", "for %%\xC3\xA9 in (a b) echo x\n", "", "Error : \"echo\" was unexpected.\n"},
    });
}

TEST(Scripts, ForOverAMissingFile) {
    harness::ScratchDir dir;
    auto outcome = run_script(dir, "for /f %%a in (missing.txt) do echo %%a\necho %errorlevel%\n");
    EXPECT_EQ(outcome.out, "-1\n");
    EXPECT_EQ(outcome.err, "Error : Unable to acces to file \"missing.txt\".\n\tReason: No such file or directory\n");
}

TEST(Scripts, ForOverATreeStartsHereAndSurvivesOddNames) {
    harness::ScratchDir dir;
    // The folder name holds blanks and an &. If a found name were read again as script text, the &
    // would cut the ECHO in two and an error would appear.
    dir.write("src/a.txt", "");
    dir.write("src/sub & x/b.txt", "");
    dir.write("src/c.doc", "");
    dir.write("top.txt", "");
    // /r walks only below src, so top.txt is out of reach. /d also reports folders below the first
    // level, such as src/sub & x.
    auto outcome = run_script(dir, "for /r src %%f in (*.txt) do echo [%%f]\nfor /d %%d in (*) do echo {%%d}\n");
    EXPECT_EQ(outcome.err, "");
    // The order in which a folder lists its entries is not fixed, so each expected line is
    // searched for on its own.
    EXPECT_NE(outcome.out.find("[src/a.txt]\n"), std::string::npos);
    EXPECT_NE(outcome.out.find("[src/sub & x/b.txt]\n"), std::string::npos);
    EXPECT_EQ(outcome.out.find("c.doc"), std::string::npos);
    EXPECT_EQ(outcome.out.find("top.txt"), std::string::npos);
    EXPECT_NE(outcome.out.find("{src}\n"), std::string::npos);
    EXPECT_NE(outcome.out.find("{src/sub & x}\n"), std::string::npos);
    // Names are given relative to the starting folder, so none may begin with a slash.
    EXPECT_EQ(outcome.out.find("{/"), std::string::npos);
}

TEST(Scripts, AFoundNameKeepsItsCaretsAndBackslashes) {
    harness::ScratchDir dir;
    dir.write("x/a^b\\c.txt", "");
    auto outcome = run_script(dir, "for /r x %%f in (*.txt) do (echo %%f& del %%f)\n");
    EXPECT_EQ(outcome.out, "x/a^b\\c.txt\n");
    EXPECT_EQ(outcome.err, "");
    // ECHO could print the right text while DEL is given a changed name, so the test also checks
    // that the file is really gone.
    EXPECT_FALSE(dir.exists("x/a^b\\c.txt"));
}

TEST(Scripts, If) {
    // A leading 0x means base 16 and a leading 0 means base 8, so 010 equals 8. FEQU accepts a
    // small difference: 1e-14 counts as equal and 1e-4 does not. In the bracket case with a nested
    // group, 2 EQU 3 OR 3 EQU 3 is worked out first and is true, so the three parts joined by AND
    // are all true.
    check_scripts({
        {"equality, with /i and NOT", "if a==a echo 1\nif /i A==a echo 2\nif not a==b echo 3\n", "1\n2\n3\n"},
        {"quotes on both sides", "if \"a\"==\"a\" echo same\n", "same\n"},
        {"a parameter holding == does not move the split",
         "call :s ==\ngoto :eof\n:s\nif %1==x (echo wrong) else echo right\n", "right\n"},
        {"numbers in any base", "if 10 GTR 9 echo a\nif 0x10 EQU 16 echo b\nif 010 EQU 8 echo c\n", "a\nb\nc\n"},
        {"strings compare for equality", "if abc EQU abc echo same\nif abc NEQ abd echo differ\n", "same\ndiffer\n"},
        {"floating comparisons", "if 1 FEQU 1.00000000000001 echo near\nif 1 FEQU 1.0001 echo far\n", "near\n"},
        {"NOT inverts every form", "if not 1 EQU 2 echo a\nif not [ 1 EQU 2 ] echo b\n", "a\nb\n"},
        {"DEFINED, EXIST and ERRORLEVEL",
         "set d=1\nif defined d echo a\nif exist t.bat echo b\nif errorlevel 0 echo c\n", "a\nb\nc\n"},
        {"ELSE IF chains", "if x==y (echo a) else if y==y (echo b)\n", "b\n"},
        {"bracket expressions",
         "if [ 1 EQU 1 OR 1 EQU 2 ] echo a\nset A=1\nif [ DEFINED A AND NOT DEFINED B ] echo b\n", "a\nb\n"},
        {"AND binds less tightly than OR, brackets group",
         "if [ 1 EQU 2 OR 1 EQU 1 AND 2 EQU 3 ] echo no\nif [ 1 EQU 1 AND [ 2 EQU 3 OR 3 EQU 3 ] AND 1 EQU 1 ] echo a\n"
         "if [ 1 EQU 2 OR 2 EQU 3 OR 3 EQU 3 ] echo b\n",
         "a\nb\n"},
    });
}

TEST(Scripts, LongBracketExpressions) {
    harness::ScratchDir dir;
    std::string chain = "1 EQU 1";
    // A flat chain of 50001 comparisons is valid and has to be worked out. The nested form below,
    // with 50000 brackets, is refused as a malformed expression.
    for (int i = 0; i < 50000; ++i) chain += " AND 1 EQU 1";
    auto outcome = run_script(dir, "if [ " + chain + " ] echo all\n");
    EXPECT_EQ(outcome.out, "all\n");
    std::string open, close;
    // The comma operator lets one loop build both sides, so there are as many closing brackets as
    // opening ones.
    for (int i = 0; i < 50000; ++i) open += "[ ", close += " ]";
    auto nested = run_script(dir, "if " + open + "1 EQU 1" + close + " echo y\necho next\n");
    // The refused IF must not end the script: the next line still runs.
    EXPECT_EQ(nested.out, "next\n");
    EXPECT_EQ(nested.err.rfind("Error : \"[ [ [", 0), 0u) << nested.err.substr(0, 80);
}

TEST(Scripts, IfErrors) {
    // A line that IF has to refuse, with the exact error. For expressions the message quotes the
    // rest of the line after expansion, so %unset% leaves two blanks in a row.
    struct Case {
        const char* line;
        const char* err;
    } cases[] = {
        {"if abc GTR abd echo y", "Error : The \"GTR\" comparison forbids use of strings.\n"},
        {"if [ 1 EQU 1 extra ] echo y",
         "Error : \"[ 1 EQU 1 extra ] echo y\" is not a valid expression for IF command.\n"},
        {"if [ %unset% EQU 5 ] echo y", "Error : \"[  EQU 5 ] echo y\" is not a valid expression for IF command.\n"},
        {"if [ a==b ] echo y", "Error : \"[ a==b ] echo y\" is not a valid expression for IF command.\n"},
        {"if /i defined x echo y", "Error : Uncompatible arguments '/i' (DEFINED, EXIST, ERRORLEVEL).\n"},
        {"if not", "Error : \"IF\" expected more arguments.\n"},
    };
    for (const Case& c : cases) {
        harness::ScratchDir dir;
        // The added ECHO proves two things at once: the command after IF did not run, and
        // ERRORLEVEL is -1.
        auto outcome = run_script(dir, std::string(c.line) + "\necho %errorlevel%\n");
        EXPECT_EQ(outcome.out, "-1\n") << c.line;
        EXPECT_EQ(outcome.err, c.err) << c.line;
    }
}

TEST(Scripts, Set) {
    // The compound case goes 5+2=7, 7-3=4, 4/2=2, 2 xor 3=1. Outside quotes the caret is the
    // escape character, so ^^= is written to get ^=, and %% gives the single % of the remainder.
    // In "a=1,b=a+1" the second expression already sees the new a. SET /p reads the first line of
    // t.bat, which is the @echo off that run_script puts there.
    check_scripts({
        {"assign, replace and remove", "set x=1\nset X=2\necho %x%\nset x=\necho [%x%]\n", "2\n[]\n"},
        {"the blank after = belongs to the value", "set x= a\necho [%x%]\n", "[ a]\n"},
        {"two quoted assignments", "set \"a=1\" \"b=2\"\necho %a%%b%\n", "12\n"},
        {"compound arithmetic",
         "set /a x=5\nset /a x+=2\necho %x%\nset /a x-=3\nset /a x/=2\nset /a x^^=3\necho %x%\nset /a \"y&&=0\"\necho "
         "%y%\n",
         "7\n1\n0\n"},
        {"a blank before += is not part of the name", "set /a x=1\nset /a x += 2\necho %x%\n", "3\n"},
        {"several expressions", "set /a a=1,b=a+1\necho %a% %b%\n", "1 2\n"},
        {"remainder in a script", "set /a r=7 %% 4\necho %r%\n", "3\n"},
        {"floats", "set /a:f r=1/3\necho %r%\nset /a:f r*=3\necho %r%\n", "0.3333333333333333\n1\n"},
        {"SET /p takes a line from the input", "set /p v=<t.bat\necho [%v%]\n", "[@echo off]\n"},
    });
}

TEST(Scripts, SetErrors) {
    struct Case {
        const char* line;
        const char* err;
    } cases[] = {
        {"set x", "Error : \"x\" was unexpected.\n"},
        {"set \"=4\"", "Error : \"=4\" was unexpected.\n"},
        {"set /a x=1+", "Error : \"1+\" is not a valid mathematical expression.\n"},
        {"set /a 1+2", "Error : \"1+2\" is not a valid mathematical expression.\n"},
        {"set /a x=1/0", "Error : Divide by 0.\n"},
        {"set /a x/=0", "Error : Divide by 0.\n"},
        {"setlocal enabledelayedexpansion junk", "Error : \"junk\" was unexpected.\n"},
    };
    for (const Case& c : cases) {
        harness::ScratchDir dir;
        // x starts at 9 so that a command that fails halfway can be noticed: it must neither
        // remove the variable nor store a partial result.
        auto outcome = run_script(dir, std::string("set x=9\n") + c.line + "\necho %errorlevel% %x%\n");
        EXPECT_EQ(outcome.err, c.err) << c.line;
        // Only the value of x is checked here; the ERRORLEVEL printed before it appears in the
        // message if the check fails.
        EXPECT_NE(outcome.out.find(" 9\n"), std::string::npos) << c.line << ": " << outcome.out;
    }
}

TEST(Scripts, Aliases) {
    // The alias name is replaced and the rest of the line is kept with its blanks, so "say  two"
    // becomes "echo said  two". The echo inside the text of the alias echo has to mean the
    // built-in command, because expanding it again would never end. llama only begins with ll, so
    // it is looked up as a program and not found.
    check_scripts({
        {"an alias runs its text with the rest of the line", "alias say=echo said\nsay hello\nsay  two\n",
         "said hello\nsaid  two\n"},
        {"an alias is not expanded inside itself", "alias /f echo=echo x\necho y\n", "x y\n"},
        {"a longer name is not the alias", "alias ll=echo short\nllama 2>nul\necho %errorlevel%\n", "-1\n"},
    });
    harness::ScratchDir dir;
    auto outcome =
        run_script(dir, "alias ll=echo a\nalias ll=echo b\nalias =x\necho %errorlevel%\nalias /f ll=echo c\nll\n");
    EXPECT_EQ(outcome.out, "-1\nc \n");
    EXPECT_EQ(outcome.err, "Error : Trying to redefine already used \"ll\" command.\nError : \"=x\" was unexpected.\n");
}

}  // namespace

#include "qyrn/core/messages.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "qyrn/core/interpreter.h"
#include "qyrn/libQyrn/console.h"

namespace qyrn {
namespace {

// Each "%s", "%c" or "%d" takes the one argument.
constexpr std::array<const char*, 53> messages = {
    "Error : Unable to acces to file \"%s\".\n",
    "Error : Unable to find folder \"%s\".\n",
    "Error : \"%s\" is not recognized as an internal or external command, an operable program or a batch "
    "file.\n",
    "Error : \"%s\" was unexpected.\n",
    "Error : Invalid command line for %s.\n",
    "Error : Unable to find label \"%s\".\n",
    "Warning : Using a Qyrn extension but the CMDLYCORRECT option is set.\n",
    "Error : \"%s\" expected more arguments.\n",
    "Error : Uncompatible arguments %s.\n",
    "Error : Unable to rename \"%s\".\n",
    "Error : Overflowed maximum value.\n",
    "Error : Divide by 0.\n",
    "Error : Unable to create folder \"%s\".\n",
    "Error : Unable to delete folder \"%s\".\n",
    "Error : Stream module : \"%s\".\n",
    "Error : \"%c\" is an invalid character for special variables. Special variables require their name to "
    "be strict ascii characters, exluding controls characters and space (0x00 - 0x30).\n",
    "Error : \"%s\" is not a valid block (should at least be enclosed within parenthesis).\n",
    "Error : \"%s\" is not a valid token specifier.\n",
    "Error : Attempted to specify more than TOKEN_NB_MAX (%d) different tokens\n.",
    "Error : \"%s\" violates the ``Usebackq'' syntax.\n",
    "Error : Unable to allocate memory (in %s).\n",
    "Error : Can't create pipe (in %s).\n",
    "Error : unable to run a subprocess of Qyrn to process the given input (\"%s\").\n",
    "Error : Invalid token specifier. \"%s\" breaks input specifying rules.\n",
    "Error : FOR loop is trying to reassign already used %%%%%c variable.\n",
    "Error : \"%s\" is not a valid mathematical expression.\n",
    "Error : \"%s\" is not a valid top-level block.\n",
    "Error : Unable to duplicate file descriptor (%d).\n",
    "Error : Unable to create pipe at function (%s).\n",
    "Error : Unable to set environment string (%s).\n",
    "Error : \"%s\" is an invalid stream redirection.\n",
    "Error : Redirection for \"%s\" was already specified.\n",
    "Error : Encountered malformed blocks (\"%s\").\n",
    "Error : Blocks left unclosed at end-of-file.\n",
    "Error : Unable to add command \"%s\".\n",
    "Error : Unable to remap commands (in function %s).\n",
    "Error : Trying to redefine already used \"%s\" command.\n",
    "Error : Unable to redefine \"%s\" command.\n",
    "Error : Unable to set option \"%s\", it is built statically inside your version of Qyrn.\n",
    "Error : The \"%s\" comparison forbids use of strings.\n",
    "Error : Unable to fork the current process (in function %s).\n",
    "Error : Pathspec \"%s\" does not match any file.\n",
    "Error : %s does not recieved any valid file to process.\n",
    "Error : \"%s\" is not a valid number.\n",
    "Error : Too many arguments for %s command\n",
    "Error : \"%s\" is not a valid expression for IF command.\n",
    "Error : Unable to move file \"%s\".\n",
    "Error : Unable to copy file \"%s\".\n",
    "Error : Unable to delete file \"%s\".\n",
    "Error : Unable to create directory \"%s\".\n",
    "Error : Unable to delete directory \"%s\".\n",
    "Error : \"%s\" is a relative path, RENAME (or REN) do not handles relative path. If you want to move the "
    "file and rename it at the same time, you should use MOVE command.\n",
    "Error : \"%s\" is not a valid codepage on your system.\n",
};

constexpr std::array<const char*, 30> help_texts = {
    "Print a message, or enable/disable commande echoing.\nUsage: ECHO [OFF|ON]\n       ECHO text\n       "
    "ECHO.text\n",
    "Set an environment variable.\nUsage: SET variable=content\n       SET /a[[:][i|f]] variable=expression\n  "
    "     SET /p variable=question\n",
    "Go to a label in a command script.\nUsage: GOTO [:]label [file]\n",
    "Perform commands on some conditions.\nUsage: IF [/i] [NOT] string1==string2 (\n          :: code to be "
    "ran\n       )\n\n       IF [/i] string1 cmp string2\n          :: code to be ran\n       )\n\n       IF "
    "[NOT] [DEFINED | EXIST | ERRORLEVEL] object (\n          :: code to be ran\n       )\n",
    "Change current working directory.\nUsage: CD  [[/d] path]\n       CHDIR [[/d] path]\n",
    "Removes a directory.\nUsage: RMDIR [/S] [/Q] directory\n       RD [/S] [/Q] directory\n",
    "Create the given directory.\nUsage: MD directory\n       MKDIR directory\n",
    "Delete file(s).\nUsage: DEL [/P] [/F] [/S] [/Q] [/A[:]attributes] name\n       ERASE [/P] [/F] [/S] [/Q] "
    "[/A[:]attributes] name\n",
    "Copy file(s) to another location.\nUsage: COPY [/R] [/-Y | /Y] [/A[:]attributes] source destination\n",
    nullptr,
    "Call a script or a label from the current context.\nUsage: CALL [/e] [file] [:label] [parameters ...]\n",
    "Perform commands against items (files, strings, command output).\nUsage: FOR %%A IN (string) DO (\n      "
    "    :: some commands\n       )\n\n       FOR /F [options] %%A IN (object) DO (\n          :: some "
    "commands\n       )\n\n       FOR /L %%A IN (start,increment,end) DO (\n          :: some commands\n       "
    ")\n",
    "Set options of the Qyrn command prompt.\nUsage: SETLOCAL [ENABLEDELAYEDEXPANSION | DISABLEDELAYEDEXPANSION] "
    "[ENABLEFLOATS | DISABLEFLOATS] [CMDLYCORRECT | CMDLYINCORRECT]\n",
    nullptr,
    "List files in a directory and in subdirectories.\nUsage: DIR [/A[:]attributes] [/S] [/B] [path]\n",
    nullptr,
    "Clear console's screen\nUsage: CLS\n",
    "Set console's title.\nUsage: TITLE title\n",
    "Introduce a comment.\nUsage: REM comment\n",
    "Print a file.\nUsage: TYPE [file ...]\n",
    "Wait for a keystroke from the user.\nUsage: PAUSE\n",
    "Change console's color to the given code.\nUsage: COLOR [code]\n",
    "Exit from the command prompt.\nUsage: EXIT [/b code]\n",
    "Create an alias on a command.\nUsage: ALIAS [/f] alias=command\n",
    "Change positions of command-line parameters.\nUsage: SHIFT [/start_number | /s[:]start_number] "
    "[/d[:]displacement]\n",
    "Search occurence of string in a set of files.\nUsage: FIND [/N] [/C] [/V] [/I] [/E] string [file ...]\n",
    "Display content of files.\nUsage: MORE [/E] [/P] [/S] [/C] [/T[:]n] [+n] [file ...]\n",
    "[Obsolete] Sets or Clears Extended CTRL+C checking on DOS system. (Do nothing)\nUsage: BREAK [ON | OFF]\n",
    "Set Console codepage or encoding.\nUsage: CHCP [ codepage | encoding]\n",
    "This help is voluntary limited help to fit in the binary. If you need to\nsee the full documentation, please "
    "type:\n\n\tHELP command",
};

}  // namespace

const char* const text::usage =
    "Usage:\tQYRN [/A[:]attr] [/I in] [/O out] [file] [/K cmd|/C cmd]\n\n\t/A:attr\tA list of attributes for "
    "Qyrn\n\t\tC\tEnable CMDLYCORRECT option to enable more compatibility\n\t\t\twith cmd.exe.\n\t\tF\tEnable "
    "floating numbers support.\n\t\tE\tDisable echo command (disable current path printing).\n\t\tQ\tQuiet Mode "
    "(does not print start screen).\n\t/I in\tFile descriptor to used as input.\n\t/O out\tFile descriptor to be "
    "used as output.\n\tfile\tA batch file to be executed.\n\t/C cmd\tRun cmd command and exit.\n\t/K cmd\tRun "
    "cmd command and stay active.\n";

const char* const text::banner =
    "\n"
    "   ####   #   #  ####   #   #\n"
    "  #    #   # #   #   #  ##  #\n"
    "  #    #    #    ####   # # #\n"
    "  #  # #    #    #  #   #  ##\n"
    "   ## #     #    #   #  #   #   [1.0.0]\n";

std::string error_text(Error code, std::string_view argument) {
    const char* format = messages[static_cast<size_t>(code)];
    std::string out;
    for (const char* p = format; *p; ++p) {
        if (*p == '%' && (p[1] == 's' || p[1] == 'c' || p[1] == 'd')) {
            out += argument;
            ++p;
        } else if (*p == '%' && p[1] == '%') {
            out += '%';
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

void report(Interpreter& interpreter, Error code, std::string_view argument, bool reason, int exit_status) {
    int saved_errno = errno;
    interpreter.flush();
    bool colour = ::isatty(2);
    std::string out;
    if (colour) out += colour_sequence(error_colours);
    out += error_text(code, argument);
    if (reason) out += fmt::format("\tReason: {}\n", std::strerror(saved_errno));
    if (colour) out += colour_sequence(default_colours);
    (void)std::fwrite(out.data(), 1, out.size(), stderr);
    (void)std::fflush(stderr);
    if (exit_status != 0) throw FatalExit{exit_status};
}

void show_help(Interpreter& interpreter, Help entry) {
    const char* help = help_texts[static_cast<size_t>(entry)];
    if (!help) return;
    interpreter.print(help);
    interpreter.print("\n");
    interpreter.print(help_texts[29]);
    interpreter.print("\n");
}

}  // namespace qyrn

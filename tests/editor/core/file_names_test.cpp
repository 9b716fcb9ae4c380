// Typed file names: the EQUIVCHAR shorthand for parts of the current file's name, and the backup
// and autosave names derived from a file's own.
#include <gtest/gtest.h>

#include "editor/core/file_names.h"
#include "tests/editor/profile.h"
#include "tests/harness/run.h"

namespace {

using pux::expand_equivchar;

// A name is taken as directory, name and extension, and the character counts only where it fills
// one of these whole. For "new.=" with /src/prog.c the directory is added and the extension filled
// in, giving /src/new.c. Plain "new" stays as typed, but "=/new" gains the .c because its
// directory was expanded. In "a==b.=x" no part consists of the character alone, so nothing
// changes.
TEST(FileNames, EquivcharStandsForAWholePartOfTheCurrentName) {
    struct Case {
        const char* name;
        const char* spec;
        const char* current;
        const char* expanded;
    } cases[] = {
        {"a lone = is the current file", "=", "/src/prog.c", "/src/prog.c"},
        {"=.h keeps directory and name", "=.h", "/src/prog.c", "/src/prog.h"},
        {"new.= keeps directory and extension", "new.=", "/src/prog.c", "/src/new.c"},
        {"a name without extension takes the current one", "=/new", "/src/prog.c", "/src/new.c"},
        {"a directory of its own stays", "/tmp/=.h", "/src/prog.c", "/tmp/prog.h"},
        {"a run of them counts as one", "==.h", "/src/prog.c", "/src/prog.h"},
        {"'\\' is a '/' in an expanded name", "out\\=.o", "/src/prog.c", "out/prog.o"},
        {"a current file without extension adds none", "=", "/src/Makefile", "/src/Makefile"},
        {"leading dots belong to the name", "=.bak", "/home/.profile", "/home/.profile.bak"},
        {"a file in the root", "=.h", "/prog.c", "/prog.h"},
        {"inside a part it is an ordinary character", "k=v", "/src/prog.c", "k=v"},
        {"so is a run inside a part", "a==b.=x", "/src/prog.c", "a==b.=x"},
        {"no EQUIVCHAR, no expansion", "new", "/src/prog.c", "new"},
        {"without a current file nothing is expanded", "=.h", "", "=.h"},
    };
    for (const auto& c : cases) EXPECT_EQ(expand_equivchar(c.spec, '=', c.current), c.expanded) << c.name;
    EXPECT_EQ(expand_equivchar("%.h", '%', "/src/prog.c"), "/src/prog.h") << "SET EQUIVCHAR chooses the character";
    EXPECT_EQ(expand_equivchar("=.h", '%', "/src/prog.c"), "=.h") << "and '=' is then ordinary";
}

// The two files differ in content, so each saved copy shows which file was current. The first
// qquit drops k=v and returns to prog.c, which is why prog.bak holds "int x;". Once the character
// is '%', "=.txt" is a literal file name.
TEST(FileNames, TypedNamesExpandAndTheEditorsOwnDoNot) {
    harness::ScratchDir dir;
    dir.write("prog.c", "int x;\n");
    dir.write("k=v", "kv\n");
    dir.write("prof", pux::testing::profile("ssave =.h\nedit k=v\nssave copy.=\nqquit\n"
                                            "set equivchar %\nssave %.bak\nssave =.txt\nqquit\n"));
    auto outcome = harness::run("pux", {.args = {"-b", "-q", "-p", "prof", "prog.c"}, .directory = dir.path()});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(dir.read("prog.h"), "int x;\n");
    EXPECT_EQ(dir.read("copy"), "kv\n") << "k=v is a file of its own, without an extension";
    // Had the '=' in k=v been expanded, the name could have taken the extension of prog.c.
    EXPECT_FALSE(dir.exists("k=v.c"));
    EXPECT_EQ(dir.read("prog.bak"), "int x;\n");
    EXPECT_EQ(dir.read("=.txt"), "int x;\n");
}

}  // namespace

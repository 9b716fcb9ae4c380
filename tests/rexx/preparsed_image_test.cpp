// The pre-parsed image: its layout, its checks, and programs run from it.
#include "rexx/tree/preparsed_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "rexx/parse/parser.h"
#include "rexx/run/run_program.h"
#include "tests/rexx/run_rexx.h"

namespace orvane {
namespace {

using testing::Form;
using testing::run_rexx;

// Copying the bytes avoids an unaligned read through a cast pointer. The caller must make sure
// that four bytes exist at that offset.
uint32_t word_at(const std::string& image, size_t at) {
    uint32_t v;
    std::memcpy(&v, image.data() + at, 4);
    return v;
}

TEST(PreparsedImage, LayoutAndChecks) {
    std::string image = preparse_program("say 1").image;
    ASSERT_TRUE(is_preparsed_image(image));
    // The first 32 bytes are repeated at the end, so an image that was cut short or had its start
    // overwritten can be told by comparing the two.
    EXPECT_EQ(image.substr(0, 32), image.substr(image.size() - 32));
    EXPECT_EQ(word_at(image, 224), image.size());
    EXPECT_EQ(word_at(image, 228), 10u);
    EXPECT_EQ(word_at(image, 232), 1u);  // one line
    // Nodes: SAY and the literal 1, whose string entry takes 8 bytes.
    EXPECT_EQ(word_at(image, 240), 2u);
    // The sum is 404 bytes. The two nodes take 104, the string entry has 4 bytes of length, 1 of
    // text and 3 more, and the closing copy takes 32.
    EXPECT_EQ(image.size(), 252u + 8 + 2 * 52 + 8 + 32);

    // Byte 40 lies outside the repeated 32 bytes, and a change there leaves the bytes recognisable
    // as an image.
    std::string other_version = image;
    other_version[40] = 'X';
    EXPECT_TRUE(is_preparsed_image(other_version));
    for (size_t at : {size_t{224}, size_t{228}, size_t{96}, size_t{108}, size_t{0}, image.size() - 1}) {
        std::string broken = image;
        // Flipping one bit guarantees that the byte differs, whatever it held. At the first and
        // the last byte this makes the two copies unequal; at 224 it makes the stored size wrong.
        broken[at] ^= 0x40;
        EXPECT_FALSE(is_preparsed_image(broken)) << at;
    }
    // These 200 bytes end before the size word at 224, so the length has to be tested before that
    // word is read.
    EXPECT_FALSE(is_preparsed_image(image.substr(0, 200)));
}

// One node of an image as its words give it, with its name read from the string area.
struct StoredNode {
    // The fields follow the order of the words in a node, with the column before the line, because
    // stored_nodes fills them by position.
    int32_t type, column, line;
    std::optional<std::string> name;
    // A child that is not there is stored as -1.
    int32_t child[4];
    int32_t value, next;
};

std::string string_at(const std::string& image, uint32_t offset) {
    // A string entry is a 4-byte length followed by its text, and its offset counts from the start
    // of the image.
    return image.substr(offset + 4, word_at(image, offset));
}

std::vector<StoredNode> stored_nodes(const std::string& image) {
    std::vector<StoredNode> nodes;
    // The header gives the number of nodes at 240 and the offset of the first one at 248.
    uint32_t count = word_at(image, 240), offset = word_at(image, 248);
    for (uint32_t i = 0; i < count; ++i) {
        // A node is 13 words, or 52 bytes. Word 10 of node 2 is at offset + 104 + 40.
        auto word = [&](int k) { return static_cast<int32_t>(word_at(image, offset + 52 * i + 4 * k)); };
        StoredNode n{word(0), word(1), word(2), std::nullopt, {word(6), word(7), word(8), word(9)}, word(10), word(11)};
        // Offset 0 means that a node has no name. That differs from an empty name, which has an
        // entry of length 0, as the tail of a..b does.
        if (word(4) != 0) n.name = string_at(image, static_cast<uint32_t>(word(4)));
        // The last word of a node repeats its own index.
        EXPECT_EQ(word(12), static_cast<int32_t>(i));
        EXPECT_EQ(word(3), 0);  // no list is left open
        EXPECT_EQ(word(5), 0);  // run-time blocks are not stored
        nodes.push_back(n);
    }
    return nodes;
}

// The node types, names and values that a program's image stores.
TEST(PreparsedImage, NodesAreStoredAsTheFormatSays) {
    struct Expected {
        int32_t type;
        // A name or value left out here is not compared, so a case can ask for a type alone.
        std::optional<std::string> name = std::nullopt;
        std::optional<int32_t> value = std::nullopt;
    };
    struct Case {
        const char* name;
        const char* source;
        std::vector<Expected> nodes;
    };
    const Case cases[] = {
        {"a comparison with a string that is no number", "if x = 'abc' then nop", {{108}}},
        {"a comparison of two numbers", "if x + 1 = 2 then nop", {{114}}},
        {"every normal comparison has both forms",
         "x = a \\= 'z'; x = a > 'z'; x = a >= 'z'; x = a < 'z'; x = a <= 'z'; x = 1 < -a",
         {{109}, {110}, {111}, {112}, {113}, {118}}},
        {"a comparison of two variables says so", "if x = y then nop", {{61, std::nullopt, 12}}},
        {"a number on the right", "if x = 5 then nop", {{61, std::nullopt, 4 | 2}}},
        {"a compound and a call", "if a.i >= f() then nop", {{72, std::nullopt, 16}}},
        {"an arithmetic assignment", "x = a + 1", {{120}}},
        {"a prefix sign is arithmetic", "x = -a", {{120}}},
        {"a power, a concatenation and a literal are not", "x = a ** 2; y = a b; z = 3", {{58}, {58}, {58}}},
        {"PULL is its own instruction", "pull a", {{38}}},
        {"ARG is PARSE UPPER ARG", "arg a", {{29, std::nullopt, 1}, {30}}},
        {"the options of PARSE", "parse lower caseless var v a", {{29, std::nullopt, 6}, {34, "V"}}},
        {"END keeps its name", "do i = 1 to 2; end i", {{97, "I"}}},
        {"a trap without NAME stores none", "signal on error", {{49, std::nullopt, 0}, {50}, {52}}},
        {"a trap's NAME", "call on halt name stop", {{98, "STOP"}, {50}, {53}}},
        {"a folded argument keeps its expression", "call f 'a' 'b'", {{121}, {71}}},
        {"an omitted argument", "x = f(1,,2)", {{121}}},
        {"tail parts",
         "x = a.1.5.y + a..b",
         {{106, "A."}, {104, "1.5"}, {105, "Y"}, {106, "A."}, {104, ""}, {105, "B"}}},
        {"strict comparisons written with a backslash", "x = a \\>> b; y = a \\<< b", {{128}, {129}}},
        {"a label in a group", "do; here: end", {{22, "HERE", 1}}},
        {"a redirection object",
         "address system 'ls' with output append stream 'f'",
         {{134, std::nullopt, 0}, {134, "f", 1 | (1 << 3) | 64}}},
    };
    for (const Case& c : cases) {
        PreparseResult preparsed = preparse_program(c.source);
        // Without this stop a program that failed to parse would have its image read as nodes.
        ASSERT_FALSE(preparsed.error) << c.name;
        std::vector<StoredNode> nodes = stored_nodes(preparsed.image);
        for (const Expected& e : c.nodes) {
            bool found = false;
            // A node found once is not used up, so one "A." node would satisfy both of the "A."
            // entries in the tail parts case. The count by type further down catches that.
            for (const StoredNode& n : nodes)
                found =
                    found || (n.type == e.type && (!e.name || n.name == e.name) && (!e.value || n.value == e.value));
            EXPECT_TRUE(found) << c.name << ": " << c.source << ": no node " << e.type << " " << e.name.value_or("")
                               << " " << e.value.value_or(-1);
        }
        // Exactly as many nodes of each expected type as listed, so that a stray plain form shows.
        for (const Expected& e : c.nodes) {
            // Types are counted without regard to name or value, so a case that lists a type must
            // list every node of that type in its program.
            auto listed =
                std::count_if(c.nodes.begin(), c.nodes.end(), [&](const Expected& x) { return x.type == e.type; });
            auto stored =
                std::count_if(nodes.begin(), nodes.end(), [&](const StoredNode& n) { return n.type == e.type; });
            EXPECT_EQ(stored, listed) << c.name << ": nodes of type " << e.type;
        }
    }
}

// Clauses and the WHEN, OTHERWISE and END keywords have a line and column; expressions have none.
TEST(PreparsedImage, NodesHaveTheirPlaces) {
    // Lines and columns count from 1, and -1 stands for a node without a place.
    struct Place {
        int32_t type, line, column;
    };
    const Place places[] = {{58, 1, 1}, {79, -1, -1}, {43, 2, 3}, {45, 2, 11},   {77, -1, -1},
                            {1, 2, 23}, {46, 2, 28},  {9, 3, 2},  {136, -1, -1}, {97, 3, 8}};
    std::vector<StoredNode> nodes =
        stored_nodes(preparse_program("x = 1\n  select; when a then nop; otherwise nop; end\n do 2; end\n").image);
    for (const Place& p : places) {
        auto n = std::find_if(nodes.begin(), nodes.end(), [&](const StoredNode& n) { return n.type == p.type; });
        ASSERT_NE(n, nodes.end()) << p.type;
        EXPECT_EQ(n->line, p.line) << p.type;
        EXPECT_EQ(n->column, p.column) << p.type;
    }
}

// An image read back and written again is the same image, byte for byte.
TEST(PreparsedImage, ReadingAndWritingAgainGivesTheSameBytes) {
    // The source covers many kinds of clause because the round trip can only show a loss in fields
    // that some node here uses.
    const std::string source =
        "/* all kinds */\nsignal on novalue name nv\ncall on error\nparse upper value 'a b' with x +1 y 3 (z) =(w) . , "
        "q\n"
        "pull r\narg s\ndo i = 1 to 3 by 1 for 2 while i < 5; iterate i; end i\ndo forever; leave; end\n"
        "do 2 until 1; nop; end\nselect; when x = 'a' then nop; otherwise say 1; end\n"
        "if a.1.b \\== c then say f(1, , 'x' 'y' || 'z'); else call g\nnumeric digits 12; numeric form engineering\n"
        "numeric fuzz; numeric form value 'SCIENTIFIC'; trace ?r; trace value 'o'\n"
        "address system 'x' with input stem in. output replace lifo q error normal\naddress (e); address\n"
        "drop a (b) c.; procedure expose d (e); upper f g; options 'x'; push 1; queue 2; interpret 'nop'\n"
        "x = - 1 + \\ 2 * 3 ** 4 // 5 % 6 / 7 - 8 || 9 & 0 | 1 && 2\nsignal value 'l'; signal l\n"
        "l: exit 1; return\nnv: say .rc 'x'\n";
    PreparseResult preparsed = preparse_program(source);
    ASSERT_FALSE(preparsed.error);
    auto program = restore_preparsed_image(preparsed.image, source);
    ASSERT_NE(program, nullptr);
    // Comparing whole images also covers the order of the nodes and the layout of the strings,
    // which a comparison of the trees alone could miss.
    EXPECT_EQ(make_preparsed_image(*program), preparsed.image);
}

// A well-formed image that holds what the parser never builds is refused.
TEST(PreparsedImage, WhatTheParserNeverBuildsIsRefused) {
    struct Case {
        const char* name;
        const char* source;
        int32_t type;  // of the node changed
        // The index of a word within the node: 0 is the type, 6 the first child and 10 the value.
        int word;
        int32_t changed;
    };
    const Case cases[] = {
        {"CALL ON SYNTAX", "call on error", 52, 0, 55},
        {"a NUMERIC FORM that is neither", "numeric form engineering", 28, 0, 1},
        {"PARSE UPPER LOWER", "parse upper arg a", 29, 10, 3},
        {"a trap neither on nor off", "signal on halt", 50, 0, 1},
        {"a command without its expression", "'ls'", 4, 6, -1},
        {"INTERPRET without its expression", "interpret 'nop'", 20, 6, -1},
        {"OPTIONS without its expression", "options 'x'", 123, 6, -1},
        {"SIGNAL VALUE without its expression", "signal value 'l'; l:", 47, 6, -1},
        {"NUMERIC DIGITS without its expression", "numeric digits 5", 24, 6, -1},
        {"an assignment to a string", "x = 1", 77, 0, 79},
        {"a PARSE target that is a string", "parse arg x", 77, 0, 79},
    };
    for (const Case& c : cases) {
        std::string image = preparse_program(c.source).image;
        // The untouched image must restore first, so that the refusal below can only come from the
        // changed word.
        ASSERT_NE(restore_preparsed_image(image, std::nullopt), nullptr) << c.name;
        uint32_t count = word_at(image, 240), offset = word_at(image, 248);
        // Every node of the type is changed, not just the first.
        for (uint32_t i = 0; i < count; ++i) {
            size_t at = offset + 52 * i;
            if (static_cast<int32_t>(word_at(image, at)) != c.type) continue;
            // The change overwrites a word in place, so sizes and offsets stay valid and only the
            // meaning of the node is wrong.
            std::memcpy(image.data() + at + 4 * c.word, &c.changed, 4);
        }
        EXPECT_EQ(restore_preparsed_image(image, std::nullopt), nullptr) << c.name;
    }
}

// Images the fuzzer made, which once reached the interpreter, are refused as damaged.
TEST(PreparsedImage, DamagedImagesFromTheCorpusAreRefused) {
    for (const char* name : {"command-without-expression.image"}) {
        std::ifstream file(std::string(REXX_IMAGE_CORPUS) + "/" + name, std::ios::binary);
        // Stopping here tells a file that cannot be opened from an image that is refused.
        ASSERT_TRUE(file) << name;
        // The extra parentheses keep this from being read as the declaration of a function.
        std::string image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The image passes the quick check of its outer form, so its refusal has to come from the
        // closer look taken when it is loaded.
        ASSERT_TRUE(is_preparsed_image(image)) << name;
        testing::CapturingServices services;
        RunRequest request{.name = name, .source = image, .image = true, .services = &services};
        // The status is the error number negated, here -3 for error 3.1.
        EXPECT_EQ(run_program(request).status, -3) << name;
        EXPECT_EQ(services.said, "") << name;
        EXPECT_TRUE(
            services.traced.ends_with("Error 3.1: Failure during initialization: the pre-parsed image is "
                                      "damaged\n"))
            << name << ": " << services.traced;
    }
}

// Only the image slot takes images: bytes there that are no image are an error, and an image
// handed over as text is text.
TEST(PreparsedImage, OnlyTheImageSlotTakesImages) {
    testing::CapturingServices services;
    RunRequest not_an_image{.name = "x", .source = "say 'run'", .image = true, .services = &services};
    RunResult refused = run_program(not_an_image);
    EXPECT_EQ(refused.status, -3);
    // A refused image leaves no result, so a caller can tell it from a program that returned
    // something.
    EXPECT_FALSE(refused.result);
    EXPECT_EQ(services.said, "");
    EXPECT_TRUE(
        services.traced.ends_with("Error 3.1: Failure during initialization: the pre-parsed image is damaged\n"))
        << services.traced;

    // Here `image` is left at its default, so the bytes are parsed as program text and fail. The
    // same services object serves both runs, so the empty output below covers both.
    RunRequest image_as_text{.name = "x", .source = preparse_program("say 'run'").image, .services = &services};
    EXPECT_LT(run_program(image_as_text).status, 0);
    EXPECT_EQ(services.said, "");
}

TEST(PreparsedImage, RunsWithOrWithoutItsSource) {
    const char* source =
        "trace a\nx = 2\nif x = 2 then say 'two'\nsay x\ndo 2; nop; end\nselect; when 0 then nop; otherwise nop; end\n"
        "say f('a' 'b' || 'c')\ncall f 'x' 'y', , ''\nexit\nf: parse arg a, b, c; say '[' || a '/' b '/' c || ']'; "
        "return a\n";
    // The run from plain text is the reference: an image that has its text must match it in output
    // and in trace.
    auto fresh = run_rexx(source);
    auto with_text = run_rexx(source, {}, Form::image);
    EXPECT_EQ(with_text.said, fresh.said);
    EXPECT_EQ(with_text.traced, fresh.traced);
    auto without_text = run_rexx(source, {}, Form::image_without_text);
    // The abuttal and the concatenation join to "a bc". An omitted argument and an empty one both
    // print as nothing between the slashes.
    EXPECT_EQ(with_text.said, "two\n2\n[a bc /  / ]\na bc\n[x y /  / ]\n");
    EXPECT_EQ(without_text.said, with_text.said);
    EXPECT_TRUE(without_text.traced.starts_with("     2 *-* \n     3 *-* \n       *-* \n     4 *-* \n"))
        << without_text.traced;

    // A text that is not the one the image was made from is not used.
    testing::CapturingServices services;
    // The text handed over has one line more than the one the image was made from. The trace must
    // then equal the one without any text, since showing clauses from the wrong text would
    // mislead.
    RunRequest other_text{.name = "test",
                          .source = preparse_program(source).image,
                          .image = true,
                          .image_source = std::string(source) + "say 'more'\n",
                          .services = &services};
    run_program(other_text);
    EXPECT_EQ(services.said, with_text.said);
    EXPECT_EQ(services.traced, without_text.traced);
}

// An image run again behaves as it did the first time: what a run caches stays with that run.
TEST(PreparsedImage, AnImageRunsAlikeEveryTime) {
    std::string image = preparse_program("parse arg n\nif n = 2 then say 'two'; else say 'not' n\n").image;
    // 2 comes back after 3, so a comparison result or a number kept from an earlier run would
    // show. "2.0" is a different string but an equal number, so it must also print "two".
    for (const char* n : {"2", "3", "2", "2.0"}) {
        // New services for each run keep the output of one from mixing with the next.
        testing::CapturingServices services;
        RunRequest request{
            .name = "again", .source = image, .image = true, .arguments = {std::string(n)}, .services = &services};
        run_program(request);
        EXPECT_EQ(services.said, std::string(n) == "3" ? "not 3\n" : "two\n") << n;
    }
}

// Every single-byte change of an image either still runs or is refused with an error, never a
// crash. (The program has no loop, so that no change can make it run for ever.)
TEST(PreparsedImage, DamagedImagesAreRefused) {
    std::string image =
        preparse_program("x = 1 + 2; if x > 2 then say 'x'\ncall f x 'y'\nexit\nf: parse arg n .; say n\nreturn\n")
            .image;
    for (size_t at = 0; at < image.size(); ++at) {
        // The masks flip the lowest bit, the highest bit and all bits, so a byte 0x41 becomes
        // 0x40, 0xc1 and 0xbe.
        for (unsigned char flip : {0x01, 0x80, 0xff}) {
            // Each change starts from a new copy, so exactly one byte differs from the good image.
            std::string damaged = image;
            damaged[at] = static_cast<char>(damaged[at] ^ flip);
            testing::CapturingServices services;
            RunRequest request{.name = "damaged", .source = damaged, .image = true, .services = &services};
            RunResult result = run_program(request);
            // A run that still works gives 0 and a refusal or a run-time error gives a negative
            // status. What the program says is not compared, since a changed byte may alter a
            // literal or a name.
            EXPECT_LE(result.status, 0);
        }
    }
}

}  // namespace
}  // namespace orvane

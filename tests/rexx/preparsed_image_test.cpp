// The pre-parsed image: its layout, its checks, and programs run from it.
#include "rexx/tree/preparsed_image.h"

#include <gtest/gtest.h>

#include <cstring>

#include "rexx/parse/parser.h"
#include "rexx/run/run_program.h"
#include "tests/rexx/run_rexx.h"

namespace orvane {
namespace {

using testing::Form;
using testing::run_rexx;

uint32_t word_at(const std::string& image, size_t at) {
    uint32_t v;
    std::memcpy(&v, image.data() + at, 4);
    return v;
}

TEST(PreparsedImage, LayoutAndChecks) {
    std::string image = preparse_program("say 1").image;
    ASSERT_TRUE(is_preparsed_image(image));
    EXPECT_EQ(image.substr(0, 32), image.substr(image.size() - 32));
    EXPECT_EQ(word_at(image, 224), image.size());
    EXPECT_EQ(word_at(image, 228), 10u);
    EXPECT_EQ(word_at(image, 232), 1u);  // one line
    // Nodes: SAY and the literal 1, whose string entry takes 8 bytes.
    EXPECT_EQ(word_at(image, 240), 2u);
    EXPECT_EQ(image.size(), 252u + 8 + 2 * 52 + 8 + 32);

    std::string other_version = image;
    other_version[40] = 'X';
    EXPECT_TRUE(is_preparsed_image(other_version));
    for (size_t at : {size_t{224}, size_t{228}, size_t{96}, size_t{108}, size_t{0}, image.size() - 1}) {
        std::string broken = image;
        broken[at] ^= 0x40;
        EXPECT_FALSE(is_preparsed_image(broken)) << at;
    }
    EXPECT_FALSE(is_preparsed_image(image.substr(0, 200)));
}

TEST(PreparsedImage, RunsWithOrWithoutItsSource) {
    const char* source =
        "trace a\nx = 2\nif x = 2 then say 'two'\nsay x\ndo 2; nop; end\nselect; when 0 then nop; otherwise nop; end\n"
        "say f('a' 'b' || 'c')\ncall f 'x' 'y', , ''\nexit\nf: parse arg a, b, c; say '[' || a '/' b '/' c || ']'; "
        "return a\n";
    auto fresh = run_rexx(source);
    auto with_text = run_rexx(source, {}, Form::image);
    EXPECT_EQ(with_text.said, fresh.said);
    EXPECT_EQ(with_text.traced, fresh.traced);
    auto without_text = run_rexx(source, {}, Form::image_without_text);
    EXPECT_EQ(with_text.said, "two\n2\n[a bc /  / ]\na bc\n[x y /  / ]\n");
    EXPECT_EQ(without_text.said, with_text.said);
    EXPECT_TRUE(without_text.traced.starts_with("     2 *-* \n     3 *-* \n       *-* \n     4 *-* \n"))
        << without_text.traced;
}

// An image run again behaves as it did the first time: what a run caches stays with that run.
TEST(PreparsedImage, AnImageRunsAlikeEveryTime) {
    std::string image = preparse_program("parse arg n\nif n = 2 then say 'two'; else say 'not' n\n").image;
    for (const char* n : {"2", "3", "2", "2.0"}) {
        testing::CapturingServices services;
        RunRequest request{.name = "again", .source = image, .arguments = {std::string(n)}, .services = &services};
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
        for (unsigned char flip : {0x01, 0x80, 0xff}) {
            std::string damaged = image;
            damaged[at] = static_cast<char>(damaged[at] ^ flip);
            testing::CapturingServices services;
            RunRequest request{.name = "damaged", .source = damaged, .services = &services};
            RunResult result = run_program(request);
            EXPECT_LE(result.status, 0);
        }
    }
}

}  // namespace
}  // namespace orvane

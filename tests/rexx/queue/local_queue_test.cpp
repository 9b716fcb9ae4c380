/*
 * Checks the in-memory queue and the stack of named queues by adding lines, then pulling them back
 * and comparing the order. The first tests drive a LocalQueue directly, including its numbered
 * buffers. The later ones go through QueueStack, which finds queues by name and keeps one of them
 * current, beginning with SESSION. Errors come back in two ways: most as a QueueStatus, an
 * unsupported time-out as a RexxError.
 */
#include <gtest/gtest.h>

#include "rexx/messages/errors.h"
#include "rexx/queue/queue_stack.h"

using namespace orvane;
using namespace orvane::queue;

namespace {

// Joins the remaining lines, each ended by ";", until a pull returns no line. This empties the
// queue, so checks on its contents must come first.
std::string pull_all(Queue& queue) {
    std::string lines;
    while (auto line = queue.pull(false).line) lines += *line + ";";
    return lines;
}

TEST(LocalQueue, PushGoesOnTopAndQueueAtTheBottom) {
    LocalQueue queue("Q");
    queue.add("a", true);
    queue.add("b", true);
    queue.add("c", false);
    EXPECT_EQ(pull_all(queue), "b;a;c;");
    EXPECT_EQ(queue.pull(false).status, QueueStatus::empty);
}

// The second make_buffer() answers 1 again because clear() removed the earlier buffer as well as
// the lines. Then y, in the newer buffer, comes out before x although both were added at the
// bottom.
TEST(LocalQueue, BuffersHideOlderLines) {
    LocalQueue queue("Q");
    EXPECT_EQ(queue.make_buffer(), 1);
    queue.clear();
    queue.add("x", false);
    EXPECT_EQ(queue.make_buffer(), 1);
    queue.add("y", false);
    EXPECT_EQ(queue.pull(false).line, "y");
    EXPECT_EQ(queue.pull(false).line, "x");
    EXPECT_EQ(queue.buffer_count(), 1);
}

TEST(LocalQueue, DroppingBuffers) {
    struct Case {
        const char* name;
        std::int64_t n;
        // The number of the newest buffer left, or -2 when the request names no existing buffer
        // and nothing is dropped.
        std::int64_t answer;
        const char* left;
    };
    const Case cases[] = {
        {"the newest buffer", -1, 1, "b;a;"},
        {"from buffer 1 up", 1, 0, "a;"},
        {"buffer 0 is only emptied", 0, 0, ""},
        {"a buffer beyond the top", 5, -2, "c;b;a;"},
        {"counting back beyond the base", -4, -2, "c;b;a;"},
    };
    for (const auto& c : cases) {
        // Each case starts with a in buffer 0, b in buffer 1 and c in buffer 2. Dropping -1
        // removes only buffer 2, leaving "b;a;" and answer 1; dropping 1 removes buffers 1 and 2.
        LocalQueue queue("Q");
        queue.add("a", true);
        queue.make_buffer();
        queue.add("b", true);
        queue.make_buffer();
        queue.add("c", true);
        QueueStatus status;
        EXPECT_EQ(queue.drop_buffers(c.n), c.answer) << c.name;
        EXPECT_EQ(pull_all(queue), c.left) << c.name;
        EXPECT_EQ(queue.count(status), 0) << c.name;
    }
}

TEST(QueueStack, NamedQueuesAreCreatedSetAndDeleted) {
    QueueStack stack;
    EXPECT_EQ(stack.current_name(), "SESSION");
    EXPECT_EQ(stack.create("work").name, "WORK");
    // Names are folded to upper case, so this one is already taken and the stack makes up another.
    auto again = stack.create("WORK");
    EXPECT_TRUE(again.generated);
    EXPECT_EQ(again.name.front(), 'S');
    EXPECT_EQ(stack.create("session").status, QueueStatus::not_allowed);

    // set_current() returns the name that was current before, not the new one.
    EXPECT_EQ(stack.set_current("work"), "SESSION");
    stack.current().add("line", false);
    EXPECT_EQ(stack.set_current("other"), "WORK");
    EXPECT_EQ(stack.find(std::string_view("Work")).queue->pull(false).line, "line");
    // Deleting any queue makes the session queue current.
    EXPECT_EQ(stack.remove("work"), QueueStatus::ok);
    EXPECT_EQ(stack.current_name(), "SESSION");
    // OTHER was only named by set, never created.
    EXPECT_EQ(stack.remove("other"), QueueStatus::no_such_queue);
    EXPECT_EQ(stack.remove("session"), QueueStatus::not_allowed);
    EXPECT_EQ(stack.find(std::string_view("gone")).queue, nullptr);
}

// Buffers are listed newest first, the line count covers all of them, and the tab is shown as "?".
TEST(QueueStack, TheListingShowsEachBuffer) {
    QueueStack stack;
    stack.current().add("a\tb", false);
    stack.make_buffer();
    stack.current().add("c", false);
    EXPECT_EQ(stack.listing(),
              "==> Name: SESSION\n==> Lines: 2\n==> Buffer: 1\n\"c\"\r\n==> Buffer: 0\n\"a?b\"\r\n==> End of Stack\n");
}

TEST(QueueStack, TimeOutsAreOnlyForRemoteQueues) {
    QueueStack stack;
    try {
        stack.set_timeout(5);
        FAIL();
    } catch (const RexxError& error) {
        EXPECT_EQ(error.number, 94);
        EXPECT_EQ(error.subcode, 111);
    }
}

}  // namespace

namespace {

TEST(QueueStack, TheOptionsDecideWhichNamesAreOnAServer) {
    EXPECT_TRUE(is_external_name("q@host:1"));
    EXPECT_FALSE(is_external_name("q"));
    EXPECT_FALSE(is_external_name("q@host:1", QueueNaming::all_internal));
    EXPECT_TRUE(is_external_name("q", QueueNaming::all_external));
    // An empty name stays internal even when all names are meant to be external.
    EXPECT_FALSE(is_external_name("", QueueNaming::all_external));
    QueueStack stack;
    stack.naming = QueueNaming::all_internal;
    // With all names internal, "@" is an ordinary character and no connection is attempted.
    EXPECT_EQ(stack.create("a@b").name, "A@B");
}

}  // namespace

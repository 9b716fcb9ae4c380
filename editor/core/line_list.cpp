/*
 * Keeps a file's lines as linked nodes between two sentinels that exist even in an empty list, so
 * linking and unlinking need no special case at the ends. Lookups by number store the node they
 * reach in position_, and the next lookup may start there. Every insertion or removal therefore
 * has to leave position_ naming a live node with its right number, or forget it.
 */
#include "editor/core/line_list.h"

#include "editor/screen/pending_prefix.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace pux {

bool LineNode::has_name(std::string_view name) const {
    return line_names && std::find(line_names->begin(), line_names->end(), name) != line_names->end();
}

LineList::LineList() : top_(new LineNode), bottom_(new LineNode) {
    top_->text = top_of_file_text;
    bottom_->text = bottom_of_file_text;
    top_->next = bottom_;
    bottom_->prev = top_;
}

LineList::~LineList() {
    // The next pointer is read before the node is deleted; the walk takes both sentinels too.
    for (LineNode* node = top_; node;) delete std::exchange(node, node->next);
}

// Delegating to the default constructor first gives this list sentinels to swap away, so the
// source is left a valid empty list.
LineList::LineList(LineList&& other) noexcept : LineList() {
    std::swap(top_, other.top_);
    std::swap(bottom_, other.bottom_);
    std::swap(count_, other.count_);
    other.forget_position();
}

LineList& LineList::operator=(LineList&& other) noexcept {
    if (this != &other) {
        std::swap(top_, other.top_);
        std::swap(bottom_, other.bottom_);
        std::swap(count_, other.count_);
        // After the swap each remembered node belongs to the other list, so both positions are
        // dropped.
        forget_position();
        other.forget_position();
    }
    return *this;
}

LineNode* LineList::find_line(LineNumber n) const {
    if (n <= 0) return top_;
    if (n > count_) return bottom_;
    // Walk from whichever of the three known places is nearest.
    LineNode* node = top_;
    LineNumber at = 0;
    LineNumber best = n;
    if (count_ + 1 - n < best) {
        node = bottom_;
        at = count_ + 1;
        best = count_ + 1 - n;
    }
    if (position_.node && std::abs(position_.number - n) < best) {
        node = position_.node;
        at = position_.number;
    }
    for (; at < n; ++at) node = node->next;
    for (; at > n; --at) node = node->prev;
    position_ = {node, n};
    return node;
}

LineNumber LineList::number_of(const LineNode* line) const {
    if (line == top_) return 0;
    if (line == bottom_) return count_ + 1;
    if (line == position_.node) return position_.number;
    // Walk outward from the remembered position (or the top) in both directions at once.
    const LineNode* forward = position_.node ? position_.node : top_;
    const LineNode* backward = forward;
    LineNumber start = position_.node ? position_.number : 0;
    for (LineNumber step = 1;; ++step) {
        if (forward) forward = forward->next;
        if (backward) backward = backward->prev;
        if (forward == line) return start + step;
        if (backward == line) return start - step;
        if (!forward && !backward) return -1;
    }
}

LineNode* LineList::insert_after(LineNumber after, std::string text) {
    after = std::clamp<LineNumber>(after, 0, count_);
    return insert_after(find_line(after), after, std::move(text));
}

LineNode* LineList::insert_after(LineNode* after, LineNumber after_number, std::string text) {
    auto* node = new LineNode;
    node->text = std::move(text);
    node->prev = after;
    node->next = after->next;
    after->next->prev = node;
    after->next = node;
    ++count_;
    if (position_.node && position_.number > after_number) ++position_.number;
    return node;
}

LineNode* LineList::append(std::string text) {
    return insert_after(bottom_->prev, count_, std::move(text));
}

// Leaves position_ alone, so callers must move it off the deleted node.
void LineList::unlink(LineNode* node) {
    // A pending prefix command goes with its line.
    if (node->pending) node->pending->line = nullptr;
    node->prev->next = node->next;
    node->next->prev = node->prev;
    delete node;
    --count_;
}

void LineList::erase(LineNumber n) {
    if (n < 1 || n > count_) return;
    LineNode* node = find_line(n);
    position_ = {node->prev, n - 1};
    unlink(node);
}

void LineList::erase_range(LineNumber first, LineNumber last) {
    first = std::max<LineNumber>(first, 1);
    last = std::min(last, count_);
    if (first > last) return;
    LineNode* node = find_line(first);
    // Kept because the line before the range survives and can be remembered afterwards.
    LineNode* before = node->prev;
    for (LineNumber n = first; n <= last; ++n) {
        LineNode* next = node->next;
        unlink(node);
        node = next;
    }
    position_ = {before, first - 1};
}

void LineList::clear() {
    erase_range(1, count_);
}

}  // namespace pux

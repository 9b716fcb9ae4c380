// The internal commands and aliases as a balanced search tree keyed by name, ignoring case. A row's
// separator count says after how many characters a separator must follow for a word to match (0:
// the name also matches as the start of a longer word); an alias row carries its text instead of
// a handler.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qyrn/libQyrn/scanners.h"

namespace qyrn {

template <typename Handler>
struct CommandRow {
    std::string name;
    Handler handler{};
    std::string alias;  // the alias text, when is_alias
    int separator_after = 0;
    bool is_alias = false;
    bool writes_no_files = false;  // running it cannot change a file (a script being read, say)
};

template <typename Handler>
struct CommandMatch {
    const CommandRow<Handler>* row;
    size_t name_length;
};

template <typename Handler>
class CommandTree {
public:
    using Row = CommandRow<Handler>;

    CommandTree() = default;
    explicit CommandTree(std::vector<Row> rows) { build(std::move(rows)); }

    // The node whose name begins the text (and is followed by a separator where the row asks).
    std::optional<CommandMatch<Handler>> lookup(std::string_view text) const {
        const Node* node = root_.get();
        while (node) {
            std::string_view name = node->row.name;
            int order = compare_ignore_case(text.substr(0, name.size()), name);
            if (order == 0) {
                size_t p = static_cast<size_t>(node->row.separator_after);
                if (p == 0 || p >= text.size() || is_separator(text[p]))
                    return CommandMatch<Handler>{&node->row, name.size()};
                order = compare_ignore_case(text, name);
            }
            node = order > 0 ? node->right.get() : node->left.get();
        }
        return std::nullopt;
    }

    bool contains(std::string_view name) const { return find_node(name) != nullptr; }

    // Adds the row and rebalances; an existing name is left as it is.
    bool add(Row row) {
        if (row.name.empty() || contains(row.name)) return false;
        std::vector<Row> rows = flatten();
        rows.push_back(std::move(row));
        build(std::move(rows));
        return true;
    }

    // The node of exactly that name takes the row's alias text and flags.
    bool replace(const Row& row) {
        Node* node = find_node(row.name);
        if (!node) return false;
        node->row.alias = row.alias;
        node->row.is_alias = row.is_alias;
        node->row.separator_after = row.separator_after;
        return true;
    }

    size_t size() const { return count(root_.get()); }
    int depth() const { return depth_of(root_.get()); }

private:
    struct Node {
        Row row;
        std::unique_ptr<Node> left, right;
    };

    Node* find_node(std::string_view name) const {
        Node* node = root_.get();
        while (node) {
            int order = compare_ignore_case(name, node->row.name);
            if (order == 0) return node;
            node = order > 0 ? node->right.get() : node->left.get();
        }
        return nullptr;
    }

    void insert(Row row) {
        std::unique_ptr<Node>* slot = &root_;
        while (*slot) {
            int order = compare_ignore_case(row.name, (*slot)->row.name);
            if (order == 0) return;
            slot = order > 0 ? &(*slot)->right : &(*slot)->left;
        }
        *slot = std::make_unique<Node>(Node{std::move(row), nullptr, nullptr});
    }

    // Rows numbered 1 to n: the middle first, then the middles of each half, so the tree is balanced.
    void insert_range(std::vector<Row>& rows, size_t lo, size_t hi) {
        size_t c = (lo + hi) / 2;
        if (c == lo) return;
        insert(rows[c - 1]);
        insert_range(rows, lo, c);
        insert_range(rows, c, hi);
    }

    void build(std::vector<Row> rows) {
        std::sort(rows.begin(), rows.end(),
                  [](const Row& a, const Row& b) { return compare_ignore_case(a.name, b.name) < 0; });
        root_.reset();
        size_t n = rows.size();
        if (n == 0) return;
        size_t first = (n + 1) / 2;
        insert(rows[first - 1]);
        insert_range(rows, 0, first);
        insert_range(rows, first, n + 1);
    }

    std::vector<Row> flatten() const {
        std::vector<Row> rows;
        collect(root_.get(), rows);
        return rows;
    }
    static void collect(const Node* node, std::vector<Row>& rows) {
        if (!node) return;
        collect(node->left.get(), rows);
        rows.push_back(node->row);
        collect(node->right.get(), rows);
    }
    static size_t count(const Node* node) { return node ? 1 + count(node->left.get()) + count(node->right.get()) : 0; }
    static int depth_of(const Node* node) {
        return node ? 1 + std::max(depth_of(node->left.get()), depth_of(node->right.get())) : 0;
    }

    std::unique_ptr<Node> root_;
};

}  // namespace qyrn

// The cursor of a scrolled list: the tree, the directory choice, the history and the completion
// lists all move the same way over n entries shown in a window of a number of rows.
#pragma once

#include <algorithm>

namespace drumo {

struct ListCursor {
    int first = 0;  // the entry on the top row
    int row = 0;    // the cursor's row
    int count = 0;  // entries
    int rows = 1;   // rows of the window

    int current() const { return first + row; }

    // Each move returns false (and changes nothing) when it cannot go.
    bool down() {
        if (current() + 1 >= count) return false;
        if (row + 1 < rows)
            ++row;
        else
            ++first;
        return true;
    }
    bool up() {
        if (current() <= 0) return false;
        if (row > 0)
            --row;
        else
            --first;
        return true;
    }
    bool page_down() {
        if (current() >= count - 1) return false;
        if (row < rows - 1) {
            row = std::min(rows - 1, count - 1 - first);
        } else if (current() + rows < count) {
            first += rows;
        } else {
            first = std::max(count - rows, 0);
            row = count - 1 - first;
        }
        return true;
    }
    bool page_up() {
        if (current() <= 0) return false;
        if (row > 0) {
            row = 0;
        } else {
            first = std::max(first - rows, 0);
            row = 0;
        }
        return true;
    }
    bool home() {
        if (first == 0 && row == 0) return false;
        first = row = 0;
        return true;
    }
    void end() {
        first = std::max(count - rows, 0);
        row = std::max(count - 1 - first, 0);
    }
    // Keeps the cursor on its entry after the window changed size or the list shrank.
    void fit() {
        if (count <= 0) {
            first = row = 0;
            return;
        }
        int at = std::min(current(), count - 1);
        if (first > at) first = at;
        row = at - first;
        if (row >= rows) {
            first += row - rows + 1;
            row = rows - 1;
        }
    }
    // Puts the cursor on an entry, scrolling as little as needed.
    void show(int index) {
        if (index < first) {
            first = index;
            row = 0;
        } else if (index >= first + rows) {
            first = index - rows + 1;
            row = rows - 1;
        } else {
            row = index - first;
        }
    }
};

}  // namespace drumo

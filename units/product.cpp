/*
 * Combines, cancels and compares quantities by moving strings between name lists. Multiplying and
 * dividing drain the second operand: its names go into the first and leave holes behind, while its
 * factor stays. Cancelling walks both lists in step, so sortnames must run before cancelcommon;
 * cancelled names become holes, which the comparison steps over.
 */
#include "units/product.h"

#include <algorithm>

namespace units {

void clearproduct(UnitProduct& product) {
    product.numerator.clear();
    product.denominator.clear();
    product.factor = 1.0;
}

void releasenames(UnitProduct& product) {
    product.numerator.clear();
    product.denominator.clear();
}

ResultCode moveproductnames(NameList& to, NameList& from) {
    // The cursor need not go back, since the entries behind it are filled. Moving [a, b] into [x,
    // "", y] gives [x, a, y, b].
    size_t cursor = 0;
    for (std::string& name : from) {
        if (name.empty()) continue;
        while (cursor < to.size() && !to[cursor].empty()) ++cursor;
        // A hole below the limit can still be used when the list is full. Names moved before the
        // overflow stay in to.
        if (cursor >= UnitProduct::max_names) return ResultCode::product_overflow;
        if (cursor == to.size()) to.emplace_back();
        to[cursor] = std::move(name);
        name.clear();
    }
    return ResultCode::success;
}

ResultCode productmultiply(UnitProduct& a, UnitProduct& b) {
    a.factor *= b.factor;
    if (auto code = moveproductnames(a.numerator, b.numerator); code != ResultCode::success) return code;
    return moveproductnames(a.denominator, b.denominator);
}

ResultCode productdivide(UnitProduct& a, UnitProduct& b) {
    a.factor /= b.factor;
    // Dividing by a fraction multiplies by its inverse, so b's denominator joins a's numerator.
    if (auto code = moveproductnames(a.numerator, b.denominator); code != ResultCode::success) return code;
    return moveproductnames(a.denominator, b.numerator);
}

void flipproduct(UnitProduct& product) {
    std::swap(product.numerator, product.denominator);
    product.factor = 1.0 / product.factor;
}

void sortnames(UnitProduct& product) {
    std::sort(product.numerator.begin(), product.numerator.end());
    std::sort(product.denominator.begin(), product.denominator.end());
}

void cancelcommon(UnitProduct& product) {
    NameList& top = product.numerator;
    NameList& bottom = product.denominator;
    size_t n = 0;
    size_t d = 0;
    while (n < top.size() && d < bottom.size()) {
        int order = bottom[d].compare(top[n]);
        // One pair goes per match: m m s over m leaves a hole, m and s above and a hole below.
        if (order == 0) {
            top[n].clear();
            bottom[d].clear();
            ++n;
            ++d;
        } else if (order < 0) {
            ++d;
        } else {
            ++n;
        }
    }
}

bool skipnone(const std::string*) {
    return false;
}

static bool listsdiffer(const NameList& a, const NameList& b, const SkipTest& skip) {
    size_t i = 0;
    size_t j = 0;
    auto skippable = [&](const NameList& list, size_t at) {
        // The test is also asked at the end of a list, with nullptr. It must answer false there,
        // or the index would advance for ever.
        if (at >= list.size()) return skip(nullptr);
        return list[at].empty() || skip(&list[at]);
    };
    for (;;) {
        if (skippable(a, i)) {
            ++i;
            continue;
        }
        if (skippable(b, j)) {
            ++j;
            continue;
        }
        bool a_ends = i >= a.size();
        bool b_ends = j >= b.size();
        if (a_ends && b_ends) return false;
        if (a_ends || b_ends || a[i] != b[j]) return true;
        ++i;
        ++j;
    }
}

bool productsdiffer(const UnitProduct& a, const UnitProduct& b, const SkipTest& skip) {
    return listsdiffer(a.numerator, b.numerator, skip) || listsdiffer(a.denominator, b.denominator, skip);
}

bool has_no_names(const UnitProduct& product) {
    auto empty = [](const NameList& list) {
        return std::all_of(list.begin(), list.end(), [](const std::string& name) { return name.empty(); });
    };
    return empty(product.numerator) && empty(product.denominator);
}

}  // namespace units

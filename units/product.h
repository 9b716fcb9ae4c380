// A quantity: a numeric factor times a product of unit names over a product of unit names, and the
// arithmetic on such products. Repetition expresses powers (m^3 is three "m"); an empty name is a
// hole left where a name was moved or cancelled, and every operation passes over it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "units/result_code.h"

namespace units {

using NameList = std::vector<std::string>;

struct UnitProduct {
    // Each list holds at most this many entries, holes included.
    static constexpr size_t max_names = 99;

    NameList numerator;
    NameList denominator;
    double factor = 1.0;

    bool operator==(const UnitProduct&) const = default;
};

// Both lists empty, factor 1.
void clearproduct(UnitProduct& product);
// Both lists empty; the factor stays.
void releasenames(UnitProduct& product);

// Moves the names of from into the holes of to, then onto its end; from keeps holes where they were.
// On overflow the move stops where it was, with product_overflow.
ResultCode moveproductnames(NameList& to, NameList& from);
ResultCode productmultiply(UnitProduct& a, UnitProduct& b);
ResultCode productdivide(UnitProduct& a, UnitProduct& b);
void flipproduct(UnitProduct& product);
void sortnames(UnitProduct& product);
// Both lists sorted: removes each name found in both, one occurrence from each side at a time.
void cancelcommon(UnitProduct& product);

// Answers whether a name may be passed over in a comparison; nullptr stands for the end of a list.
using SkipTest = std::function<bool(const std::string* name)>;
bool skipnone(const std::string* name);
// False when a and b hold the same names, apart from those the test skips; factors are not compared.
bool productsdiffer(const UnitProduct& a, const UnitProduct& b, const SkipTest& skip);

bool has_no_names(const UnitProduct& product);

}  // namespace units

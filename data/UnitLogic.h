#pragma once
#include <string>
#include <vector>

namespace Quillory {

// Short numbers with magnitude letters for coins, prices and rewards, and shortened texts.
class UnitLogic {
public:
    // "", "k", "m", "b", "t", "q", "Q", "s", "S": 10^0 to 10^24 in steps of 10^3.
    static const std::vector<std::string>& getUnits();
    // The number divided down to its letter, rounded to two decimals (halves to even) after the
    // letter is chosen, in its shortest form: 1234 gives "1.23k", 999999 gives "1000k".
    static std::string toUnit(double num);
    // `s` cut to `length` characters (code points), back to its last space when it has one
    // after its start, followed by "..."; unchanged when it is no longer than `length`.
    static std::string substring(const std::string& s, int length);
};

}  // namespace Quillory

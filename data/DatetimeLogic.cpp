#include "data/DatetimeLogic.h"

#include <cmath>
#include <cstdlib>

#include "engine/platform/Clock.h"

namespace Quillory {

namespace {

// A whole number, cut toward zero, written with at least two digits (more when needed).
std::string twoDigits(double value) {
    double whole = std::trunc(value);
    if (!std::isfinite(whole)) whole = 0;
    long long n = (long long)whole;
    std::string digits = std::to_string(std::llabs(n));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return n < 0 ? "-" + digits : digits;
}

}  // namespace

engine::DateTime DatetimeLogic::getNow() { return engine::Clock::now(); }

std::string DatetimeLogic::toCountDownStr(double seconds) {
    return twoDigits(std::fmod(seconds, 3600.0) / 60.0) + ":" + twoDigits(std::fmod(seconds, 60.0));
}

std::string DatetimeLogic::toStr(double seconds) {
    return twoDigits(seconds / 3600.0) + ":" + twoDigits(std::fmod(seconds, 3600.0) / 60.0);
}

}  // namespace Quillory

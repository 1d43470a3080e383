#pragma once
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

// A failed ASSERT inside a fixture's helper returns from the helper only, and the test's next
// line then uses what the helper could not make (a board that is not there). Called after the
// helper's checks, this ends the test too: the test runner reports the exception as a failure.
inline void stopTestOnHelperFailure(const char* helper) {
    if (::testing::Test::HasFatalFailure()) throw std::runtime_error(std::string(helper) + " failed, so the test stops");
}

#pragma once

#include <string>
#include <vector>

namespace acorn::testing {

// Every test of the suite fails on a failure line (platform::Log::Failure: a component, routine
// or trigger that threw, a check that did not hold) that it did not declare, so a fault the
// frame loop survives still fails the test that met it.

// Declares, for the running test only, that failure lines containing `part` are expected.
void ExpectLoggedFailure(std::string part);

// A failure line that reached the running test another way (the log of a game it ran).
void RecordFailure(const std::string& line);

// The failure lines logged so far in the running test, expected or not.
std::vector<std::string> LoggedFailures();

}  // namespace acorn::testing

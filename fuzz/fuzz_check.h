#pragma once
// A property a fuzz target checks beyond "no crash": when it does not hold, the input is a
// finding, so the run stops there and libFuzzer keeps the input.

namespace velmoran {

void FuzzCheck(bool holds, const char* property);

} // namespace velmoran

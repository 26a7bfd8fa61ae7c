#pragma once
// Wipes a buffer of key material or secret text when the scope that uses it ends, on every path.

#include "secure_wipe.h"

namespace velmoran {

template <class Bytes>
class WipeOnExit {
public:
    explicit WipeOnExit(Bytes& bytes) : bytes_(bytes) {}
    ~WipeOnExit() { SecureWipe(bytes_.data(), bytes_.size()); }
    WipeOnExit(const WipeOnExit&) = delete;
    WipeOnExit& operator=(const WipeOnExit&) = delete;

private:
    Bytes& bytes_;
};

} // namespace velmoran

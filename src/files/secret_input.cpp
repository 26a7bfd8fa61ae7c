#include "secret_input.h"

#include "secure_wipe.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace velmoran {

void AppendWithoutCopies(std::string& secret, std::string_view more)
{
    if (secret.size() + more.size() > secret.capacity()) {
        std::string larger;
        larger.reserve(std::max(secret.capacity() * 2, secret.size() + more.size()));
        larger.assign(secret); // fits the reserved storage: no other copy is made
        SecureWipe(secret.data(), secret.size());
        secret.swap(larger);
    }
    secret.append(more);
}

WipedInputBuffer::~WipedInputBuffer() { SecureWipe(buffer_.data(), buffer_.size()); }

WipedInputBuffer::int_type WipedInputBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    // What was read before is no longer needed by anyone.
    SecureWipe(buffer_.data(), buffer_.size());
    ssize_t got = 0;
    do
        got = ::read(fd_, buffer_.data(), buffer_.size());
    while (got < 0 && errno == EINTR);
    // The stream catches this and sets its badbit: an input cut by an error is not its end.
    if (got < 0)
        throw std::system_error(errno, std::generic_category(), "standard input");
    if (got == 0)
        return traits_type::eof();
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(*gptr());
}

} // namespace velmoran

#pragma once

#include <string>

namespace velmoran {

// The deciphered About text, ready for the About page.
std::string LoadAboutText();

} // namespace velmoran

#pragma once
// The structural estimators end in a quadratic equation whose root near a known value is the
// answer.

#include <cmath>

namespace velmoran {

// The root of a x^2 + b x + c = 0 nearest `near`; the vertex when there is no real root, and
// `near` when the equation says nothing.
inline double RootNear(double a, double b, double c, double near)
{
    const double scale = std::abs(a) + std::abs(b) + std::abs(c);
    if (scale == 0)
        return near;
    if (std::abs(a) < 1e-12 * scale)
        return std::abs(b) < 1e-12 * scale ? near : -c / b;
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0)
        return -b / (2 * a);
    // The two roots without cancellation between b and the square root.
    const double q = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
    const double first = q / a;
    const double second = q != 0 ? c / q : first;
    return std::abs(first - near) <= std::abs(second - near) ? first : second;
}

} // namespace velmoran

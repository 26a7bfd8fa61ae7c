#pragma once
// Serpent's S-boxes S0-S7 and their inverses in bitslice form: word r_i holds bit i of the
// 4-bit S-box input in each of its 32 positions. Each formula was found by a search over
// circuits of AND, OR, XOR and NOT on 4-input truth tables that share intermediate results
// between the four output bits; a test checks every formula against the S-box tables.

#include <cstdint>

namespace velmoran::serpent {

struct Words {
    std::uint32_t r0, r1, r2, r3;
};

// 18 gates
inline void S0(Words& x) noexcept
{
    const std::uint32_t r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const std::uint32_t t0 = r0 | r3;
    const std::uint32_t t1 = r2 ^ t0;
    const std::uint32_t t2 = r1 ^ t1;
    const std::uint32_t t3 = r2 | t2;
    const std::uint32_t t4 = r0 & t1;
    const std::uint32_t t5 = r3 ^ t4;
    const std::uint32_t t6 = t3 & t5;
    const std::uint32_t t7 = r1 ^ t6;
    const std::uint32_t t8 = r0 ^ t7;
    const std::uint32_t t9 = r2 | t6;
    const std::uint32_t t10 = r0 ^ t9;
    const std::uint32_t t11 = t8 & t10;
    const std::uint32_t t12 = t5 ^ t11;
    const std::uint32_t t13 = ~t12;
    const std::uint32_t t14 = r2 & t8;
    const std::uint32_t t15 = t12 | t14;
    const std::uint32_t t16 = t10 ^ t15;
    const std::uint32_t t17 = ~t16;
    x.r0 = t17;
    x.r1 = t13;
    x.r2 = t8;
    x.r3 = t2;
}

// 17 gates
inline void S1(Words& x) noexcept
{
    const std::uint32_t r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const std::uint32_t t0 = ~r1;
    const std::uint32_t t1 = r0 | t0;
    const std::uint32_t t2 = r3 ^ t1;
    const std::uint32_t t3 = r2 ^ t2;
    const std::uint32_t t4 = r1 & r3;
    const std::uint32_t t5 = r0 & r2;
    const std::uint32_t t6 = t3 | t5;
    const std::uint32_t t7 = r1 ^ t6;
    const std::uint32_t t8 = t4 | t7;
    const std::uint32_t t9 = r0 ^ t8;
    const std::uint32_t t10 = r2 ^ t9;
    const std::uint32_t t11 = t2 | t4;
    const std::uint32_t t12 = t10 & t11;
    const std::uint32_t t13 = r0 ^ t12;
    const std::uint32_t t14 = t9 | t13;
    const std::uint32_t t15 = t10 ^ t14;
    const std::uint32_t t16 = t1 ^ t15;
    x.r0 = t16;
    x.r1 = t9;
    x.r2 = t3;
    x.r3 = t13;
}

// 15 gates
inline void S2(Words& x) noexcept
{
    const std::uint32_t r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const std::uint32_t t0 = r0 | r2;
    const std::uint32_t t1 = r3 ^ t0;
    const std::uint32_t t2 = r1 ^ t1;
    const std::uint32_t t3 = r0 ^ t2;
    const std::uint32_t t4 = r2 ^ t3;
    const std::uint32_t t5 = r1 | t4;
    const std::uint32_t t6 = t1 ^ t5;
    const std::uint32_t t7 = ~t6;
    const std::uint32_t t8 = r0 | r3;
    const std::uint32_t t9 = r1 ^ t8;
    const std::uint32_t t10 = t6 & t9;
    const std::uint32_t t11 = t4 ^ t10;
    const std::uint32_t t12 = r1 ^ t11;
    const std::uint32_t t13 = t8 ^ t11;
    const std::uint32_t t14 = t6 ^ t13;
    x.r0 = t3;
    x.r1 = t14;
    x.r2 = t12;
    x.r3 = t7;
}

// 16 gates
inline void S3(Words& x) noexcept
{
    const std::uint32_t r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const std::uint32_t t0 = r0 & r1;
    const std::uint32_t t1 = r1 & r3;
    const std::uint32_t t2 = r2 ^ t1;
    const std::uint32_t t3 = t0 | t2;
    const std::uint32_t t4 = r3 ^ t3;
    const std::uint32_t t5 = r0 ^ t4;
    const std::uint32_t t6 = r0 | r3;
    const std::uint32_t t7 = t0 ^ t6;
    const std::uint32_t t8 = t5 & t7;
    const std::uint32_t t9 = t2 ^ t8;
    const std::uint32_t t10 = r1 ^ t9;
    const std::uint32_t t11 = t7 | t10;
    const std::uint32_t t12 = t4 ^ t11;
    const std::uint32_t t13 = t5 | t12;
    const std::uint32_t t14 = t7 ^ t13;
    const std::uint32_t t15 = t5 ^ t14;
    x.r0 = t15;
    x.r1 = t12;
    x.r2 = t5;
    x.r3 = t10;
}

// 19 gates
inline void S4(Words& x) noexcept
{
    const std::uint32_t r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const std::uint32_t t0 = r1 | r2;
    const std::uint32_t t1 = r0 | r1;
    const std::uint32_t t2 = r3 & t1;
    const std::uint32_t t3 = t0 ^ t2;
    const std::uint32_t t4 = r0 ^ t3;
    const std::uint32_t t5 = r1 & t4;
    const std::uint32_t t6 = ~r3;
    const std::uint32_t t7 = r0 | t6;
    const std::uint32_t t8 = t5 ^ t7;
    const std::uint32_t t9 = r2 ^ t8;
    const std::uint32_t t10 = t3 ^ t5;
    const std::uint32_t t11 = t9 & t10;
    const std::uint32_t t12 = t4 ^ t11;
    const std::uint32_t t13 = r1 ^ t12;
    const std::uint32_t t14 = t1 ^ t8;
    const std::uint32_t t15 = t9 & t14;
    const std::uint32_t t16 = t10 ^ t15;
    const std::uint32_t t17 = r1 ^ t16;
    const std::uint32_t t18 = ~t17;
    x.r0 = t9;
    x.r1 = t18;
    x.r2 = t13;
    x.r3 = t4;
}

// 15 gates
inline void S5(Words& x) noexcept
{
    const std::uint32_t r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const std::uint32_t t0 = r0 ^ r1;
    const std::uint32_t t1 = r0 ^ r3;
    const std::uint32_t t2 = t0 | t1;
    const std::uint32_t t3 = r2 ^ t2;
    const std::uint32_t t4 = r0 ^ t3;
    const std::uint32_t t5 = ~t4;
    const std::uint32_t t6 = r3 | t4;
    const std::uint32_t t7 = t0 ^ t6;
    const std::uint32_t t8 = ~t7;
    const std::uint32_t t9 = r1 | t5;
    const std::uint32_t t10 = t1 ^ t9;
    const std::uint32_t t11 = t7 | t10;
    const std::uint32_t t12 = t3 ^ t11;
    const std::uint32_t t13 = t0 | t6;
    const std::uint32_t t14 = t10 ^ t13;
    x.r0 = t5;
    x.r1 = t8;
    x.r2 = t14;
    x.r3 = t12;
}

// 16 gates
inline void S6(Words& x) noexcept
{
    const std::uint32_t r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const std::uint32_t t0 = r0 & r3;
    const std::uint32_t t1 = r2 ^ t0;
    const std::uint32_t t2 = r1 ^ t1;
    const std::uint32_t t3 = ~t2;
    const std::uint32_t t4 = r1 & t1;
    const std::uint32_t t5 = r0 & t1;
    const std::uint32_t t6 = r3 ^ t5;
    const std::uint32_t t7 = t4 | t6;
    const std::uint32_t t8 = t3 ^ t7;
    const std::uint32_t t9 = r0 ^ t8;
    const std::uint32_t t10 = t3 & t9;
    const std::uint32_t t11 = r1 | t10;
    const std::uint32_t t12 = t6 ^ t11;
    const std::uint32_t t13 = t9 | t12;
    const std::uint32_t t14 = t9 ^ t13;
    const std::uint32_t t15 = t1 ^ t14;
    x.r0 = t9;
    x.r1 = t3;
    x.r2 = t12;
    x.r3 = t15;
}

// 19 gates
inline void S7(Words& x) noexcept
{
    const std::uint32_t r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const std::uint32_t t0 = r0 & r3;
    const std::uint32_t t1 = r0 & r2;
    const std::uint32_t t2 = r1 | t1;
    const std::uint32_t t3 = t0 ^ t2;
    const std::uint32_t t4 = r2 ^ t3;
    const std::uint32_t t5 = r0 ^ t4;
    const std::uint32_t t6 = r1 & r3;
    const std::uint32_t t7 = r3 ^ t4;
    const std::uint32_t t8 = t6 | t7;
    const std::uint32_t t9 = t1 ^ t8;
    const std::uint32_t t10 = r0 ^ t9;
    const std::uint32_t t11 = t3 ^ t6;
    const std::uint32_t t12 = t5 & t11;
    const std::uint32_t t13 = t9 ^ t12;
    const std::uint32_t t14 = r1 ^ t13;
    const std::uint32_t t15 = t6 ^ t14;
    const std::uint32_t t16 = t5 & t15;
    const std::uint32_t t17 = t11 ^ t16;
    const std::uint32_t t18 = ~t17;
    x.r0 = t18;
    x.r1 = t14;
    x.r2 = t10;
    x.r3 = t5;
}

// 17 gates
inline void InverseS0(Words& x) noexcept
{
    const std::uint32_t r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const std::uint32_t t0 = r0 | r1;
    const std::uint32_t t1 = r3 ^ t0;
    const std::uint32_t t2 = r2 ^ t1;
    const std::uint32_t t3 = ~t2;
    const std::uint32_t t4 = r3 & t2;
    const std::uint32_t t5 = r1 & r2;
    const std::uint32_t t6 = r0 ^ t5;
    const std::uint32_t t7 = t4 | t6;
    const std::uint32_t t8 = t3 ^ t7;
    const std::uint32_t t9 = r1 ^ t8;
    const std::uint32_t t10 = r0 ^ r1;
    const std::uint32_t t11 = r3 & t10;
    const std::uint32_t t12 = t7 ^ t11;
    const std::uint32_t t13 = ~t12;
    const std::uint32_t t14 = t9 | t13;
    const std::uint32_t t15 = t0 & t14;
    const std::uint32_t t16 = r2 ^ t15;
    x.r0 = t9;
    x.r1 = t16;
    x.r2 = t3;
    x.r3 = t13;
}

// 18 gates
inline void InverseS1(Words& x) noexcept
{
    const std::uint32_t r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const std::uint32_t t0 = r1 | r3;
    const std::uint32_t t1 = r2 ^ t0;
    const std::uint32_t t2 = r1 ^ t1;
    const std::uint32_t t3 = r0 ^ t2;
    const std::uint32_t t4 = r2 | t3;
    const std::uint32_t t5 = r1 | t3;
    const std::uint32_t t6 = r3 ^ t5;
    const std::uint32_t t7 = t4 & t6;
    const std::uint32_t t8 = t0 ^ t7;
    const std::uint32_t t9 = r0 ^ t8;
    const std::uint32_t t10 = r2 ^ t6;
    const std::uint32_t t11 = t9 & t10;
    const std::uint32_t t12 = t3 ^ t11;
    const std::uint32_t t13 = r2 ^ t12;
    const std::uint32_t t14 = ~t13;
    const std::uint32_t t15 = t4 ^ t14;
    const std::uint32_t t16 = t1 | t15;
    const std::uint32_t t17 = t10 ^ t16;
    x.r0 = t17;
    x.r1 = t9;
    x.r2 = t14;
    x.r3 = t3;
}

// 18 gates
inline void InverseS2(Words& x) noexcept
{
    const std::uint32_t r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const std::uint32_t t0 = r2 ^ r3;
    const std::uint32_t t1 = r1 | t0;
    const std::uint32_t t2 = r3 ^ t1;
    const std::uint32_t t3 = r0 ^ t2;
    const std::uint32_t t4 = r0 | r2;
    const std::uint32_t t5 = t0 & t4;
    const std::uint32_t t6 = r3 | t3;
    const std::uint32_t t7 = r1 & t6;
    const std::uint32_t t8 = t5 ^ t7;
    const std::uint32_t t9 = r1 ^ t0;
    const std::uint32_t t10 = t8 & t9;
    const std::uint32_t t11 = t6 ^ t10;
    const std::uint32_t t12 = r0 ^ t11;
    const std::uint32_t t13 = ~t12;
    const std::uint32_t t14 = t2 ^ t9;
    const std::uint32_t t15 = r0 | t14;
    const std::uint32_t t16 = t13 ^ t15;
    const std::uint32_t t17 = t0 ^ t16;
    x.r0 = t3;
    x.r1 = t8;
    x.r2 = t17;
    x.r3 = t13;
}

// 17 gates
inline void InverseS3(Words& x) noexcept
{
    const std::uint32_t r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const std::uint32_t t0 = r0 | r3;
    const std::uint32_t t1 = r2 | r3;
    const std::uint32_t t2 = r1 & t1;
    const std::uint32_t t3 = t0 ^ t2;
    const std::uint32_t t4 = r2 ^ t3;
    const std::uint32_t t5 = r1 ^ t4;
    const std::uint32_t t6 = t3 & t5;
    const std::uint32_t t7 = r3 ^ t6;
    const std::uint32_t t8 = r0 ^ t7;
    const std::uint32_t t9 = t1 ^ t7;
    const std::uint32_t t10 = r1 ^ t8;
    const std::uint32_t t11 = t9 | t10;
    const std::uint32_t t12 = r3 ^ t11;
    const std::uint32_t t13 = r1 ^ t0;
    const std::uint32_t t14 = t11 & t13;
    const std::uint32_t t15 = r2 ^ t14;
    const std::uint32_t t16 = r0 ^ t15;
    x.r0 = t4;
    x.r1 = t16;
    x.r2 = t8;
    x.r3 = t12;
}

// 16 gates
inline void InverseS4(Words& x) noexcept
{
    const std::uint32_t r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const std::uint32_t t0 = r2 | r3;
    const std::uint32_t t1 = r1 ^ t0;
    const std::uint32_t t2 = r0 & t1;
    const std::uint32_t t3 = r3 ^ t2;
    const std::uint32_t t4 = r2 ^ t3;
    const std::uint32_t t5 = r3 | t4;
    const std::uint32_t t6 = r0 & t5;
    const std::uint32_t t7 = t1 ^ t6;
    const std::uint32_t t8 = r3 ^ t7;
    const std::uint32_t t9 = ~r0;
    const std::uint32_t t10 = t4 | t9;
    const std::uint32_t t11 = t7 ^ t10;
    const std::uint32_t t12 = r3 | t7;
    const std::uint32_t t13 = r2 & t3;
    const std::uint32_t t14 = t12 ^ t13;
    const std::uint32_t t15 = t9 ^ t14;
    x.r0 = t11;
    x.r1 = t4;
    x.r2 = t15;
    x.r3 = t8;
}

// 16 gates
inline void InverseS5(Words& x) noexcept
{
    const std::uint32_t r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const std::uint32_t t0 = r0 & r3;
    const std::uint32_t t1 = r2 ^ t0;
    const std::uint32_t t2 = r1 & t1;
    const std::uint32_t t3 = r3 ^ t2;
    const std::uint32_t t4 = r0 ^ t3;
    const std::uint32_t t5 = r0 & t4;
    const std::uint32_t t6 = ~r1;
    const std::uint32_t t7 = t5 | t6;
    const std::uint32_t t8 = t1 ^ t7;
    const std::uint32_t t9 = r0 & t8;
    const std::uint32_t t10 = t3 ^ t9;
    const std::uint32_t t11 = r1 ^ t10;
    const std::uint32_t t12 = t4 | t11;
    const std::uint32_t t13 = t1 ^ t12;
    const std::uint32_t t14 = r3 ^ t13;
    const std::uint32_t t15 = r1 ^ t14;
    x.r0 = t4;
    x.r1 = t11;
    x.r2 = t15;
    x.r3 = t8;
}

// 16 gates
inline void InverseS6(Words& x) noexcept
{
    const std::uint32_t r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const std::uint32_t t0 = ~r2;
    const std::uint32_t t1 = r0 | t0;
    const std::uint32_t t2 = r3 ^ t1;
    const std::uint32_t t3 = r1 ^ t2;
    const std::uint32_t t4 = r1 | r2;
    const std::uint32_t t5 = r0 ^ r2;
    const std::uint32_t t6 = r1 & t5;
    const std::uint32_t t7 = t3 | t6;
    const std::uint32_t t8 = t4 ^ t7;
    const std::uint32_t t9 = r0 ^ t8;
    const std::uint32_t t10 = t2 | t5;
    const std::uint32_t t11 = t8 ^ t10;
    const std::uint32_t t12 = t3 ^ t11;
    const std::uint32_t t13 = t9 & t12;
    const std::uint32_t t14 = t2 ^ t13;
    const std::uint32_t t15 = ~t14;
    x.r0 = t9;
    x.r1 = t3;
    x.r2 = t15;
    x.r3 = t12;
}

// 17 gates
inline void InverseS7(Words& x) noexcept
{
    const std::uint32_t r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const std::uint32_t t0 = r0 & r1;
    const std::uint32_t t1 = r2 | t0;
    const std::uint32_t t2 = r0 | r1;
    const std::uint32_t t3 = r3 & t2;
    const std::uint32_t t4 = t1 ^ t3;
    const std::uint32_t t5 = r1 ^ t3;
    const std::uint32_t t6 = r3 ^ t4;
    const std::uint32_t t7 = ~t6;
    const std::uint32_t t8 = t5 | t7;
    const std::uint32_t t9 = r0 ^ t8;
    const std::uint32_t t10 = r3 | t9;
    const std::uint32_t t11 = t5 ^ t10;
    const std::uint32_t t12 = r2 ^ t11;
    const std::uint32_t t13 = r0 & t4;
    const std::uint32_t t14 = t12 ^ t13;
    const std::uint32_t t15 = t9 ^ t14;
    const std::uint32_t t16 = t1 ^ t15;
    x.r0 = t12;
    x.r1 = t9;
    x.r2 = t16;
    x.r3 = t4;
}

// The S-box of the key schedule, chosen at run time.
inline void ApplySBox(int index, Words& x) noexcept
{
    switch (index & 7) {
    case 0: return S0(x);
    case 1: return S1(x);
    case 2: return S2(x);
    case 3: return S3(x);
    case 4: return S4(x);
    case 5: return S5(x);
    case 6: return S6(x);
    default: return S7(x);
    }
}

} // namespace velmoran::serpent

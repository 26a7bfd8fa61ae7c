/*
 * Evaluates Serpent's sixteen substitutions as fixed sequences of bitwise operations, so neither a
 * memory address nor a branch depends on the data. Each function replaces the four words of x in
 * place and applies its S-box to all 32 bit positions at once, in every lane when Word is a
 * vector. The cipher's rounds call the functions by name, in S0 to S7 order for encryption and
 * with the inverses in reverse order for decryption. The key schedule picks one by number through
 * ApplySBox.
 */
#pragma once
// Serpent's S-boxes S0-S7 and their inverses in bitslice form: word r_i holds bit i of the
// 4-bit S-box input in each of its 32 positions. The formulas come from a search over circuits
// of AND, OR, XOR and NOT on 4-input truth tables that shares intermediate results between the
// four output bits and favours short dependency chains, since one block leaves the processor
// little else to overlap. A test checks every formula against the S-box tables.

#include <cstdint>

namespace velmoran::serpent {

// Word is a 32-bit word, or a vector of 32-bit lanes that runs the same formulas on several
// blocks at once.
template <class Word>
struct BasicWords {
    // Bits at the same position of the four words form one S-box value, with r0 as the lowest bit:
    // 1, 0, 1, 0 in r0 to r3 is 5. Word needs only the operators ~, &, | and ^ here.
    Word r0, r1, r2, r3;
};

using Words = BasicWords<std::uint32_t>;

// 18 gates, 4 deep
template <class Word>
inline void S0(BasicWords<Word>& x) noexcept
{
    // The inputs are copied first because the results go back into the same x; with the copies,
    // the order of the four assignments at the end does not matter.
    const Word r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const Word t0 = r0 | r3;
    const Word t1 = r1 ^ r2;
    const Word t2 = t0 ^ t1;
    const Word t3 = r2 | r3;
    const Word t4 = t1 ^ t3;
    const Word t5 = r0 ^ r3;
    const Word t6 = r1 | r2;
    const Word t7 = t5 & t6;
    const Word t8 = t4 ^ t7;
    const Word t9 = r0 ^ t7;
    const Word t10 = r0 ^ r2;
    const Word t11 = ~t10;
    // The one complement in this circuit. It is what turns an all-zero input into a nonzero
    // output: t12 becomes 1, which sets t13 and t17, so input 0 gives 3.
    const Word t12 = t2 | t11;
    const Word t13 = t9 ^ t12;
    const Word t14 = r2 ^ t5;
    const Word t15 = r1 ^ t6;
    const Word t16 = t14 | t15;
    const Word t17 = t12 ^ t16;
    x.r0 = t17;
    x.r1 = t13;
    x.r2 = t8;
    x.r3 = t2;
}

// 20 gates, 4 deep
template <class Word>
inline void S1(BasicWords<Word>& x) noexcept
{
    const Word r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const Word t0 = r2 ^ r3;
    const Word t1 = ~r1;
    const Word t2 = r0 | t1;
    const Word t3 = t0 ^ t2;
    // t4 serves two outputs, r0 through t9 and r1 through t18, so a change to it alters both.
    const Word t4 = r0 & t0;
    const Word t5 = r2 & t0;
    const Word t6 = r0 ^ r2;
    const Word t7 = t1 ^ t6;
    const Word t8 = t5 | t7;
    const Word t9 = t4 ^ t8;
    const Word t10 = r2 & t6;
    const Word t11 = r3 & t6;
    const Word t12 = t0 ^ t1;
    // Shared by r3 and r1. For input 1 (only r0 set) t13 is 1, which gives t14 = 1 and t19 = 0;
    // with t3 = 1 and t9 = 0 the result is 12.
    const Word t13 = t11 | t12;
    const Word t14 = t10 ^ t13;
    const Word t15 = r1 & r3;
    const Word t16 = r0 | r1;
    const Word t17 = t15 ^ t16;
    const Word t18 = t4 ^ t17;
    const Word t19 = t13 ^ t18;
    x.r0 = t9;
    x.r1 = t19;
    x.r2 = t3;
    x.r3 = t14;
}

// 16 gates, 9 deep
template <class Word>
inline void S2(BasicWords<Word>& x) noexcept
{
    const Word r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const Word t0 = r0 | r2;
    const Word t1 = r1 ^ r3;
    const Word t2 = t0 ^ t1;
    // The start of the deepest chain in these circuits: t0, t2, t3, t5, t6, t7, t9, t10, t11, each
    // waiting for the one before. t3 and t7 are finished outputs as well as steps on the way.
    const Word t3 = r0 ^ t2;
    const Word t4 = ~r2;
    const Word t5 = t3 ^ t4;
    const Word t6 = r1 | t5;
    const Word t7 = t2 ^ t6;
    const Word t8 = r1 & t5;
    const Word t9 = t4 | t7;
    const Word t10 = t2 & t9;
    const Word t11 = t8 | t10;
    const Word t12 = r3 & t8;
    const Word t13 = r2 | t2;
    const Word t14 = t6 & t13;
    const Word t15 = t12 ^ t14;
    // Input 0 leaves t3, t15 and t11 at 0 and sets t7 through the complement t4, so the result is
    // 8.
    x.r0 = t3;
    x.r1 = t15;
    x.r2 = t11;
    x.r3 = t7;
}

// 19 gates, 4 deep
template <class Word>
inline void S3(BasicWords<Word>& x) noexcept
{
    const Word r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    // There is no complement in this circuit, so input 0 stays 0; AND, OR and XOR cannot make a 1
    // out of zeros.
    const Word t0 = r0 & r3;
    const Word t1 = r1 | t0;
    const Word t2 = r0 | r3;
    const Word t3 = r0 ^ r2;
    const Word t4 = t2 & t3;
    const Word t5 = t1 ^ t4;
    const Word t6 = r1 ^ r3;
    const Word t7 = t2 & t6;
    const Word t8 = r1 & r2;
    const Word t9 = t3 | t8;
    const Word t10 = t7 ^ t9;
    // Used for both r3 and r0, which differ only in the term XORed onto it: t13 for the one, t17
    // for the other.
    const Word t11 = t0 ^ t8;
    const Word t12 = r0 | r2;
    const Word t13 = t6 | t12;
    const Word t14 = t11 ^ t13;
    const Word t15 = t2 & t12;
    const Word t16 = t6 | t8;
    const Word t17 = t15 ^ t16;
    const Word t18 = t11 ^ t17;
    x.r0 = t18;
    x.r1 = t5;
    x.r2 = t10;
    x.r3 = t14;
}

// 18 gates, 6 deep
template <class Word>
inline void S4(BasicWords<Word>& x) noexcept
{
    const Word r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const Word t0 = r1 | r2;
    const Word t1 = r0 ^ r3;
    const Word t2 = r0 | r1;
    const Word t3 = t1 & t2;
    const Word t4 = t0 ^ t3;
    const Word t5 = r1 ^ r3;
    const Word t6 = t1 & t5;
    const Word t7 = r1 ^ r2;
    // The one complement here. For input 0 it makes t9 equal 1 while the other three outputs stay
    // 0, which gives 1.
    const Word t8 = ~t7;
    const Word t9 = t6 ^ t8;
    // From here on the finished outputs t4 and t9 are used again as inputs; t11 then goes into
    // both r1 and r2.
    const Word t10 = r0 & t4;
    const Word t11 = r2 & t9;
    const Word t12 = t10 ^ t11;
    const Word t13 = t6 ^ t12;
    const Word t14 = t4 & t5;
    const Word t15 = r0 ^ t7;
    const Word t16 = t11 | t15;
    const Word t17 = t14 ^ t16;
    x.r0 = t9;
    x.r1 = t13;
    x.r2 = t17;
    x.r3 = t4;
}

// 16 gates, 6 deep
template <class Word>
inline void S5(BasicWords<Word>& x) noexcept
{
    const Word r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const Word t0 = r1 ^ r3;
    const Word t1 = r0 & t0;
    const Word t2 = r1 | r3;
    const Word t3 = ~r2;
    const Word t4 = t2 ^ t3;
    const Word t5 = t1 ^ t4;
    // Output r0, and also an input to two others: r1 through t6 and, complemented as t13, r2.
    const Word t6 = r3 | t5;
    const Word t7 = r0 ^ t0;
    const Word t8 = t6 ^ t7;
    const Word t9 = r0 | r1;
    const Word t10 = t3 ^ t9;
    const Word t11 = t1 | t10;
    const Word t12 = r3 ^ t11;
    const Word t13 = ~t5;
    const Word t14 = t10 | t13;
    const Word t15 = t7 ^ t14;
    // For input 8 (only r3 set) the four outputs t5, t8, t15 and t12 all come out as 0, so S5 maps
    // 8 to 0.
    x.r0 = t5;
    x.r1 = t8;
    x.r2 = t15;
    x.r3 = t12;
}

// 18 gates, 5 deep
template <class Word>
inline void S6(BasicWords<Word>& x) noexcept
{
    const Word r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const Word t0 = r0 & r3;
    const Word t1 = r1 ^ r2;
    const Word t2 = t0 ^ t1;
    // Output r1 in its finished form; it is reused in t13, which in turn feeds both r0 and r2.
    const Word t3 = ~t2;
    const Word t4 = r1 | r3;
    const Word t5 = r2 ^ t4;
    const Word t6 = r1 | r2;
    const Word t7 = r0 ^ r3;
    const Word t8 = t6 & t7;
    const Word t9 = t5 ^ t8;
    const Word t10 = r0 ^ t4;
    const Word t11 = r1 | t7;
    const Word t12 = r3 ^ t11;
    const Word t13 = t3 | t12;
    const Word t14 = t10 ^ t13;
    const Word t15 = t1 | t7;
    const Word t16 = t5 ^ t15;
    const Word t17 = t13 ^ t16;
    // Input 0 gives t3 = 1 and t13 = 1, hence t14 = t17 = 1 and t9 = 0, which reads as 7.
    x.r0 = t14;
    x.r1 = t3;
    x.r2 = t17;
    x.r3 = t9;
}

// 19 gates, 5 deep
template <class Word>
inline void S7(BasicWords<Word>& x) noexcept
{
    const Word r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const Word t0 = r0 & r2;
    const Word t1 = r1 | t0;
    const Word t2 = r2 ^ r3;
    const Word t3 = r0 | r3;
    // Feeds two outputs, r3 through t5 and r1 through t8.
    const Word t4 = t2 ^ t3;
    const Word t5 = t1 ^ t4;
    const Word t6 = r0 ^ r3;
    const Word t7 = r1 ^ t0;
    const Word t8 = t4 | t7;
    const Word t9 = t6 ^ t8;
    const Word t10 = r1 ^ t3;
    const Word t11 = t2 & t6;
    const Word t12 = t10 | t11;
    const Word t13 = r2 ^ t12;
    const Word t14 = r0 & r1;
    const Word t15 = t2 | t14;
    // Makes input 0 come out as 1: t11 is 0, so t16 and t17 are 1 and t18 is set, while the other
    // three outputs stay 0.
    const Word t16 = ~t11;
    const Word t17 = t7 | t16;
    const Word t18 = t15 ^ t17;
    x.r0 = t18;
    x.r1 = t9;
    x.r2 = t13;
    x.r3 = t5;
}

// 18 gates, 6 deep
template <class Word>
inline void InverseS0(BasicWords<Word>& x) noexcept
{
    const Word r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const Word t0 = r2 ^ r3;
    const Word t1 = r0 | r1;
    const Word t2 = t0 ^ t1;
    const Word t3 = ~t2;
    const Word t4 = r1 | t3;
    const Word t5 = r3 & t2;
    const Word t6 = r1 & r3;
    // Three of the four outputs depend on t7: r0 through t8, r1 through t11 and r3 through t14.
    const Word t7 = r0 ^ t6;
    const Word t8 = t5 | t7;
    const Word t9 = t4 ^ t8;
    const Word t10 = r0 & t5;
    const Word t11 = r2 | t7;
    const Word t12 = r1 ^ t11;
    const Word t13 = t10 ^ t12;
    const Word t14 = r3 & t7;
    const Word t15 = r1 ^ t2;
    const Word t16 = t14 ^ t15;
    const Word t17 = t9 ^ t16;
    // Undoes S0, which maps 0 to 3: with r0 and r1 set, t9, t13, t3 and t17 are all 0.
    x.r0 = t9;
    x.r1 = t13;
    x.r2 = t3;
    x.r3 = t17;
}

// 18 gates, 6 deep
template <class Word>
inline void InverseS1(BasicWords<Word>& x) noexcept
{
    const Word r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const Word t0 = r2 ^ r3;
    const Word t1 = r1 & r3;
    const Word t2 = t0 ^ t1;
    const Word t3 = r0 ^ t2;
    // The complement of output r3, used by each of the other three: in t5 for r0, t12 for r1 and
    // t14 for r2.
    const Word t4 = ~t3;
    const Word t5 = r1 | t4;
    const Word t6 = r2 & t3;
    const Word t7 = r1 ^ t0;
    const Word t8 = t6 | t7;
    const Word t9 = t5 ^ t8;
    const Word t10 = r2 & t7;
    const Word t11 = t0 ^ t10;
    const Word t12 = t4 & t11;
    const Word t13 = t7 ^ t12;
    const Word t14 = t4 | t10;
    const Word t15 = r3 | t7;
    const Word t16 = t0 ^ t15;
    const Word t17 = t14 ^ t16;
    // Input 15 returns to 0 here, as S1 maps 0 to 15.
    x.r0 = t9;
    x.r1 = t13;
    x.r2 = t17;
    x.r3 = t3;
}

// 19 gates, 4 deep
template <class Word>
inline void InverseS2(BasicWords<Word>& x) noexcept
{
    const Word r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const Word t0 = r1 & r3;
    const Word t1 = r1 | r2;
    const Word t2 = t0 ^ t1;
    const Word t3 = r0 ^ t2;
    const Word t4 = r1 ^ r2;
    const Word t5 = r0 | r2;
    const Word t6 = r0 & r1;
    const Word t7 = r3 | t6;
    const Word t8 = t5 & t7;
    const Word t9 = t4 ^ t8;
    const Word t10 = r1 & t5;
    const Word t11 = ~r3;
    const Word t12 = r0 & r2;
    // Shared by r3, through t14, and r2, through t17. For input 8 the complement t11 is 0 and so
    // is t13, and the result is 0, matching S2, which maps 0 to 8.
    const Word t13 = t11 | t12;
    const Word t14 = t10 ^ t13;
    const Word t15 = r0 | r1;
    const Word t16 = t11 & t15;
    const Word t17 = t13 ^ t16;
    const Word t18 = t4 ^ t17;
    x.r0 = t3;
    x.r1 = t9;
    x.r2 = t18;
    x.r3 = t14;
}

// 18 gates, 5 deep
template <class Word>
inline void InverseS3(BasicWords<Word>& x) noexcept
{
    const Word r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const Word t0 = r0 | r3;
    const Word t1 = r1 ^ r2;
    const Word t2 = r2 | r3;
    const Word t3 = t1 & t2;
    const Word t4 = t0 ^ t3;
    const Word t5 = r0 ^ t1;
    const Word t6 = r1 ^ r3;
    // Goes into three outputs: r1 through t8, r2 through t13 and r3 through t15. Like S3, this
    // circuit has no complement and keeps 0 at 0.
    const Word t7 = r2 & t6;
    const Word t8 = t5 | t7;
    const Word t9 = t0 ^ t8;
    const Word t10 = r0 & t2;
    const Word t11 = r1 & t0;
    const Word t12 = t10 ^ t11;
    const Word t13 = t7 ^ t12;
    const Word t14 = r2 | t5;
    const Word t15 = t7 ^ t10;
    const Word t16 = t8 & t15;
    const Word t17 = t14 ^ t16;
    // Input 15 gives t4 = 1 and zeros elsewhere, so the result is 1, the value S3 maps to 15.
    x.r0 = t4;
    x.r1 = t9;
    x.r2 = t13;
    x.r3 = t17;
}

// 17 gates, 6 deep
template <class Word>
inline void InverseS4(BasicWords<Word>& x) noexcept
{
    const Word r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const Word t0 = r2 ^ r3;
    const Word t1 = r2 | r3;
    const Word t2 = r1 ^ t1;
    const Word t3 = r0 & t2;
    const Word t4 = t0 ^ t3;
    const Word t5 = r0 ^ r3;
    const Word t6 = r1 | r3;
    const Word t7 = t5 & t6;
    // Output r3, which the later steps use again in t9 and t14.
    const Word t8 = t2 ^ t7;
    const Word t9 = r2 ^ t8;
    // The one complement, shared by r0 and r2. For input 1 it is 0 and every output is 0, which
    // undoes S4 mapping 0 to 1.
    const Word t10 = ~r0;
    const Word t11 = t9 | t10;
    const Word t12 = t2 ^ t11;
    const Word t13 = r2 | t3;
    const Word t14 = t8 | t10;
    const Word t15 = t13 ^ t14;
    const Word t16 = t6 ^ t15;
    x.r0 = t12;
    x.r1 = t4;
    x.r2 = t16;
    x.r3 = t8;
}

// 18 gates, 4 deep
template <class Word>
inline void InverseS5(BasicWords<Word>& x) noexcept
{
    const Word r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const Word t0 = r1 & r2;
    const Word t1 = r0 ^ r3;
    const Word t2 = r0 & r1;
    const Word t3 = t1 | t2;
    const Word t4 = t0 ^ t3;
    const Word t5 = r2 | t2;
    // Three outputs take t6: r3 through t8, r2 through t12 and r1 through t16.
    const Word t6 = r0 & r3;
    const Word t7 = ~r1;
    const Word t8 = t6 ^ t7;
    const Word t9 = t5 ^ t8;
    const Word t10 = r1 & t3;
    const Word t11 = r0 ^ r2;
    const Word t12 = t6 | t11;
    const Word t13 = t10 ^ t12;
    const Word t14 = r0 & r2;
    const Word t15 = r1 | t14;
    const Word t16 = t6 ^ t15;
    // Output r1 is built on the finished output r0. For input 15, t4 and t16 are both 0, and so is
    // the whole result, as S5 maps 0 to 15.
    const Word t17 = t4 ^ t16;
    x.r0 = t4;
    x.r1 = t17;
    x.r2 = t13;
    x.r3 = t9;
}

// 19 gates, 5 deep
template <class Word>
inline void InverseS6(BasicWords<Word>& x) noexcept
{
    const Word r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const Word t0 = r1 ^ r3;
    const Word t1 = ~r2;
    const Word t2 = r0 | t1;
    const Word t3 = t0 ^ t2;
    const Word t4 = r1 & r2;
    const Word t5 = r0 ^ t4;
    const Word t6 = r0 ^ t1;
    const Word t7 = r1 | t6;
    // Combines the finished output r1 with t7 and goes into both r3 and r0.
    const Word t8 = t3 & t7;
    const Word t9 = t5 ^ t8;
    const Word t10 = r0 | r3;
    const Word t11 = r0 ^ t0;
    const Word t12 = r2 | t11;
    const Word t13 = t10 ^ t12;
    const Word t14 = t8 ^ t13;
    const Word t15 = r3 ^ t2;
    const Word t16 = r1 & t6;
    const Word t17 = t15 | t16;
    const Word t18 = t12 ^ t17;
    // Input 7 (all but r3 set) gives 0 in all four outputs, the reverse of S6 mapping 0 to 7.
    x.r0 = t14;
    x.r1 = t3;
    x.r2 = t18;
    x.r3 = t9;
}

// 19 gates, 5 deep
template <class Word>
inline void InverseS7(BasicWords<Word>& x) noexcept
{
    const Word r0 = x.r0, r1 = x.r1, r2 = x.r2, r3 = x.r3;
    const Word t0 = r0 | r1;
    const Word t1 = r3 & t0;
    const Word t2 = r0 & r1;
    const Word t3 = r2 | t2;
    const Word t4 = t1 ^ t3;
    const Word t5 = r1 ^ r3;
    const Word t6 = t2 | t5;
    const Word t7 = r0 | r3;
    const Word t8 = r2 & t7;
    const Word t9 = t6 ^ t8;
    const Word t10 = t3 ^ t6;
    // Used in both t13 and t15, so r0 and r1 depend on it.
    const Word t11 = ~r1;
    const Word t12 = t8 ^ t11;
    const Word t13 = t10 | t12;
    const Word t14 = t0 ^ t13;
    const Word t15 = t10 | t11;
    const Word t16 = t3 ^ t7;
    const Word t17 = t1 | t16;
    const Word t18 = t15 ^ t17;
    // Input 0 sets t14 and t18 through the complement t11 and leaves t9 and t4 at 0. The result is
    // 3, the value S7 maps to 0.
    x.r0 = t14;
    x.r1 = t18;
    x.r2 = t9;
    x.r3 = t4;
}

// The S-box of the key schedule, chosen at run time.
inline void ApplySBox(int index, Words& x) noexcept
{
    // The mask brings any int into 0 to 7, so the default label stands for exactly 7 and every
    // path applies an S-box. The key schedule passes an index made from the round number alone, so
    // the branch taken does not depend on key bits.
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

// The annotations that trade size for speed, each behind one macro: LOAN_ALWAYS_INLINE (inline
// a function wherever it is called), LOAN_UNROLL(n) (unroll the loop that follows up to n
// times) and LOAN_SHORT_CUTS (1 where the short cuts for the common cases are built: a short
// decimal read in one pass, a power with a small whole exponent by squaring; each gives what
// the general way gives). The first two are empty, and LOAN_SHORT_CUTS is 0, in a build
// optimised for size (-Os, -Oz, where the compiler defines __OPTIMIZE_SIZE__) or when
// LOAN_NO_SIZE_ANNOTATIONS is defined.
#pragma once

#if defined(__OPTIMIZE_SIZE__) || defined(LOAN_NO_SIZE_ANNOTATIONS)
#define LOAN_ALWAYS_INLINE
#define LOAN_UNROLL(n)
#define LOAN_SHORT_CUTS 0
#else
#define LOAN_SHORT_CUTS 1
#define LOAN_ALWAYS_INLINE [[gnu::always_inline]]
// GCC's unroll pragma, which clang also reads.
#define LOAN_UNROLL(n) LOAN_PRAGMA(GCC unroll n)
#define LOAN_PRAGMA(text) _Pragma(#text)
#endif

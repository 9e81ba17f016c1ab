// The annotations that trade size for speed, each behind one macro: LOAN_ALWAYS_INLINE (inline
// a function wherever it is called) and LOAN_UNROLL(n) (unroll the loop that follows up to n
// times). Both are empty in a build optimised for size (-Os, -Oz, where the compiler defines
// __OPTIMIZE_SIZE__) or when LOAN_NO_SIZE_ANNOTATIONS is defined.
#pragma once

#if defined(__OPTIMIZE_SIZE__) || defined(LOAN_NO_SIZE_ANNOTATIONS)
#define LOAN_ALWAYS_INLINE
#define LOAN_UNROLL(n)
#else
#define LOAN_ALWAYS_INLINE [[gnu::always_inline]]
// GCC's unroll pragma, which clang also reads.
#define LOAN_UNROLL(n) LOAN_PRAGMA(GCC unroll n)
#define LOAN_PRAGMA(text) _Pragma(#text)
#endif

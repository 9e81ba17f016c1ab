// The power r^n of the repayment calculation, in an extended format (long double or
// soft_extended), with the range and domain rules of the C library's pow: each such case is
// reported and a substitute used.
#pragma once

#include <memory>
#include <type_traits>

namespace loan {

// Receives one range or domain report: the function's name ("pow") and the kind of error
// ("DOMAIN" or "OVERFLOW"). A function, or a reference to a callable object such as a lambda,
// which is neither copied nor owned: it must outlive each call it is given to (one written in
// the call does). Nothing is allocated.
class math_error_sink {
  public:
    using function_type = void(const char* function, const char* kind);

    math_error_sink(function_type* function)  // NOLINT(google-explicit-constructor)
        : target_{.function = function}, call_(call_function) {}
    template <class Callable>
    requires(!std::is_same_v<std::remove_cvref_t<Callable>, math_error_sink> &&
             std::is_invocable_r_v<void, Callable&, const char*, const char*>)
        math_error_sink(Callable&& callable)  // NOLINT(google-explicit-constructor)
        : target_{.object = std::addressof(callable)}, call_(call_object<Callable>) {}

    void operator()(const char* function, const char* kind) const {
        call_(target_, function, kind);
    }

  private:
    union target {
        function_type* function;
        const void* object;
    };
    static void call_function(target t, const char* function, const char* kind) {
        t.function(function, kind);
    }
    template <class Callable>
    static void call_object(target t, const char* function, const char* kind) {
        using object_type = std::remove_reference_t<Callable>;
        (*const_cast<object_type*>(static_cast<const object_type*>(t.object)))(function, kind);
    }

    target target_;
    void (*call_)(target, const char*, const char*);
};

// The stored single-precision r raised to the stored n, widened exactly: the exact power rounded
// once to the extended format (rounded_power), the same bits in both formats and on every host.
// The full extended range holds for a whole n from -127 to 127; otherwise the range is that of
// double precision. Special operands (not-a-number, infinities, zeros) give what the C library's
// pow gives for them.
template <class Extended>
Extended checked_pow(float r, float n, const math_error_sink& report);

}  // namespace loan

// A reference to something callable, passed down to be called back: a function, or a callable
// object such as a lambda, which is neither copied nor owned and must outlive each call it is
// given to (one written in the call does). Nothing is allocated.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace loan {

template <class Signature>
class function_ref;

template <class Result, class... Arguments>
class function_ref<Result(Arguments...)> {
  public:
    function_ref(Result (*function)(Arguments...))  // NOLINT(google-explicit-constructor)
        : target_{.function = reinterpret_cast<void (*)()>(function)},
          call_([](target t, Arguments... arguments) -> Result {
              return reinterpret_cast<Result (*)(Arguments...)>(t.function)(
                  std::forward<Arguments>(arguments)...);
          }) {}
    template <class Callable>
    requires(!std::is_same_v<std::remove_cvref_t<Callable>, function_ref> &&
             !std::is_function_v<std::remove_reference_t<Callable>> &&
             std::is_invocable_r_v<Result, Callable&, Arguments...>)
        function_ref(Callable&& callable)  // NOLINT(google-explicit-constructor)
        : target_{.object = const_cast<void*>(static_cast<const void*>(std::addressof(callable)))},
          call_([](target t, Arguments... arguments) -> Result {
              return (*static_cast<std::remove_reference_t<Callable>*>(t.object))(
                  std::forward<Arguments>(arguments)...);
          }) {}

    Result operator()(Arguments... arguments) const {
        return call_(target_, std::forward<Arguments>(arguments)...);
    }

  private:
    union target {
        void* object;
        void (*function)();
    };
    target target_;
    Result (*call_)(target, Arguments...);
};

}  // namespace loan

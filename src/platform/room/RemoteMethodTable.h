#pragma once
// The receivers of one view's remote calls: overloads by method name, chosen by the exact argument types.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/room/RemoteArg.h"
#include "platform/room/RemoteCall.h"

namespace varnhold::platform {

class LogSink;

namespace room_detail {

template <class T>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

template <class T>
constexpr RemoteArgType ParamType() {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, int32_t>)
        return RemoteArgType::Int;
    else if constexpr (std::is_same_v<U, float>)
        return RemoteArgType::Float;
    else if constexpr (std::is_same_v<U, std::string>)
        return RemoteArgType::String;
    else if constexpr (std::is_same_v<U, bool>)
        return RemoteArgType::Bool;
    else if constexpr (std::is_same_v<U, Vector3>)
        return RemoteArgType::Vector3;
    else if constexpr (std::is_same_v<U, std::vector<int32_t>>)
        return RemoteArgType::IntArray;
    else
        static_assert(kUnsupported<U>,
                      "remote call parameters are int32, float, string, bool, Vector3 or int32[]");
}

}  // namespace room_detail

class RemoteMethodTable {
public:
    // Adds an overload. False when the method already has one with the same parameter types: the first
    // registration stays, so two receivers never race for one call.
    template <class... Args>
    bool Register(const std::string& method, std::function<void(Args...)> receiver) {
        std::vector<RemoteArgType> params{room_detail::ParamType<Args>()...};
        auto invoke = [fn = std::move(receiver)](const std::vector<RemoteArg>& args) {
            Call(fn, args, std::index_sequence_for<Args...>{});
        };
        return Add(method, std::move(params), std::move(invoke));
    }
    // Lambdas and other callables with one fixed signature.
    template <class F>
    requires(!room_detail::IsStdFunction<std::remove_cvref_t<F>>::value) bool Register(
        const std::string& method, F&& receiver) {
        return Register(method, std::function{std::forward<F>(receiver)});
    }

    // Removes every overload of a method; false when it had none.
    bool Unregister(const std::string& method);
    void Clear() { methods.clear(); }
    bool Has(const std::string& method) const { return methods.contains(method); }
    size_t OverloadCount(const std::string& method) const;

    // Runs the overload whose parameter list equals the argument types. An unknown method or a call no
    // overload fits writes one line naming the view and the method, and returns false.
    bool Dispatch(const RemoteCall& call, LogSink* log) const;

private:
    using Invoke = std::function<void(const std::vector<RemoteArg>&)>;
    struct Overload {
        std::vector<RemoteArgType> params;
        // Shared, so a dispatch keeps the receiver alive without copying it.
        std::shared_ptr<const Invoke> invoke;
    };

    // Only reached after the argument types were matched, so every get finds its alternative.
    template <class... Args, size_t... I>
    static void Call(const std::function<void(Args...)>& fn, const std::vector<RemoteArg>& args,
                     std::index_sequence<I...>) {
        fn(std::get<std::remove_cvref_t<Args>>(args[I])...);
    }

    bool Add(const std::string& method, std::vector<RemoteArgType> params, Invoke invoke);
    const Overload* Find(const RemoteCall& call) const;

    std::map<std::string, std::vector<Overload>> methods;
};

}  // namespace varnhold::platform

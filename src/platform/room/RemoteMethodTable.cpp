/*
 * Keeps receivers by method name and exact argument types, and runs the one that fits an incoming
 * call. Add stores an overload unless its parameter list is taken, Find picks by name and then by
 * types, and Dispatch invokes the result or logs why nothing ran.
 */
#include "platform/room/RemoteMethodTable.h"

#include <fmt/format.h>

#include "platform/log/LogSink.h"

namespace varnhold::platform {

namespace {

// No conversion is tried: an Int argument does not fit a Float parameter. The sizes are compared
// first, so the loop never indexes past params.
bool Matches(const std::vector<RemoteArgType>& params, const std::vector<RemoteArg>& args) {
    if (params.size() != args.size()) return false;
    for (size_t i = 0; i < args.size(); ++i)
        if (TypeOf(args[i]) != params[i]) return false;
    return true;
}

}  // namespace

bool RemoteMethodTable::Add(const std::string& method, std::vector<RemoteArgType> params, Invoke invoke) {
    auto& overloads = methods[method];
    for (const auto& existing : overloads)
        if (existing.params == params) return false;
    overloads.push_back({std::move(params), std::make_shared<const Invoke>(std::move(invoke))});
    return true;
}

bool RemoteMethodTable::Unregister(const std::string& method) { return methods.erase(method) > 0; }

size_t RemoteMethodTable::OverloadCount(const std::string& method) const {
    auto it = methods.find(method);
    return it == methods.end() ? 0 : it->second.size();
}

// Add refuses equal parameter lists, so at most one overload can match and their order does not
// matter.
const RemoteMethodTable::Overload* RemoteMethodTable::Find(const RemoteCall& call) const {
    auto it = methods.find(call.method);
    if (it == methods.end()) return nullptr;
    for (const auto& overload : it->second)
        if (Matches(overload.params, call.args)) return &overload;
    return nullptr;
}

bool RemoteMethodTable::Dispatch(const RemoteCall& call, LogSink* log) const {
    const Overload* overload = Find(call);
    if (!overload) {
        if (log) {
            // Looked up again because Find returns null both for an unknown name and for unfitting
            // arguments.
            const bool known = methods.contains(call.method);
            log->Error(fmt::format("Remote call \"{}\"{} to view {} dropped: {}", call.method,
                                   DescribeArgTypes(call.args), call.viewId,
                                   known ? "no overload takes these arguments" : "no such method"));
        }
        return false;
    }
    // A receiver may change this table (re-initialising its object), so run a copy of it.
    const std::shared_ptr<const Invoke> invoke = overload->invoke;
    (*invoke)(call.args);
    return true;
}

}  // namespace varnhold::platform

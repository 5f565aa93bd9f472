/*
 * Turns argument types into the short names used in log lines; a list of arguments is first
 * reduced to its types, so both overloads give the same format.
 */
#include "platform/room/RemoteArg.h"

namespace varnhold::platform {

std::string_view RemoteArgTypeName(RemoteArgType type) {
    switch (type) {
        case RemoteArgType::Int:
            return "int32";
        case RemoteArgType::Float:
            return "float";
        case RemoteArgType::String:
            return "string";
        case RemoteArgType::Bool:
            return "bool";
        case RemoteArgType::Vector3:
            return "vector3";
        case RemoteArgType::IntArray:
            return "int32[]";
    }
    // The enum can hold a number that has no name, such as 9 cast from a tag, and that ends here.
    return "?";
}

std::string DescribeArgTypes(std::span<const RemoteArgType> types) {
    std::string text = "(";
    // The comma goes before each item but the first, so an empty list gives "()".
    for (size_t i = 0; i < types.size(); ++i) {
        if (i > 0) text += ", ";
        text += RemoteArgTypeName(types[i]);
    }
    return text + ")";
}

std::string DescribeArgTypes(std::span<const RemoteArg> args) {
    std::vector<RemoteArgType> types;
    types.reserve(args.size());
    for (const auto& arg : args) types.push_back(TypeOf(arg));
    return DescribeArgTypes(std::span<const RemoteArgType>(types));
}

}  // namespace varnhold::platform

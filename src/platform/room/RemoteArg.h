#pragma once
// One argument of a remote call or one value of a view stream, and the names used for it in log lines.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math/Vector3.h"

namespace varnhold::platform {

using RemoteArg = std::variant<int32_t, float, std::string, bool, Vector3, std::vector<int32_t>>;

// The variant's alternatives in order; the codec writes these numbers as tags.
enum class RemoteArgType : uint8_t { Int = 0, Float = 1, String = 2, Bool = 3, Vector3 = 4, IntArray = 5 };

inline constexpr size_t kRemoteArgTypeCount = std::variant_size_v<RemoteArg>;

inline RemoteArgType TypeOf(const RemoteArg& arg) { return static_cast<RemoteArgType>(arg.index()); }

std::string_view RemoteArgTypeName(RemoteArgType type);

// "(int32, bool)" for the argument list of a log line.
std::string DescribeArgTypes(std::span<const RemoteArg> args);
std::string DescribeArgTypes(std::span<const RemoteArgType> types);

}  // namespace varnhold::platform

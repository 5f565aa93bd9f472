/*
 * Turns a remote call into bytes and back. The form is a four-byte body length, then view id,
 * sender, method name behind a two-byte length, a one-byte argument count and the arguments, each
 * a tag byte and its value. Encode checks the limits and measures the body before it writes
 * anything. Decoding goes through a Reader that checks each read against the bytes left, and
 * PeekMethod reads just far enough to find the method name.
 */
#include "platform/room/RemoteCallCodec.h"

#include <fmt/format.h>

#include <bit>
#include <type_traits>

namespace varnhold::platform {

namespace {

// One insert rather than four pushes: every call of a battle is encoded, many every step.
void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    // Lowest byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    out.insert(out.end(), bytes, bytes + 4);
}
void PutI32(std::vector<uint8_t>& out, int32_t value) { PutU32(out, static_cast<uint32_t>(value)); }
void PutF32(std::vector<uint8_t>& out, float value) { PutU32(out, std::bit_cast<uint32_t>(value)); }
void PutU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void PutBytes(std::vector<uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
}

void PutArg(std::vector<uint8_t>& out, const RemoteArg& arg) {
    // The variant index is the tag, so reordering the alternatives of RemoteArg changes the format
    // and has to be matched in RemoteArgType.
    out.push_back(static_cast<uint8_t>(arg.index()));
    std::visit(
        [&out](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, int32_t>)
                PutI32(out, value);
            else if constexpr (std::is_same_v<T, float>)
                PutF32(out, value);
            else if constexpr (std::is_same_v<T, std::string>) {
                PutU32(out, static_cast<uint32_t>(value.size()));
                PutBytes(out, value);
            } else if constexpr (std::is_same_v<T, bool>)
                out.push_back(value ? 1 : 0);
            else if constexpr (std::is_same_v<T, Vector3>) {
                PutF32(out, value.x);
                PutF32(out, value.y);
                PutF32(out, value.z);
            } else {
                // The int32 array is the one type left here. Its prefix counts items, where a
                // string's prefix counts bytes.
                PutU32(out, static_cast<uint32_t>(value.size()));
                for (int32_t item : value) PutI32(out, item);
            }
        },
        arg);
}

// Tag and value bytes of one argument.
size_t ArgSize(const RemoteArg& arg) {
    // Must agree byte for byte with PutArg, because Encode writes the sum as the length prefix
    // before any argument. The string "abc" gives 1 + 4 + 3 = 8, an array of two items 1 + 4 + 8 =
    // 13.
    return 1 + std::visit(
                   [](const auto& value) -> size_t {
                       using T = std::decay_t<decltype(value)>;
                       if constexpr (std::is_same_v<T, std::string>)
                           return 4 + value.size();
                       else if constexpr (std::is_same_v<T, bool>)
                           return 1;
                       else if constexpr (std::is_same_v<T, Vector3>)
                           return 12;
                       else if constexpr (std::is_same_v<T, std::vector<int32_t>>)
                           return 4 + 4 * value.size();
                       else
                           return 4;
                   },
                   arg);
}

constexpr const char* kTruncated = "truncated";

// Bounds-checked reads over the input; every read says whether the bytes were there, and the first
// failure is kept as the reason.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> input) : bytes(input) {}

    size_t Remaining() const { return bytes.size() - pos; }
    const std::string& Error() const { return error; }
    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }

    bool U8(uint8_t& out) {
        if (Remaining() < 1) return Fail(kTruncated);
        out = bytes[pos++];
        return true;
    }
    bool U16(uint16_t& out) {
        if (Remaining() < 2) return Fail(kTruncated);
        // The high byte is widened to int before the shift, so it is not lost: 0x2C followed by
        // 0x01 reads as 300.
        out = static_cast<uint16_t>(bytes[pos] | (bytes[pos + 1] << 8));
        pos += 2;
        return true;
    }
    bool U32(uint32_t& out) {
        if (Remaining() < 4) return Fail(kTruncated);
        out = 0;
        for (int i = 0; i < 4; ++i) out |= static_cast<uint32_t>(bytes[pos + i]) << (8 * i);
        pos += 4;
        return true;
    }
    bool I32(int32_t& out) {
        uint32_t raw = 0;
        if (!U32(raw)) return false;
        out = static_cast<int32_t>(raw);
        return true;
    }
    bool F32(float& out) {
        uint32_t raw = 0;
        if (!U32(raw)) return false;
        out = std::bit_cast<float>(raw);
        return true;
    }
    bool Text(size_t length, std::string& out) {
        // Compared with the bytes left rather than by adding length to pos, a sum that could
        // overflow.
        if (Remaining() < length) return Fail(kTruncated);
        out.assign(reinterpret_cast<const char*>(bytes.data() + pos), length);
        pos += length;
        return true;
    }
    bool String(std::string& out) {
        uint32_t length = 0;
        // Text checks the length before it assigns, so an oversized one fails without a large
        // allocation.
        return U32(length) && Text(length, out);
    }
    bool Bool(bool& out) {
        uint8_t raw = 0;
        if (!U8(raw)) return false;
        // Other values are refused rather than taken as true, so each bool has a single encoding.
        if (raw > 1) return Fail(fmt::format("bad bool value {}", raw));
        out = raw == 1;
        return true;
    }
    bool Vec3(Vector3& out) { return F32(out.x) && F32(out.y) && F32(out.z); }
    // The count is compared with the bytes left divided by 4, since multiplying a large count by 4
    // could overflow. With 11 bytes left, at most 2 items pass.
    bool IntArray(std::vector<int32_t>& out) {
        uint32_t count = 0;
        if (!U32(count)) return false;
        // Checked before allocating, so a forged count cannot ask for gigabytes.
        if (count > Remaining() / 4) return Fail(kTruncated);
        out.resize(count);
        // The result of I32 can be ignored: the check above has shown that four bytes are there
        // for each item.
        for (auto& item : out) I32(item);
        return true;
    }

private:
    std::span<const uint8_t> bytes;
    size_t pos = 0;
    std::string error;
};

// Read in place: a slot that held the same type before keeps its storage (strings, arrays).
template <class T, class Read>
bool Into(RemoteArg& out, Read read) {
    // A slot of another type gives null here and is replaced by an empty value. A read that fails
    // can leave the slot partly changed.
    T* slot = std::get_if<T>(&out);
    return read(slot ? *slot : out.emplace<T>());
}

bool ReadArg(Reader& in, RemoteArg& out) {
    uint8_t tag = 0;
    if (!in.U8(tag)) return false;
    // A tag beyond the last type matches no case and reaches the failure below the switch.
    switch (static_cast<RemoteArgType>(tag)) {
        case RemoteArgType::Int:
            return Into<int32_t>(out, [&](int32_t& v) { return in.I32(v); });
        case RemoteArgType::Float:
            return Into<float>(out, [&](float& v) { return in.F32(v); });
        case RemoteArgType::String:
            return Into<std::string>(out, [&](std::string& v) { return in.String(v); });
        case RemoteArgType::Bool:
            return Into<bool>(out, [&](bool& v) { return in.Bool(v); });
        case RemoteArgType::Vector3:
            return Into<Vector3>(out, [&](Vector3& v) { return in.Vec3(v); });
        case RemoteArgType::IntArray:
            return Into<std::vector<int32_t>>(out, [&](std::vector<int32_t>& v) { return in.IntArray(v); });
    }
    return in.Fail(fmt::format("unknown argument tag {}", tag));
}

// Empty on success, else why the body could not be read.
std::string ReadBody(Reader& in, RemoteCall& call) {
    uint16_t methodLength = 0;
    uint8_t argCount = 0;
    // The order of these reads must match the order in which Encode writes the fields.
    if (!in.I32(call.viewId) || !in.I32(call.senderActor) || !in.U16(methodLength)) return in.Error();
    if (methodLength == 0) return "empty method name";
    if (!in.Text(methodLength, call.method) || !in.U8(argCount)) return in.Error();
    // Resizing keeps the slots that exist already, so a reused call passes their storage on to
    // Into. The count is one byte, so there are at most 255.
    call.args.resize(argCount);
    for (int i = 0; i < argCount; ++i)
        if (!ReadArg(in, call.args[i])) return fmt::format("argument {}: {}", i, in.Error());
    // Leftover bytes mean that the declared length and the contents disagree, so the whole body is
    // refused.
    if (in.Remaining() != 0) return fmt::format("{} bytes after the last argument", in.Remaining());
    return {};
}

// Returns false in every case, so a caller can report and return in one statement; a null error
// drops the text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

}  // namespace

bool RemoteCallCodec::Encode(const RemoteCall& call, std::vector<uint8_t>& out, std::string* error) {
    return Encode(call.viewId, call.senderActor, call.method, call.args, out, error);
}

bool RemoteCallCodec::Encode(int32_t viewId, int32_t senderActor, std::string_view method,
                             std::span<const RemoteArg> args, std::vector<uint8_t>& out, std::string* error) {
    // The checks all come before the first write, so a refused call leaves out unchanged.
    if (method.empty()) return Fail(error, "empty method name");
    if (method.size() > kMaxMethodBytes) return Fail(error, "method name too long");
    if (args.size() > kMaxArgs)
        return Fail(error, fmt::format("{} arguments, at most {}", args.size(), kMaxArgs));
    // View id, sender, method length, name and argument count. The method "Fire" with one int
    // gives 4 + 4 + 2 + 4 + 1 = 15, plus 5 for the argument, so the prefix says 20 and 24 bytes
    // are appended.
    size_t bodySize = 4 + 4 + 2 + method.size() + 1;
    for (const auto& arg : args) bodySize += ArgSize(arg);
    if (bodySize > kMaxBodyBytes)
        return Fail(error, fmt::format("call of {} bytes, at most {}", bodySize, kMaxBodyBytes));
    // Sized once: every call of a battle is encoded, many every step.
    out.reserve(out.size() + kLengthPrefixBytes + bodySize);
    // Appended after whatever out already holds, so several calls can share one buffer. The length
    // does not include the prefix itself.
    PutU32(out, static_cast<uint32_t>(bodySize));
    PutI32(out, viewId);
    PutI32(out, senderActor);
    PutU16(out, static_cast<uint16_t>(method.size()));
    out.insert(out.end(), method.begin(), method.end());
    out.push_back(static_cast<uint8_t>(args.size()));
    for (const auto& arg : args) PutArg(out, arg);
    return true;
}

// The result points into the caller's bytes and lives no longer than they do; it is empty when
// error was set. The arguments are not looked at, so a name from here does not promise that the
// call decodes.
std::string_view RemoteCallCodec::PeekMethod(std::span<const uint8_t> bytes, std::string& error) {
    Reader in(bytes);
    uint32_t length = 0;
    int32_t viewId = 0;
    int32_t sender = 0;
    uint16_t methodLength = 0;
    if (!in.U32(length) || !in.I32(viewId) || !in.I32(sender) || !in.U16(methodLength)) {
        error = "truncated header";
        return {};
    }
    // The input must be exactly one call here, whereas DecodeInto accepts further bytes after it.
    // The reads above have shown that 14 bytes exist, so the subtraction cannot wrap.
    if (length > kMaxBodyBytes || length != bytes.size() - kLengthPrefixBytes) {
        error = fmt::format("declared length {} for {} bytes", length, bytes.size());
        return {};
    }
    if (methodLength == 0 || in.Remaining() < methodLength) {
        error = "no method name";
        return {};
    }
    // What the reader has used up so far is the header, 4 + 4 + 4 + 2 bytes, so the name starts at
    // offset 14.
    const size_t at = bytes.size() - in.Remaining();
    return {reinterpret_cast<const char*>(bytes.data() + at), methodLength};
}

// Returns the reason for a failure, or an empty string. On success consumed covers prefix and
// body, so a caller can step to the next call; on failure it is not touched, and call may hold a
// mix of old and new fields.
std::string RemoteCallCodec::DecodeInto(std::span<const uint8_t> bytes, RemoteCall& call, size_t& consumed) {
    Reader prefix(bytes);
    uint32_t length = 0;
    if (!prefix.U32(length)) return "truncated length prefix";
    if (length > kMaxBodyBytes)
        return fmt::format("declared length {} over the limit {}", length, kMaxBodyBytes);
    if (prefix.Remaining() < length)
        return fmt::format("truncated: {} of {} bytes", prefix.Remaining(), length);
    // The body gets its own reader, cut to the declared length, so a wrong argument count cannot
    // read into the call that follows.
    Reader body(bytes.subspan(kLengthPrefixBytes, length));
    std::string error = ReadBody(body, call);
    if (error.empty()) consumed = kLengthPrefixBytes + length;
    return error;
}

RemoteCallCodec::DecodeResult RemoteCallCodec::Decode(std::span<const uint8_t> bytes) {
    DecodeResult result;
    RemoteCall call;
    result.error = DecodeInto(bytes, call, result.consumed);
    // The call is handed over once the whole body has been read, so a failed result carries no
    // half-filled one.
    if (result.error.empty()) result.call = std::move(call);
    return result;
}

}  // namespace varnhold::platform

#include "platform/data/DataDocument.h"

#include <fmt/format.h>

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace varnhold::platform {

namespace {

using Json = nlohmann::json;

// Follows the parser through the document so that a fault can name where it is, and refuses a key that
// an object already holds: the parser alone would keep the last one and say nothing.
class PathTracker {
public:
    bool Event(Json::parse_event_t event, const Json& parsed) {
        using Event = Json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                frames.push_back({event == Event::array_start, 0, {}, {}});
                break;
            case Event::key:
                Key(parsed.get_ref<const std::string&>());
                break;
            case Event::object_end:
            case Event::array_end:
                frames.pop_back();
                ElementDone();
                break;
            case Event::value:
                ElementDone();
                break;
        }
        return true;
    }

    const std::string& Duplicate() const { return duplicate; }

    // "entry: field \"key\"" for the value being read, the entry being the innermost object around it;
    // empty outside every object and list.
    std::string Where() const {
        size_t object = frames.size();
        while (object > 0 && frames[object - 1].array) --object;
        std::string entry;
        for (size_t i = 0; i + 1 < object; ++i) Append(entry, i);
        std::string field;
        for (size_t i = object == 0 ? 0 : object - 1; i < frames.size(); ++i) Append(field, i);
        if (field.empty()) return entry;
        const std::string at = fmt::format("field \"{}\"", field);
        return entry.empty() ? at : fmt::format("{}: {}", entry, at);
    }

private:
    struct Frame {
        bool array = false;
        size_t index = 0;
        std::string key;
        std::set<std::string, std::less<>> keys;
    };

    void Key(const std::string& key) {
        Frame& frame = frames.back();
        frame.key = key;
        if (frame.keys.insert(key).second || !duplicate.empty()) return;
        duplicate = fmt::format("{} is written twice in one object", Where());
    }

    void ElementDone() {
        if (!frames.empty() && frames.back().array) ++frames.back().index;
    }

    void Append(std::string& path, size_t i) const {
        const Frame& frame = frames[i];
        if (frame.array)
            path += fmt::format("[{}]", frame.index);
        else if (!frame.keys.empty())  // an object before its first key adds nothing yet
            path += (path.empty() ? "" : ".") + frame.key;
    }

    std::vector<Frame> frames;
    std::string duplicate;
};

// nlohmann's messages start with "[json.exception.parse_error.101] "; the player needs only the rest.
std::string Reason(const std::exception& fault) {
    std::string_view text = fault.what();
    if (text.starts_with("[json.exception.")) {
        const size_t end = text.find("] ");
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

DataDocument::Result Failed(const std::string& fileName, const std::string& what) {
    return {std::nullopt, fmt::format("{}: {}", fileName, what), fileName};
}

}  // namespace

DataDocument::Result DataDocument::Parse(std::string_view text, const std::string& fileName) {
    PathTracker tracker;
    Json::parser_callback_t follow = [&tracker](int, Json::parse_event_t event, Json& parsed) {
        return tracker.Event(event, parsed);
    };
    Json document;
    try {
        document = Json::parse(text, follow);
    } catch (const Json::parse_error& fault) {
        return Failed(fileName, fmt::format("is not valid JSON ({})", Reason(fault)));
    } catch (const Json::out_of_range& fault) {
        // A number beyond the range of a double: the tracker still stands on its field.
        const std::string where = tracker.Where();
        return Failed(fileName, fmt::format("{}{}is out of range ({})", where, where.empty() ? "" : " ",
                                            Reason(fault)));
    } catch (const std::exception& fault) {
        return Failed(fileName, fmt::format("cannot be read ({})", Reason(fault)));
    }
    if (!tracker.Duplicate().empty()) return Failed(fileName, tracker.Duplicate());
    return {std::move(document), {}, fileName};
}

DataDocument::Result DataDocument::Load(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    if (!in || in.bad()) return Failed(name, fmt::format("cannot be read from {}", path.string()));
    return Parse(text.str(), name);
}

}  // namespace varnhold::platform

/*
 * Turns JSON text or files into validated animator controllers. LoadAnimatorController consults a
 * cache and otherwise reads the file, whose text goes through ParseAnimatorController to
 * ReadAnimatorController. From there one Read function per kind of object descends through the
 * document, each given a Reader that pairs a JSON value with its path. Validate runs last, once
 * all names are known. Problems with the text, the members or the content surface as
 * AnimatorControllerError, with the file path added when a file was being read.
 */
#include "engine/anim/AnimatorControllerJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <system_error>
#include <sstream>

namespace varno::engine {
namespace {

// Reads members with their place in the file in every message, so an author can find
// the mistake: "layers[0].states[2].length: expected a number, found a string".
class Reader {
public:
    // Keeps a reference to the JSON value, not a copy, so the document must outlive each Reader
    // made from it.
    Reader(const Json& json, std::string path) : m_json(json), m_path(std::move(path)) {}

    // Being noreturn, it lets ReadType and ReadMode end in a call to it without a return value.
    // The root has an empty path and is shown as "controller".
    [[noreturn]] void Fail(const std::string& problem) const {
        throw AnimatorControllerError(fmt::format("{}: {}", m_path.empty() ? "controller" : m_path, problem));
    }
    // An explicit null counts as missing, so it yields the fallback, or the "is missing" error
    // from Required.
    bool Has(const char* key) const { return m_json.is_object() && m_json.contains(key) && !m_json[key].is_null(); }
    // Call it only for a key known to be present; the callers here have passed Has or Required
    // first.
    Reader Member(const char* key) const { return Reader(m_json[key], Join(key)); }

    std::string String(const char* key, std::string fallback = {}) const {
        if (!Has(key)) return fallback;
        const Json& v = m_json[key];
        if (!v.is_string()) Member(key).Fail(fmt::format("expected a string, found {}", JsonKindName(v)));
        return v.get<std::string>();
    }
    // Whole numbers are accepted too, so "length": 2 reads as 2.0.
    float Number(const char* key, float fallback) const {
        if (!Has(key)) return fallback;
        const Json& v = m_json[key];
        if (!v.is_number()) Member(key).Fail(fmt::format("expected a number, found {}", JsonKindName(v)));
        return v.get<float>();
    }
    // Stricter than Number: a value not stored as an integer is an error and is not rounded.
    int Integer(const char* key, int fallback) const {
        if (!Has(key)) return fallback;
        const Json& v = m_json[key];
        if (!v.is_number_integer()) Member(key).Fail(fmt::format("expected a whole number, found {}", JsonKindName(v)));
        return v.get<int>();
    }
    bool Bool(const char* key, bool fallback) const {
        if (!Has(key)) return fallback;
        const Json& v = m_json[key];
        if (!v.is_boolean()) Member(key).Fail(fmt::format("expected true or false, found {}", JsonKindName(v)));
        return v.get<bool>();
    }
    // Demands presence and, through String, the right kind. An empty string still passes here;
    // Validate is what refuses empty parameter, state and function names.
    std::string Required(const char* key) const {
        if (!Has(key)) Fail(fmt::format("'{}' is missing", key));
        return String(key);
    }
    // Calls read(element) for each element of an array member (a missing member is empty).
    template <typename Fn>
    void Each(const char* key, Fn&& read) const {
        if (!Has(key)) return;
        const Json& v = m_json[key];
        if (!v.is_array()) Member(key).Fail(fmt::format("expected an array, found {}", JsonKindName(v)));
        // A null element is not skipped, unlike a null member: it reaches the callback, whose own
        // kind check rejects it.
        for (std::size_t i = 0; i < v.size(); ++i) read(Reader(v[i], fmt::format("{}[{}]", Join(key), i)));
    }
    // For array elements, which have no key of their own to look up.
    std::string AsString() const {
        if (!m_json.is_string()) Fail(fmt::format("expected a string, found {}", JsonKindName(m_json)));
        return m_json.get<std::string>();
    }
    void ExpectObject() const {
        if (!m_json.is_object()) Fail(fmt::format("expected an object, found {}", JsonKindName(m_json)));
    }

private:
    // Leaves out the dot at the root, so paths grow as "layers", then "layers[0]", then
    // "layers[0].states".
    std::string Join(const char* key) const { return m_path.empty() ? key : fmt::format("{}.{}", m_path, key); }

    const Json& m_json;
    std::string m_path;
};

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Matches the lowercased text but quotes the author's own spelling in the error.
AnimatorParameterType ReadType(const Reader& r) {
    std::string type = Lower(r.Required("type"));
    if (type == "trigger") return AnimatorParameterType::Trigger;
    if (type == "bool" || type == "boolean") return AnimatorParameterType::Bool;
    if (type == "int" || type == "integer") return AnimatorParameterType::Int;
    if (type == "float") return AnimatorParameterType::Float;
    r.Member("type").Fail(fmt::format("unknown parameter type '{}'", r.String("type")));
}

AnimatorConditionMode ReadMode(const Reader& r) {
    std::string mode = Lower(r.Required("mode"));
    // Compares with the lowercased ToString names, so "ifnot" and "IfNot" both match. A new mode
    // must be added to this list before files can use it.
    for (auto m : {AnimatorConditionMode::If, AnimatorConditionMode::IfNot, AnimatorConditionMode::Greater,
                   AnimatorConditionMode::Less, AnimatorConditionMode::Equals, AnimatorConditionMode::NotEqual})
        if (mode == Lower(std::string(ToString(m)))) return m;
    r.Member("mode").Fail(fmt::format("unknown condition mode '{}'", r.String("mode")));
}

AnimatorParameter ReadParameter(const Reader& r) {
    r.ExpectObject();
    AnimatorParameter p{.name = r.Required("name"), .type = ReadType(r)};
    // The type decides which kind "default" must have: 0.5 is fine for a Float but an error for an
    // Int. A trigger's "default" is never read.
    switch (p.type) {
        case AnimatorParameterType::Float: p.defaultFloat = r.Number("default", 0.0f); break;
        case AnimatorParameterType::Int: p.defaultInt = r.Integer("default", 0); break;
        case AnimatorParameterType::Bool: p.defaultBool = r.Bool("default", false); break;
        case AnimatorParameterType::Trigger: break;
    }
    return p;
}

AnimationEvent ReadEvent(const Reader& r) {
    r.ExpectObject();
    AnimationEvent e;
    e.function = r.Required("function");
    // When both times are given, "normalizedTime" wins and "time" is not even checked.
    if (r.Has("normalizedTime")) {
        e.normalized = true;
        e.time = r.Number("normalizedTime", 0.0f);
    } else {
        e.time = r.Number("time", 0.0f);
    }
    // At most one argument is kept, in the order string, float, int. With none of them the variant
    // stays at monostate, meaning no argument.
    if (r.Has("string"))
        e.argument = r.String("string");
    else if (r.Has("float"))
        e.argument = r.Number("float", 0.0f);
    else if (r.Has("int"))
        e.argument = r.Integer("int", 0);
    return e;
}

AnimatorState ReadState(const Reader& r) {
    r.ExpectObject();
    AnimatorState s;
    s.name = r.Required("name");
    s.length = r.Number("length", 1.0f);
    s.loop = r.Bool("loop", false);
    s.speed = r.Number("speed", 1.0f);
    // Missing gives an empty name, which Validate takes as no multiplier.
    s.speedParameter = r.String("speedParameter");
    r.Each("events", [&](const Reader& e) { s.events.push_back(ReadEvent(e)); });
    r.Each("behaviours", [&](const Reader& b) { s.behaviours.push_back(b.AsString()); });
    return s;
}

AnimatorCondition ReadCondition(const Reader& r) {
    r.ExpectObject();
    AnimatorCondition c;
    c.mode = ReadMode(r);
    c.parameter = r.Required("parameter");
    // Read for each mode, though If and IfNot make no use of it.
    c.threshold = r.Number("threshold", 0.0f);
    return c;
}

AnimatorTransition ReadTransition(const Reader& r) {
    r.ExpectObject();
    AnimatorTransition t;
    t.from = r.Required("from");
    t.to = r.Required("to");
    // Appended in file order, as are the transitions of a layer, where the order is their
    // priority.
    r.Each("conditions", [&](const Reader& c) { t.conditions.push_back(ReadCondition(c)); });
    t.hasExitTime = r.Bool("hasExitTime", false);
    t.exitTime = r.Number("exitTime", 1.0f);
    t.duration = r.Number("duration", 0.0f);
    t.canTransitionToSelf = r.Bool("canTransitionToSelf", true);
    return t;
}

AnimatorLayer ReadLayer(const Reader& r) {
    r.ExpectObject();
    AnimatorLayer layer;
    layer.name = r.String("name");
    // Left empty when missing, so DefaultStateIndex falls back to the first state.
    layer.defaultState = r.String("defaultState");
    r.Each("states", [&](const Reader& s) { layer.states.push_back(ReadState(s)); });
    r.Each("transitions", [&](const Reader& t) { layer.transitions.push_back(ReadTransition(t)); });
    return layer;
}

}  // namespace

AnimatorController ReadAnimatorController(const Json& json) {
    Reader r(json, "");
    r.ExpectObject();
    AnimatorController controller;
    controller.name = r.String("name");
    r.Each("parameters", [&](const Reader& p) { controller.parameters.push_back(ReadParameter(p)); });
    r.Each("layers", [&](const Reader& l) { controller.layers.push_back(ReadLayer(l)); });
    // Must come after both lists are read, since states and transitions name parameters and other
    // states. This also makes the order of members in the file irrelevant.
    controller.Validate();
    return controller;
}

std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text) {
    Json json;
    // Only the parsing is guarded: JsonError becomes the one error type callers need to catch,
    // while errors from ReadAnimatorController already have that type and pass through unchanged.
    try {
        json = ParseJson(text);
    } catch (const JsonError& e) {
        throw AnimatorControllerError(fmt::format("animator controller: {}", e.what()));
    }
    return std::make_shared<const AnimatorController>(ReadAnimatorController(json));
}

namespace {

std::shared_ptr<const AnimatorController> ReadControllerFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw AnimatorControllerError(fmt::format("animator controller: cannot read '{}'", path.string()));
    std::ostringstream text;
    text << file.rdbuf();
    try {
        return ParseAnimatorController(text.str());
    } catch (const AnimatorControllerError& e) {
        // Rethrows with the path appended, because the inner message knows the place in the
        // document but not the file.
        throw AnimatorControllerError(fmt::format("{} ({})", e.what(), path.string()));
    }
}

}  // namespace

std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& path) {
    // Every panel and level made from a template loads its controllers again; a file read
    // before and unchanged since gives the controller already made (they are immutable).
    struct Cached {
        std::filesystem::file_time_type written;
        std::uintmax_t size = 0;
        std::shared_ptr<const AnimatorController> controller;
    };
    // Keyed by the path as written, so two spellings of one file get separate entries and separate
    // controllers. There is no lock, hence the main thread rule.
    static std::map<std::string, Cached, std::less<>> cache;
    std::error_code error;
    // Taken before the file is read. If it is rewritten in between, the entry holds the older
    // stamp, and the next load normally sees a mismatch and reads again.
    const auto written = std::filesystem::last_write_time(path, error);
    // Skipped after a failed time query, so that the first error is not overwritten.
    const auto size = error ? 0 : std::filesystem::file_size(path, error);
    if (error) return ReadControllerFile(path);  // reports what is wrong with the file
    auto it = cache.find(path.native());
    if (it != cache.end() && it->second.written == written && it->second.size == size) return it->second.controller;
    auto controller = ReadControllerFile(path);
    // Reached only on success; a file that fails to load is not remembered and is tried again next
    // time. Holders of a replaced controller keep it alive through their own pointers.
    cache[path.native()] = Cached{written, size, controller};
    return controller;
}

}  // namespace varno::engine

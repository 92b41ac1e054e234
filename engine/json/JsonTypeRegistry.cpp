/*
 * Keeps two maps in step, from normalized name to factory and from class to name, so that writing
 * can look up a name and reading can make an object from one. Names are normalized both when
 * registered and when looked up, which lets different spellings of one "$type" meet on the same
 * key. Register checks for conflicts in both maps before it adds to either.
 */
#include "engine/json/JsonTypeRegistry.h"

#include <fmt/format.h>

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

namespace varno::engine {
namespace {

// The result is a view into the caller's text, as is that of ClassPart, so neither may outlive it.
std::string_view Trim(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

JsonTypeRegistry& JsonTypeRegistry::Global() {
    // Constructed on the first call, so it exists however early a module registers its classes.
    static JsonTypeRegistry registry;
    return registry;
}

std::string JsonTypeRegistry::TypeName(std::string_view fullClassName, std::string_view module) {
    return fmt::format("{}, {}", Trim(fullClassName), Trim(module));
}

std::string_view JsonTypeRegistry::ClassPart(std::string_view typeName) {
    // Without a comma, find gives npos and substr takes the whole text.
    return Trim(typeName.substr(0, typeName.find(',')));
}

std::string JsonTypeRegistry::NormalizeTypeName(std::string_view typeName) {
    auto comma = typeName.find(',');
    if (comma == std::string_view::npos) return std::string(Trim(typeName));
    // For "A, B, Version=1" this is " B, Version=1"; the next line cuts it at the following comma
    // and trims it to "B".
    auto rest = typeName.substr(comma + 1);
    auto module = Trim(rest.substr(0, rest.find(',')));
    // "A," gives plain "A", the same key as a name written without a module, rather than "A, "
    // with nothing behind it.
    if (module.empty()) return std::string(ClassPart(typeName));
    return TypeName(ClassPart(typeName), module);
}

void JsonTypeRegistry::Register(std::string_view typeName, std::type_index type, Factory factory) {
    std::string name = NormalizeTypeName(typeName);
    if (name.empty()) throw std::logic_error(fmt::format("Empty JSON type name for {}", DescribeType(type)));
    if (!factory) throw std::logic_error(fmt::format("No factory for JSON type '{}'", name));
    if (auto it = m_byName.find(name); it != m_byName.end()) {
        // A repeated registration has to return here, since the check by class below would reject
        // it.
        if (it->second.type == type) return;
        throw std::logic_error(fmt::format("JSON type name '{}' is already registered for {}", name,
                                           DescribeType(it->second.type)));
    }
    if (auto it = m_nameByType.find(type); it != m_nameByType.end())
        throw std::logic_error(
            fmt::format("{} is already registered as JSON type '{}'", DescribeType(type), it->second));
    m_byName.emplace(name, Entry{name, type, std::move(factory)});
    m_nameByType.emplace(type, name);
}

bool JsonTypeRegistry::Contains(std::string_view typeName) const {
    return m_byName.find(NormalizeTypeName(typeName)) != m_byName.end();
}

bool JsonTypeRegistry::Contains(std::type_index type) const { return m_nameByType.count(type) != 0; }

const std::string* JsonTypeRegistry::TryNameOf(std::type_index type) const {
    auto it = m_nameByType.find(type);
    return it == m_nameByType.end() ? nullptr : &it->second;
}

const std::string& JsonTypeRegistry::NameOf(std::type_index type) const {
    if (const auto* name = TryNameOf(type)) return *name;
    throw JsonError(fmt::format("{} has no registered JSON type name", DescribeType(type)));
}

std::unique_ptr<IJsonSerializable> JsonTypeRegistry::Create(std::string_view typeName) const {
    auto it = m_byName.find(NormalizeTypeName(typeName));
    if (it == m_byName.end()) throw JsonError(fmt::format("Unknown \"$type\" '{}'", typeName));
    auto object = it->second.factory();
    if (!object) throw JsonError(fmt::format("The factory of \"$type\" '{}' made nothing", typeName));
    return object;
}

std::unique_ptr<IJsonSerializable> JsonTypeRegistry::TryCreate(std::type_index type) const {
    auto it = m_nameByType.find(type);
    if (it == m_nameByType.end()) return nullptr;
    // This find cannot miss: Register adds each name to both maps and nothing removes entries.
    return m_byName.find(it->second)->second.factory();
}

std::string DescribeType(std::type_index type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is released with free once copied. On
    // failure the pointer is null, which free accepts, and the raw name is returned.
    std::free(demangled);
    return result;
}

}  // namespace varno::engine

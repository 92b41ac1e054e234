/*
 * Holds the current parameter values of a playing controller and tests transition conditions
 * against them. Reset must run first, since lookups and tests work on the entries it creates, in
 * definition order.
 */
#include "engine/anim/AnimatorParameters.h"

#include <cstdint>

namespace varno::engine {

// This is 32-bit FNV-1a. Unsigned arithmetic makes the overflow wrap, and the result may be
// negative, so a negative hash is not an error mark.
int AnimatorParameters::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void AnimatorParameters::Reset(const std::vector<AnimatorParameter>& definitions) {
    m_values.clear();
    m_values.reserve(definitions.size());
    for (const auto& d : definitions) {
        Value v;
        // Points into the caller's vector, which must outlive these values and not be reallocated
        // or changed until the next Reset.
        v.definition = &d;
        v.hash = StringToHash(d.name);
        v.number = d.defaultFloat;
        v.integer = d.defaultInt;
        // A trigger starts unset even if defaultBool is true.
        v.flag = d.type == AnimatorParameterType::Bool && d.defaultBool;
        m_values.push_back(v);
    }
}

int AnimatorParameters::Find(std::string_view name) const {
    for (std::size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i].definition->name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorParameters::FindHash(int hash) const {
    for (std::size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// The index is not checked, so a -1 from Find must be dealt with first. Ints are converted to
// float for comparison: 3 is greater than 2.5.
bool AnimatorParameters::Holds(AnimatorConditionMode mode, int index, float threshold) const {
    const Value& v = m_values[index];
    const bool isFloat = v.definition->type == AnimatorParameterType::Float;
    switch (mode) {
        case AnimatorConditionMode::If: return v.flag;
        case AnimatorConditionMode::IfNot: return !v.flag;
        case AnimatorConditionMode::Greater: return isFloat ? v.number > threshold : v.integer > threshold;
        case AnimatorConditionMode::Less: return isFloat ? v.number < threshold : v.integer < threshold;
        case AnimatorConditionMode::Equals: return isFloat ? v.number == threshold : v.integer == threshold;
        case AnimatorConditionMode::NotEqual: return isFloat ? v.number != threshold : v.integer != threshold;
    }
    return false;
}

}  // namespace varno::engine

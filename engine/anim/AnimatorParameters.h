#pragma once
// The parameter values of one Animator: looked up by name or by hash, typed, reset to the
// controller's defaults, and tested by transition conditions. A trigger is a bool that the
// transition using it clears.
#include "engine/anim/AnimatorController.h"

#include <string_view>
#include <vector>

namespace varno::engine {

class AnimatorParameters {
public:
    // A stable number for a parameter name (FNV-1a), for callers that look names up once.
    static int StringToHash(std::string_view name);

    void Reset(const std::vector<AnimatorParameter>& definitions);
    void Clear() { m_values.clear(); }
    int Size() const { return static_cast<int>(m_values.size()); }

    // -1 when there is no such parameter.
    int Find(std::string_view name) const;
    int FindHash(int hash) const;
    const AnimatorParameter& Definition(int index) const { return *m_values[index].definition; }

    float GetFloat(int index) const { return m_values[index].number; }
    int GetInt(int index) const { return m_values[index].integer; }
    bool GetBool(int index) const { return m_values[index].flag; }
    void SetFloat(int index, float value) { m_values[index].number = value; }
    void SetInt(int index, int value) { m_values[index].integer = value; }
    void SetBool(int index, bool value) { m_values[index].flag = value; }

    // Whether the condition holds for the parameter at `index` (of a type that fits it).
    bool Holds(AnimatorConditionMode mode, int index, float threshold) const;

private:
    struct Value {
        const AnimatorParameter* definition = nullptr;
        int hash = 0;
        float number = 0.0f;
        int integer = 0;
        bool flag = false;
    };
    std::vector<Value> m_values;
};

}  // namespace varno::engine

#pragma once
// A behaviour that writes its life-cycle calls to a shared journal, and a fixture with an
// engine of its own.
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace scene_test {

using namespace varno::engine;

struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& line) { lines.push_back(line); }
    // Lines of one id, without the id: {"Awake", "OnEnable", ...}.
    std::vector<std::string> Of(const std::string& id) const {
        std::vector<std::string> found;
        std::string prefix = id + ".";
        for (const auto& line : lines)
            if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
        return found;
    }
    void Clear() { lines.clear(); }
};

class Recorder : public Behaviour {
public:
    Recorder(Journal* journal, std::string id) : m_journal(journal), m_id(std::move(id)) {}

    // Optional extra work inside a callback, by callback name.
    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* what, const std::function<void(Recorder&)>& extra) {
        m_journal->Add(m_id + "." + what);
        if (extra) extra(*this);
    }

    Journal* m_journal;
    std::string m_id;
};

using Lines = std::vector<std::string>;

class SceneFixture : public ::testing::Test {
protected:
    Journal journal;  // before the engine: tearing the engine down still writes to it
    Engine engine;
    SceneManager& scenes = engine.Get<SceneManager>();
};

}  // namespace scene_test

#pragma once
// Waiters and sub-loaders driven by the tests, writing what they do to a shared journal.
#include "core/commands/AbstractWaiter.h"
#include "core/commands/ActionCommand.h"
#include "core/loading/IAppSubLoader.h"
#include "engine/reactive/ReactiveProperty.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varno::testing {

using Journal = std::vector<std::string>;

// Completes with `result` inside Execute (reported on the next frame), or when Finish is called.
class TestWaiter : public AbstractWaiter {
public:
    TestWaiter(std::string name, int order, Journal& journal, std::optional<bool> result = true)
        : m_name(std::move(name)), m_order(order), m_journal(&journal), m_result(result) {}

    int Order() const override { return m_order; }
    void Finish(bool result) { Complete(result); }
    const std::string& Name() const { return m_name; }

protected:
    void Execute() override {
        m_journal->push_back(m_name);
        if (m_result) Complete(*m_result);
    }

private:
    std::string m_name;
    int m_order;
    Journal* m_journal;
    std::optional<bool> m_result;
};

// A sub-loader whose command completes when the test says so.
class TestSubLoader : public IAppSubLoader {
public:
    explicit TestSubLoader(bool hasLoader = true) : m_hasLoader(hasLoader) {}

    engine::IReadOnlyReactiveProperty<float>& LoadingProgress() override { return m_progress; }
    std::shared_ptr<AbstractCommand> GetLoader() override {
        if (onGetLoader) onGetLoader();
        if (!m_hasLoader) return nullptr;
        return std::make_shared<ActionCommand>([this](ActionCommand::CompletionCallback done) {
            ++executions;
            m_done = std::move(done);
        });
    }

    void SetProgress(float value) { m_progress.SetValue(value); }
    void Finish(bool result = true) {
        if (auto done = std::exchange(m_done, nullptr)) done(result);
    }
    bool Running() const { return static_cast<bool>(m_done); }

    int executions = 0;
    std::function<void()> onGetLoader;

private:
    bool m_hasLoader;
    engine::ReactiveProperty<float> m_progress{0.0f};
    ActionCommand::CompletionCallback m_done;
};

}  // namespace varno::testing

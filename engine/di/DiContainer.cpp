#include "engine/di/DiContainer.h"

#include "engine/debug/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace varno::engine {

namespace {

std::string IdText(const std::optional<std::string>& id) {
    return id ? fmt::format(" with identifier '{}'", *id) : std::string();
}

// Marks a statement as being made, so a statement that needs itself is reported
// instead of recursing without end.
class CreationGuard {
public:
    CreationGuard(std::unordered_set<const detail::Binding*>& creating, const detail::Binding& binding)
        : m_creating(creating), m_binding(&binding) {
        if (!m_creating.insert(m_binding).second)
            throw DiException(fmt::format("Circular dependency while creating '{}'", TypeNameOf(binding.concrete)));
    }
    ~CreationGuard() { m_creating.erase(m_binding); }
    CreationGuard(const CreationGuard&) = delete;
    CreationGuard& operator=(const CreationGuard&) = delete;

private:
    std::unordered_set<const detail::Binding*>& m_creating;
    const detail::Binding* m_binding;
};

// Collects the failures of the finishing steps: the first is handed back to the caller
// once every step has had its turn, the others are logged so none goes unseen.
class FailureReport {
public:
    // Call from a catch block.
    void Note(const std::string& what) {
        if (!m_first) {
            m_first = std::current_exception();
            return;
        }
        try {
            throw;
        } catch (const std::exception& e) {
            Log::Error(fmt::format("{}: {}", what, e.what()));
        } catch (...) {
            Log::Error(fmt::format("{}: unknown exception", what));
        }
    }
    void RethrowFirst() {
        if (m_first) std::rethrow_exception(std::exchange(m_first, nullptr));
    }

private:
    std::exception_ptr m_first;
};

}  // namespace

DiContainer::DiContainer(DiContainer* parent) : m_parent(parent) {
    if (m_parent) m_parent->m_children.push_back(this);
    // Classes that make objects later (panel managers, loaders) ask for their container.
    Bind<DiContainer>().FromInstance(*this);
}

DiContainer::~DiContainer() {
    Dispose();
    detail::BindingsChanged();  // children fall back to no parent now
    for (DiContainer* child : m_children) child->m_parent = nullptr;
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

// ---- Bindings ---------------------------------------------------------------------------

std::shared_ptr<detail::Binding> DiContainer::AddBinding(std::vector<std::type_index> contracts) {
    detail::BindingsChanged();
    auto binding = std::make_shared<detail::Binding>();
    for (auto contract : contracts)
        if (std::find(binding->contracts.begin(), binding->contracts.end(), contract) == binding->contracts.end())
            binding->contracts.push_back(contract);
    binding->boundContracts = binding->contracts.size();
    for (auto contract : binding->contracts) m_bindings[contract].push_back(binding);
    m_statements.push_back(binding);
    return binding;
}

bool DiContainer::RemoveBindings(std::type_index contract, const Id& id) {
    detail::BindingsChanged();
    auto it = m_bindings.find(contract);
    if (it == m_bindings.end()) return false;
    auto& list = it->second;
    bool removed = false;
    for (auto b = list.begin(); b != list.end();) {
        if ((*b)->Matches(id)) {
            --(*b)->boundContracts;
            b = list.erase(b);
            removed = true;
        } else {
            ++b;
        }
    }
    return removed;
}

std::vector<detail::Binding*> DiContainer::LocalMatches(std::type_index contract, const Id& id) const {
    std::vector<detail::Binding*> matches;
    auto it = m_bindings.find(contract);
    if (it == m_bindings.end()) return matches;
    for (const auto& binding : it->second)
        if (binding->Matches(id)) matches.push_back(binding.get());
    return matches;
}

detail::Binding* DiContainer::FirstLocalMatch(std::type_index contract, const Id& id, std::size_t& count) const {
    // Resolving happens on every frame in places: this walks the bindings without a list.
    count = 0;
    detail::Binding* first = nullptr;
    auto it = m_bindings.find(contract);
    if (it == m_bindings.end()) return nullptr;
    for (const auto& binding : it->second) {
        if (!binding->Matches(id)) continue;
        if (!first) first = binding.get();
        ++count;
    }
    return first;
}

bool DiContainer::HasBindingOf(std::type_index contract, const Id& id) const {
    std::size_t count = 0;
    for (const DiContainer* c = this; c; c = c->m_parent)
        if (c->FirstLocalMatch(contract, id, count)) return true;
    return false;
}

void DiContainer::AddDecorator(std::type_index contract, Decorator decorator) {
    detail::BindingsChanged();
    m_decorators[contract].push_back(std::move(decorator));
}

// ---- Resolution -------------------------------------------------------------------------

detail::Made DiContainer::ResolveOne(std::type_index contract, const Id& id, bool required, bool* lasting) {
    // The nearest container with a match wins; more than one match there is ambiguous.
    for (DiContainer* c = this; c; c = c->m_parent) {
        std::size_t count = 0;
        detail::Binding* match = c->FirstLocalMatch(contract, id, count);
        if (!match) continue;
        if (count > 1)
            throw DiException(fmt::format("Unable to resolve '{}'{}: {} bindings match where one was expected",
                                          TypeNameOf(contract), IdText(id), count));
        // Only these hand out the same object every time (a method or resolve bound
        // transient may answer another one each time).
        if (lasting)
            *lasting = match->source == detail::Source::Instance || match->scope == Scope::Single ||
                       match->scope == Scope::Cached;
        return c->ProvideAs(contract, *match);
    }
    if (!required) return {};
    throw DiException(fmt::format("Unable to resolve '{}'{}: no binding found", TypeNameOf(contract), IdText(id)));
}

void* DiContainer::ResolveAndCache(std::type_index contract, std::size_t slot, bool required) {
    bool lasting = false;
    detail::Made made = ResolveOne(contract, std::nullopt, required, &lasting);
    void* object = Keep(contract, made);
    if (!object || !lasting) return object;
    // Resolving may have made objects and bindings (injection binds nothing as a rule, but
    // may): the epoch is read after it, so the entry is only good from here on.
    if (m_resolveCache.size() <= slot) m_resolveCache.resize(slot + 1);
    m_resolveCache[slot] = {detail::BindingsEpoch(), made.object, object};
    return object;
}

std::vector<detail::Made> DiContainer::ResolveMany(std::type_index contract, const Id& id) {
    std::vector<detail::Made> result;
    for (DiContainer* c = this; c; c = c->m_parent)
        for (detail::Binding* binding : c->LocalMatches(contract, id)) result.push_back(c->ProvideAs(contract, *binding));
    return result;
}

detail::Made DiContainer::ProvideAs(std::type_index contract, detail::Binding& binding, bool decorate) {
    detail::Made made = Provide(binding);
    void* asContract = binding.UpcastTo(contract, made.object.get());
    made.object = detail::ObjectPtr(made.object, asContract);
    return decorate ? Decorated(contract, std::move(made)) : made;
}

detail::Made DiContainer::Provide(detail::Binding& binding) {
    if (detail::ObjectPtr existing = Existing(binding)) return {existing, false};
    if (m_phase == Phase::Disposed)
        throw DiException(fmt::format("Unable to create '{}': the container is disposed", TypeNameOf(binding.concrete)));
    if (!binding.make)
        throw DiException(fmt::format(
            "Unable to create '{}': it is abstract or not default-constructible; bind it with To<...>(), "
            "FromInstance or FromMethod",
            TypeNameOf(binding.concrete)));

    CreationGuard guard(m_creating, binding);
    detail::Made made = binding.make(*this);
    // A pointer without ownership (no control block) would make the caches below forget
    // it at once; give it a non-owning control block of its own.
    if (made.object && made.object.use_count() == 0) made.object = detail::ObjectPtr(made.object.get(), [](void*) {});

    // Cached before injection, so objects that need each other through Inject meet.
    bool retained = false;
    if (binding.scope == Scope::Single) {
        auto& slot = m_singles[binding.concrete];
        if (auto other = slot.lock()) return {other, false};  // made meanwhile by another statement
        slot = made.object;
    } else if (binding.scope == Scope::Cached) {
        binding.cached = made.object;
    }
    if (binding.scope != Scope::Transient) {
        if (made.fresh) {
            Retain(made.object);
            retained = true;
        }
        made.fresh = false;
    }

    if (binding.inject) {
        try {
            binding.inject(made.object.get(), *this);
        } catch (...) {
            // A half-injected object is not handed out later.
            if (binding.scope == Scope::Single) m_singles.erase(binding.concrete);
            if (binding.scope == Scope::Cached) binding.cached.reset();
            if (retained) {
                auto owned = std::find(m_owned.rbegin(), m_owned.rend(), made.object);
                if (owned != m_owned.rend()) m_owned.erase(std::next(owned).base());
            }
            throw;
        }
    }
    return made;
}

detail::ObjectPtr DiContainer::Existing(detail::Binding& binding) const {
    if (binding.source == detail::Source::Instance) return binding.instance;
    if (binding.scope == Scope::Cached) return binding.cached.lock();
    if (binding.scope == Scope::Single) {
        auto it = m_singles.find(binding.concrete);
        if (it != m_singles.end()) return it->second.lock();
    }
    return nullptr;
}

detail::Made DiContainer::Decorated(std::type_index contract, detail::Made made) {
    auto it = m_decorators.find(contract);
    if (it == m_decorators.end()) return made;
    for (std::size_t level = 0; level < it->second.size(); ++level) {
        Decorator decorator = it->second[level];  // a copy: injecting may add decorators
        if (made.fresh) {
            // A new inner object gets a new decorator, owned with it by whoever keeps it.
            auto [object, inject] = decorator.make(made.object);
            inject(*this);
            made.object = std::move(object);
            continue;
        }
        // A shared inner object has one decorator per level, made on first resolve.
        auto key = std::make_tuple(contract, level, static_cast<const void*>(made.object.get()));
        if (auto found = m_decorated[key].lock()) {
            made.object = std::move(found);
            continue;
        }
        auto [object, inject] = decorator.make(made.object);
        m_decorated[key] = object;
        Retain(object);
        inject(*this);
        made.object = std::move(object);
    }
    return made;
}

void* DiContainer::Keep(std::type_index contract, const detail::Made& made) const {
    if (made.fresh)
        throw DiException(fmt::format(
            "Unable to resolve '{}' by reference: it is bound as transient, so the new object would have no "
            "owner; resolve it with ResolveShared, or bind it AsSingle or AsCached",
            TypeNameOf(contract)));
    return made.object.get();
}

// ---- Injection and life cycle -----------------------------------------------------------

void DiContainer::Enqueue(std::string what, std::function<void()> inject) {
    if (m_phase == Phase::Disposed) return;
    if (m_phase == Phase::Ready) {
        inject();
        return;
    }
    m_injectQueue.push_back({std::move(what), std::move(inject)});
}

void DiContainer::OnNonLazy(detail::Binding& binding) {
    if (m_phase != Phase::Ready) return;
    detail::Made made = Provide(binding);
    if (made.fresh) Retain(made.object);
}

void DiContainer::Install(Installer& installer) {
    installer.SetContainer(*this);
    installer.InstallBindings();
}

void DiContainer::Install(IInstallerTemplate& installerTemplate) { installerTemplate.InstallInto(*this); }

int DiContainer::ExecutionOrderOf(std::type_index concrete) const {
    for (const DiContainer* c = this; c; c = c->m_parent) {
        auto it = c->m_executionOrders.find(concrete);
        if (it != c->m_executionOrders.end()) return it->second;
    }
    return 0;
}

std::vector<detail::Binding*> DiContainer::OrderedLocal(std::type_index contract) const {
    std::vector<detail::Binding*> ordered;
    auto it = m_bindings.find(contract);
    if (it == m_bindings.end()) return ordered;
    for (const auto& binding : it->second) ordered.push_back(binding.get());
    std::stable_sort(ordered.begin(), ordered.end(), [this](const detail::Binding* a, const detail::Binding* b) {
        return ExecutionOrderOf(a->concrete) < ExecutionOrderOf(b->concrete);
    });
    return ordered;
}

void DiContainer::FinishInstalling() {
    if (m_phase != Phase::Installing) return;
    m_phase = Phase::Finishing;
    FailureReport failures;

    // Index loop: making an eager object may bind more statements.
    for (std::size_t i = 0; i < m_statements.size(); ++i) {
        std::shared_ptr<detail::Binding> binding = m_statements[i];
        if (!binding->nonLazy || binding->boundContracts == 0) continue;
        try {
            detail::Made made = Provide(*binding);
            if (made.fresh) Retain(made.object);
        } catch (...) {
            failures.Note(fmt::format("Creating {}", TypeNameOf(binding->concrete)));
        }
    }

    // Objects injected here may queue more; they are injected in the same pass.
    while (!m_injectQueue.empty()) {
        auto queue = std::move(m_injectQueue);
        m_injectQueue.clear();
        for (auto& queued : queue) {
            try {
                queued.inject();
            } catch (...) {
                failures.Note(fmt::format("Inject of {}", queued.what));
            }
        }
    }

    m_phase = Phase::Ready;
    std::unordered_set<const void*> initialised;
    for (detail::Binding* binding : OrderedLocal(typeid(IInitializable))) {
        const std::string name = TypeNameOf(binding->concrete);
        IInitializable* service = nullptr;
        try {
            // A transient initialisable is made for the container's own use: it keeps it.
            detail::Made made = ProvideAs(typeid(IInitializable), *binding, false);
            if (made.fresh) Retain(made.object);
            service = static_cast<IInitializable*>(made.object.get());
        } catch (...) {
            failures.Note(fmt::format("Creating {}", name));
            continue;
        }
        if (!initialised.insert(service).second) continue;
        SafeInvoke(fmt::format("Initialize of {}", name), [service] { service->Initialize(); });
    }
    failures.RethrowFirst();
}

void DiContainer::Dispose() {
    if (m_phase == Phase::Disposed) return;
    m_phase = Phase::Disposed;
    detail::BindingsChanged();

    // Children first: they use what this container holds.
    auto children = m_children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Dispose();

    // Only services that exist are disposed; none is created for it.
    std::vector<std::pair<IDisposableService*, std::string>> services;
    std::unordered_set<const void*> seen;
    auto ordered = OrderedLocal(typeid(IDisposableService));
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        detail::ObjectPtr object = Existing(**it);
        if (!object) continue;
        auto* service = static_cast<IDisposableService*>((*it)->UpcastTo(typeid(IDisposableService), object.get()));
        if (seen.insert(service).second) services.emplace_back(service, TypeNameOf((*it)->concrete));
    }
    for (auto& [service, name] : services)
        SafeInvoke(fmt::format("Dispose of {}", name), [service = service] { service->Dispose(); });

    m_injectQueue.clear();
    // Newest first, while the bindings still exist for destructors that look back.
    while (!m_owned.empty()) {
        detail::ObjectPtr object = std::move(m_owned.back());
        m_owned.pop_back();
        object.reset();
    }
    for (auto it = m_statements.rbegin(); it != m_statements.rend(); ++it) {
        (*it)->instance.reset();
        (*it)->make = nullptr;
        (*it)->inject = nullptr;
    }
    m_bindings.clear();
    m_statements.clear();
    m_singles.clear();
    m_decorators.clear();
    m_decorated.clear();
    m_resolveCache.clear();
    detail::BindingsChanged();  // again: disposing services may have resolved meanwhile
}

}  // namespace varno::engine

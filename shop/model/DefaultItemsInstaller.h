#pragma once
// Grants the shop's default items once per container start: every default item the profile
// does not own yet is added, and equipped when nothing of its class is equipped. So a new
// profile wears the first default of each class (in tab and list order), and defaults added
// in a later version are granted without changing what is worn.
#include "engine/di/Lifecycle.h"

#include <tuple>

namespace varno {

namespace engine {
class DiContainer;
}
class ShopConfig;
class User;

class DefaultItemsInstaller final : public engine::IInitializable {
public:
    using Interfaces = std::tuple<engine::IInitializable>;

    void Inject(engine::DiContainer& container);
    void Initialize() override;

private:
    User* m_user = nullptr;
    ShopConfig* m_shopConfig = nullptr;
};

}  // namespace varno

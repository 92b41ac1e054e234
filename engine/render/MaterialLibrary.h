#pragma once
// MaterialLibrary: the named materials of the game (candy layers, fillings, threads),
// read from material files (see engine/render/MaterialJson.h for the format) or added in
// code. A facility of the engine: `engine.Get<MaterialLibrary>()`.
//
// The caller says where the files are (the program passes ContentPath("materials")), so
// tools and tests can point it at their own folders.
#include "engine/render/Material.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varno::engine {

class Engine;

class MaterialLibrary {
public:
    MaterialLibrary() = default;
    explicit MaterialLibrary(Engine&) {}
    MaterialLibrary(const MaterialLibrary&) = delete;
    MaterialLibrary& operator=(const MaterialLibrary&) = delete;

    // Reads one file; the material's name defaults to the file name without ".json". A
    // material of the same name is replaced. Throws MaterialError naming the file when it
    // is missing, is not JSON or does not describe a material.
    std::shared_ptr<Material> LoadFile(const std::filesystem::path& file);
    // Every *.json file directly in `folder`, in file-name order. A file that cannot be
    // read is logged as an error and skipped, and so is a missing folder: start-up goes on
    // without those materials. Returns how many were loaded.
    int LoadDirectory(const std::filesystem::path& folder);

    // Adds or replaces by the material's name.
    void Add(std::shared_ptr<Material> material);
    // Throws std::out_of_range for an unknown name.
    std::shared_ptr<Material> Get(std::string_view name) const;
    // nullptr for an unknown name.
    std::shared_ptr<Material> TryGet(std::string_view name) const;
    bool Contains(std::string_view name) const { return m_materials.contains(name); }
    bool Remove(std::string_view name);
    void Clear() { m_materials.clear(); }

    std::size_t Count() const { return m_materials.size(); }
    // In name order.
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> m_materials;
};

}  // namespace varno::engine

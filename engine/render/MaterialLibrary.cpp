/*
 * Keeps a map from name to shared material and fills it from JSON files or from code.
 * LoadDirectory picks the files and hands each to LoadFile, which parses it and passes the result
 * to Add, so every way in ends at the same insert-or-replace. Lookups hand out shared pointers, so
 * a material that is replaced or removed here lives on for whoever still holds it.
 */
#include "engine/render/MaterialLibrary.h"

#include "engine/debug/Log.h"
#include "engine/render/MaterialJson.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace varno::engine {

std::shared_ptr<Material> MaterialLibrary::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw MaterialError(fmt::format("Material file {} could not be opened", file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    std::shared_ptr<Material> material;
    try {
        // The stem is only the fallback name: "cotton.json" gives "cotton" unless the description
        // names itself. Parser and reader errors alike leave as MaterialError, the one type
        // LoadDirectory catches.
        material = MaterialFromJson(ParseJson(text.str()), file.stem().string());
    } catch (const std::exception& e) {
        throw MaterialError(fmt::format("Material file {}: {}", file.string(), e.what()));
    }
    Add(material);
    return material;
}

int MaterialLibrary::LoadDirectory(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        Log::Error("Material folder {} does not exist", folder.string());
        return 0;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no fixed order. Sorting makes replacement repeatable: if a.json and
    // b.json both name their material "Pink", b.json wins on each run, and both count as loaded.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files) {
        try {
            LoadFile(file);
            ++loaded;
        } catch (const MaterialError& e) {
            Log::Error("{}", e.what());
        }
    }
    return loaded;
}

void MaterialLibrary::Add(std::shared_ptr<Material> material) {
    if (!material) throw std::invalid_argument("MaterialLibrary::Add: no material");
    std::string name = material->name();
    m_materials.insert_or_assign(std::move(name), std::move(material));
}

std::shared_ptr<Material> MaterialLibrary::Get(std::string_view name) const {
    if (auto material = TryGet(name)) return material;
    throw std::out_of_range(fmt::format("No material named '{}'", name));
}

std::shared_ptr<Material> MaterialLibrary::TryGet(std::string_view name) const {
    // The map's std::less<> lets a string_view be searched for directly, without building a
    // std::string.
    auto it = m_materials.find(name);
    return it == m_materials.end() ? nullptr : it->second;
}

bool MaterialLibrary::Remove(std::string_view name) {
    auto it = m_materials.find(name);
    if (it == m_materials.end()) return false;
    m_materials.erase(it);
    return true;
}

std::vector<std::string> MaterialLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(m_materials.size());
    for (const auto& [name, material] : m_materials) names.push_back(name);
    return names;
}

}  // namespace varno::engine

#pragma once
// The skins the player owns and equips: sticks, fillings and piece fillings. Gameplay reads
// only the equipped stick (the level spawns its template); the others are the shop's.
#include "core/modules/model/Item.h"

#include <string>
#include <string_view>

namespace zaffle {

// An owned skin: an item that is equipable unless its record says otherwise.
class SkinItem : public varno::Item {
public:
    bool IsEquipable() const override { return m_isEquipable; }
    void SetIsEquipable(bool isEquipable) override { m_isEquipable = isEquipable; }

private:
    bool m_isEquipable = true;
};

class StickItem final : public SkinItem {
public:
    static constexpr std::string_view FullName = "Content.ZaffleContent.Mono.Items.StickItem";
    static constexpr std::string_view ModuleName = "Content.ZaffleContent";
    // "[StickItem Id=<id>]"
    std::string ToString() const;
};

class FillingItem final : public SkinItem {
public:
    static constexpr std::string_view FullName = "Content.ZaffleContent.Mono.Items.FillingItem";
    static constexpr std::string_view ModuleName = "Content.ZaffleContent";
    // "[PlatformItem Id=<id>]"
    std::string ToString() const;
};

class PieceFillingItem final : public SkinItem {
public:
    static constexpr std::string_view FullName = "Content.ZaffleContent.Mono.Items.PieceFillingItem";
    static constexpr std::string_view ModuleName = "Content.ZaffleContent";
    // "[PlatformItem Id=<id>]"
    std::string ToString() const;
};

// Makes the three classes readable from stored profiles; registering again does nothing.
void RegisterSkinItemTypes();

}  // namespace zaffle

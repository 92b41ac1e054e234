#pragma once
// Base of the currencies: items that are never equipped unless told otherwise.
#include "core/modules/model/Item.h"

namespace varno {

class AbstractCurrency : public Item {
public:
    bool IsEquipable() const override { return m_isEquipable; }
    void SetIsEquipable(bool isEquipable) override { m_isEquipable = isEquipable; }

private:
    bool m_isEquipable = false;
};

}  // namespace varno

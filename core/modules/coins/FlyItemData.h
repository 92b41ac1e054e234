#pragma once
// What one flight needs: the amount to fly, where the items start and land (world
// positions) and the pool to take them from. The pool is shared so a flight still running
// after its owner is gone can hand its items back safely.
#include "core/modules/coins/TransformPool.h"
#include "engine/math/Math.h"

#include <memory>

namespace varno {

class FlyItemData {
public:
    FlyItemData(double itemsCount, const engine::Vector3& targetPosition, const engine::Vector3& startPosition,
                std::shared_ptr<TransformPool> pool)
        : m_itemsCount(itemsCount),
          m_targetPosition(targetPosition),
          m_startPosition(startPosition),
          m_pool(std::move(pool)) {}

    double ItemsCount() const { return m_itemsCount; }
    const engine::Vector3& TargetPosition() const { return m_targetPosition; }
    const engine::Vector3& StartPosition() const { return m_startPosition; }
    const std::shared_ptr<TransformPool>& Pool() const { return m_pool; }

private:
    double m_itemsCount;
    engine::Vector3 m_targetPosition;
    engine::Vector3 m_startPosition;
    std::shared_ptr<TransformPool> m_pool;
};

}  // namespace varno

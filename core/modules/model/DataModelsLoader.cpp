/*
 * Queues one unexecuted load command per bound data model, so the sequence decides when each
 * record is read.
 */
#include "core/modules/model/DataModelsLoader.h"

#include "core/modules/model/DataModel.h"

namespace varno {

int AddDataModelLoads(MacroCommand& sequence, engine::DiContainer& container) {
    int count = 0;
    for (DataModel<>* model : container.ResolveAll<DataModel<>>()) {
        sequence.Add(model->GetLoader());
        ++count;
    }
    return count;
}

}  // namespace varno

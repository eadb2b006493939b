/*
 * Forces Highway dispatch to each target this CPU supports and the build includes, visits it by
 * name, then lifts the forcing.
 */
#include "platform/VectorTargets.h"

#include <hwy/highway.h>

void ForEachVectorTarget(const std::function<void(const char* name)>& visit)
{
    for (const int64_t target : hwy::SupportedAndGeneratedTargets()) {
        hwy::SetSupportedTargetsForTest(target);
        hwy::GetChosenTarget().Update(hwy::SupportedTargets());
        visit(hwy::TargetName(target));
    }
    hwy::SetSupportedTargetsForTest(0);
    hwy::GetChosenTarget().Update(hwy::SupportedTargets());
}

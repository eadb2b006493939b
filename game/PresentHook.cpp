/*
 * Keeps one registry list per hook kind, filled and emptied by each hook's constructor and
 * destructor, and draws the visible hooks of both lists in turn when the presenter calls RunAll.
 */
#include "game/PresentHook.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<CPresentHook*>& List(CPresentHook::Kind kind) {
    // Built on first use, so hooks constructed during static initialisation still find their list.
    static std::vector<CPresentHook*> lists[CPresentHook::kKindCount];
    return lists[kind];
}

} // namespace

CPresentHook::CPresentHook(Kind kind) : kind_(kind) { List(kind).push_back(this); }

CPresentHook::~CPresentHook() {
    auto& list = List(kind_);
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void CPresentHook::RunAll(CSurface& backBuffer) {
    for (Kind kind : {kBeforePresent, kOverlay}) {
        // By index: a hook may end another one while it draws.
        auto& list = List(kind);
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i]->IsVisible()) {
                list[i]->OnDraw(backBuffer);
            }
        }
    }
}

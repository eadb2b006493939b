/*
 * Keeps one current scene and a stack of suspended entries, and turns the single pending request
 * into scene changes. OnDraw takes the request, carries it out, runs the resulting scene, and
 * repeats while that run posted a new request, so several screen changes can happen within one
 * frame. A stacked entry holds either a live scene (fast call) or only an id, in which case Return
 * builds the scene anew before telling it which scene ended.
 */
#include "game/SceneManager.h"

#include <utility>

#include "game/SceneFactory.h"

CSceneManager::CSceneManager(std::shared_ptr<CSceneFactory> factory) : factory_(std::move(factory)) {}

CSceneManager::~CSceneManager() {
    // Scenes may post requests from their destructors; nothing may run then.
    current_.scene.reset();
    stack_.clear();
}

void CSceneManager::Post(Message message, int32_t id) {
    pending_ = message;
    pendingId_ = id;
}

void CSceneManager::PushScene(int32_t id) { stack_.push_back(Entry{nullptr, id}); }

void CSceneManager::CreateScene(int32_t id) {
    if (id == kSceneNone) {
        return;
    }
    current_.scene.reset();
    current_.scene = factory_ ? factory_->Create(id) : nullptr;
    if (current_.scene) {
        current_.scene->SetManager(this);
        current_.scene->OnInit();
    }
    current_.id = id;
}

bool CSceneManager::OnDraw(CSurface& target) {
    do {
        const Message message = pending_;
        const int32_t id = pendingId_;
        // Clearing before Carry and Run lets the scene that runs post a fresh request, which keeps
        // the loop going.
        pending_ = kNone;
        if (Carry(message, id)) {
            return true;
        }
        if (current_.scene) {
            current_.scene->Run(target);
        }
    } while (pending_ != kNone);
    return false;
}

bool CSceneManager::Carry(Message message, int32_t id) {
    switch (message) {
    case kJump:
        current_.scene.reset();
        CreateScene(id);
        break;
    case kCall:
        current_.scene.reset();
        stack_.push_back(Entry{nullptr, current_.id});
        CreateScene(id);
        break;
    case kCallFast:
        stack_.push_back(current_);
        CreateScene(id);
        break;
    case kReturn:
        Return();
        break;
    case kExit:
        return true;
    case kNone:
        break;
    }
    return false;
}

void CSceneManager::Return() {
    const int32_t endedId = current_.id;
    current_.scene.reset();
    // With nothing to return to, the manager is left with no scene, which IsEnd then reports.
    if (stack_.empty()) {
        return;
    }
    Entry top = std::move(stack_.back());
    stack_.pop_back();
    current_ = std::move(top);
    if (!current_.scene) {
        CreateScene(current_.id);
    }
    if (current_.scene) {
        current_.scene->OnComeBack(endedId);
    }
}

int CSceneManager::OnMove(CSurface& target) {
    if (current_.scene) {
        current_.scene->OnMove(target);
    }
    return 0;
}

bool CSceneManager::IsCurrentSceneEnd() const { return current_.scene && current_.scene->IsEnd(); }

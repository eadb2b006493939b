#pragma once
#include <cstdint>
#include <deque>
#include <memory>

#include "game/Scene.h"

class CSceneFactory;

// Owns the current scene and carries out scene requests. Requests are posted
// while a scene runs and carried out at the next dispatch pass of the same
// frame; a later request in the same frame replaces an earlier one.
class CSceneManager {
public:
    explicit CSceneManager(std::shared_ptr<CSceneFactory> factory);
    ~CSceneManager();
    CSceneManager(const CSceneManager&) = delete;
    CSceneManager& operator=(const CSceneManager&) = delete;

    void JumpScene(int32_t id) { Post(kJump, id); }
    // The caller is recreated when it is returned to.
    void CallScene(int32_t id) { Post(kCall, id); }
    // The caller keeps its state on the stack.
    void CallSceneFast(int32_t id) { Post(kCallFast, id); }
    void ReturnScene() { Post(kReturn, pendingId_); }
    void ExitScene() { Post(kExit, pendingId_); }
    void PushScene(int32_t id);

    // The per-frame dispatch; true when the scenes have ended.
    bool OnDraw(CSurface& target);
    int OnMove(CSurface& target);
    void CreateScene(int32_t id);

    bool IsEnd() const { return current_.scene == nullptr; }
    bool IsCurrentSceneEnd() const;
    size_t GetStackDepth() const { return stack_.size(); }
    CScene* GetCurrentScene() const { return current_.scene.get(); }
    int32_t GetCurrentSceneId() const { return current_.id; }

private:
    enum Message : int32_t { kNone = 0, kJump = 1, kCall = 2, kCallFast = 3, kReturn = 4, kExit = 5 };

    struct Entry {
        std::shared_ptr<CScene> scene;
        int32_t id = kSceneNone;
    };

    void Post(Message message, int32_t id);
    // Carries out one message; true for exit.
    bool Carry(Message message, int32_t id);
    void Return();

    std::shared_ptr<CSceneFactory> factory_;
    Message pending_ = kNone;
    int32_t pendingId_ = kSceneNone;
    Entry current_;
    std::deque<Entry> stack_;
};

#pragma once
#include <cstdint>

class CSurface;
class CSceneManager;

// Scene ids the factory knows.
enum SceneId : int32_t {
    kSceneNone = -1,
    kSceneTitle = 1,
    kSceneStageSelect = 2,
    kScenePlay = 3,
    kSceneReplay = 4,
    kSceneTutorial = 5,
    kSceneSettings = 6,
    kSceneDemoBackdrop = 7,
    kSceneRecords = 8,
};

// One screen of the game. The manager runs the current scene once per frame;
// a scene changes screens only by posting requests to its manager.
class CScene {
public:
    CScene() = default;
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;
    virtual ~CScene() = default;

    virtual void Run(CSurface& target);
    virtual void OnMove(CSurface& target);
    virtual void OnDraw(CSurface& target);
    virtual void OnInit();
    virtual void OnComeBack(int32_t endedId);
    virtual bool IsEnd() const;
    virtual void OnFrame(CSurface& target);

    void SetManager(CSceneManager* manager) { manager_ = manager; }
    CSceneManager* GetManager() const { return manager_; }

protected:
    void JumpScene(int32_t id);
    void ExitScene();

    uint8_t end_ = 0;

private:
    CSceneManager* manager_ = nullptr;
};

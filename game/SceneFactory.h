#pragma once
#include <cstdint>
#include <memory>

class CScene;
class CGameMain;

// Creates scenes by id; null for ids without a scene.
class CSceneFactory {
public:
    explicit CSceneFactory(CGameMain* game = nullptr) : game_(game) {}
    virtual ~CSceneFactory() = default;

    virtual std::shared_ptr<CScene> Create(int32_t id);

protected:
    CGameMain* game_;
};

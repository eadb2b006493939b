/*
 * Tests how CSceneManager switches scenes, using a factory that creates LoggingScenes for ids 1 to
 * 8 and returns null for any other id. Each scene logs its init, frames, come-backs and
 * destruction under its id and creation serial, and an optional action runs inside its OnFrame. A
 * test can therefore ask for a jump, call, exit or return from within a frame and read the order
 * of effects from that same OnDraw. The tests show that requests take effect in the frame that
 * makes them, that CallScene destroys the caller and recreates it on return while CallSceneFast
 * keeps it, and that destroying the manager releases every scene.
 */
#include "game/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/SceneFactory.h"
#include "platform/Surface.h"

namespace {

// Every scene writes what happens to it into one shared log, so a test can
// read the order of creation, init, frames, come-backs and destruction.
using Log = std::vector<std::string>;

class LoggingScene : public CScene {
public:
    // The name is id#serial, so a recreated scene of the same id is told apart by its serial.
    LoggingScene(int32_t id, int serial, Log& log, std::function<void(LoggingScene&)>& onFrame)
        : id_(id), name_(std::to_string(id) + "#" + std::to_string(serial)), log_(log), onFrame_(onFrame) {}
    ~LoggingScene() override { log_.push_back("dtor " + name_); }

    void OnInit() override { log_.push_back("init " + name_); }
    void OnComeBack(int32_t ended) override { log_.push_back("back " + name_ + " from " + std::to_string(ended)); }
    void OnFrame(CSurface&) override {
        log_.push_back("frame " + name_);
        ++frames_;
        if (onFrame_) {
            // The action is copied and the shared slot cleared before the action runs, so a scene
            // created later in the same OnDraw finds no action and does not run it a second time.
            auto action = onFrame_;
            onFrame_ = nullptr; // one action per test step
            action(*this);
        }
    }

    void Jump(int32_t id) { JumpScene(id); }
    void Exit() { ExitScene(); }
    int32_t id_;
    int frames_ = 0;

private:
    std::string name_;
    Log& log_;
    std::function<void(LoggingScene&)>& onFrame_;
};

class LoggingFactory : public CSceneFactory {
public:
    LoggingFactory(Log& log, std::function<void(LoggingScene&)>& onFrame) : log_(log), onFrame_(onFrame) {}
    std::shared_ptr<CScene> Create(int32_t id) override {
        // Ids outside 1 to 8 log "unknown" and produce no scene.
        if (id < 1 || id > 8) {
            log_.push_back("unknown " + std::to_string(id));
            return nullptr;
        }
        // Serials count per id from 1, so the second scene with id 4 is named 4#2.
        return std::make_shared<LoggingScene>(id, ++serial_[id], log_, onFrame_);
    }

private:
    Log& log_;
    std::function<void(LoggingScene&)>& onFrame_;
    std::map<int32_t, int> serial_;
};

class SceneManagerTest : public ::testing::Test {
protected:
    // log and onFrame are declared before manager, so they exist when the factory takes references
    // to them. They are also destroyed after manager, so scene destructors can still write to the
    // log.
    SceneManagerTest() : manager(std::make_shared<LoggingFactory>(log, onFrame)) { target.CreateSurface(4, 4); }

    // The cast holds because this fixture's factory creates only LoggingScenes.
    LoggingScene* Current() { return static_cast<LoggingScene*>(manager.GetCurrentScene()); }
    // Runs one frame and returns what happened in it.
    Log Frame(std::function<void(LoggingScene&)> action = nullptr) {
        onFrame = std::move(action);
        // The log is cleared at the start of each frame, so the returned log holds only what
        // happened in that frame, and ended keeps OnDraw's result.
        log.clear();
        ended = manager.OnDraw(target);
        return log;
    }

    Log log;
    std::function<void(LoggingScene&)> onFrame;
    CSceneManager manager;
    CSurface target;
    bool ended = false;
};

TEST_F(SceneManagerTest, FirstJumpCreatesAndRunsTheSceneInTheSameFrame) {
    manager.JumpScene(1);
    // The scene's init and its first frame both happen in the same OnDraw.
    EXPECT_EQ(Frame(), (Log{"init 1#1", "frame 1#1"}));
    EXPECT_FALSE(ended);
    EXPECT_EQ(manager.GetCurrentSceneId(), 1);
    EXPECT_EQ(Frame(), (Log{"frame 1#1"}));
}

TEST_F(SceneManagerTest, JumpTakesEffectWithinTheFrameThatAskedForIt) {
    manager.JumpScene(1);
    Frame();
    EXPECT_EQ(Frame([](LoggingScene& s) { s.Jump(3); }),
              (Log{"frame 1#1", "dtor 1#1", "init 3#1", "frame 3#1"}));
    EXPECT_EQ(manager.GetCurrentSceneId(), 3);
}

TEST_F(SceneManagerTest, OnlyTheLastOfTwoJumpsInOneFrameIsCarriedOut) {
    manager.JumpScene(1);
    Frame();
    // Scene 2 is never created; the later jump replaces the earlier request.
    EXPECT_EQ(Frame([](LoggingScene& s) { s.Jump(2); s.Jump(5); }),
              (Log{"frame 1#1", "dtor 1#1", "init 5#1", "frame 5#1"}));
}

TEST_F(SceneManagerTest, JumpToTheCurrentIdDestroysAndRecreatesTheScene) {
    manager.JumpScene(4);
    Frame();
    // Serial 2 shows that a new object replaced the old one.
    EXPECT_EQ(Frame([](LoggingScene& s) { s.Jump(4); }),
              (Log{"frame 4#1", "dtor 4#1", "init 4#2", "frame 4#2"}));
}

TEST_F(SceneManagerTest, ExitEndsAtOnceAndKeepsTheSceneUntilTheManagerGoes) {
    manager.JumpScene(1);
    Frame();
    // Exiting makes OnDraw return true without destroying the scene.
    EXPECT_EQ(Frame([](LoggingScene& s) { s.Exit(); }), (Log{"frame 1#1"}));
    EXPECT_TRUE(ended);
    EXPECT_NE(Current(), nullptr);
}

TEST_F(SceneManagerTest, UnknownIdsLeaveNoCurrentSceneAndTheLoopGoesOn) {
    for (int32_t id : {0, 9, -5}) {
        SCOPED_TRACE(id);
        manager.JumpScene(1);
        Frame();
        // With an unknown id nothing becomes current: IsEnd is true, but OnDraw still returns
        // false and later frames do nothing.
        EXPECT_EQ(Frame([id](LoggingScene& s) { s.Jump(id); }).back(), "unknown " + std::to_string(id));
        EXPECT_TRUE(manager.IsEnd());
        EXPECT_FALSE(ended);
        EXPECT_EQ(Frame(), Log{});
        EXPECT_FALSE(ended);
    }
}

TEST_F(SceneManagerTest, JumpToMinusOneOnlyReleasesTheScene) {
    manager.JumpScene(1);
    Frame();
    // kSceneNone destroys the current scene and creates nothing.
    EXPECT_EQ(Frame([](LoggingScene& s) { s.Jump(kSceneNone); }), (Log{"frame 1#1", "dtor 1#1"}));
    EXPECT_TRUE(manager.IsEnd());
}

TEST_F(SceneManagerTest, CallRecreatesTheCallerOnReturn) {
    manager.JumpScene(1);
    Frame();
    EXPECT_EQ(Frame([this](LoggingScene&) { manager.CallScene(6); }),
              (Log{"frame 1#1", "dtor 1#1", "init 6#1", "frame 6#1"}));
    // The stack keeps caller 1 only as an id; its object has already been destroyed.
    EXPECT_EQ(manager.GetStackDepth(), 1u);
    EXPECT_EQ(Frame([this](LoggingScene&) { manager.ReturnScene(); }),
              (Log{"frame 6#1", "dtor 6#1", "init 1#2", "back 1#2 from 6", "frame 1#2"}));
    EXPECT_EQ(manager.GetStackDepth(), 0u);
}

TEST_F(SceneManagerTest, FastCallKeepsTheCallerAlive) {
    manager.JumpScene(1);
    Frame();
    Frame();
    EXPECT_EQ(Frame([this](LoggingScene&) { manager.CallSceneFast(8); }),
              (Log{"frame 1#1", "init 8#1", "frame 8#1"}));
    EXPECT_EQ(Frame([this](LoggingScene&) { manager.ReturnScene(); }),
              (Log{"frame 8#1", "dtor 8#1", "back 1#1 from 8", "frame 1#1"}));
    // Four frames: two plain ones, the one that made the call, and the one after the return.
    EXPECT_EQ(Current()->frames_, 4); // the same object, state kept
}

TEST_F(SceneManagerTest, ReturnWithAnEmptyStackLeavesNoScene) {
    manager.JumpScene(2);
    Frame();
    EXPECT_EQ(Frame([this](LoggingScene&) { manager.ReturnScene(); }), (Log{"frame 2#1", "dtor 2#1"}));
    EXPECT_TRUE(manager.IsEnd());
    EXPECT_FALSE(ended);
}

TEST_F(SceneManagerTest, PushedIdIsCreatedWhenReturnedTo) {
    manager.JumpScene(1);
    Frame();
    // Pushing outside a frame puts 5 on the stack; returning creates it and reports 1 as the scene
    // that ended.
    manager.PushScene(5);
    EXPECT_EQ(Frame([this](LoggingScene&) { manager.ReturnScene(); }),
              (Log{"frame 1#1", "dtor 1#1", "init 5#1", "back 5#1 from 1", "frame 5#1"}));
}

TEST_F(SceneManagerTest, RequestsFromOnInitAreCarriedOutInTheSameFrame) {
    class JumpingFactory : public CSceneFactory {
    public:
        std::shared_ptr<CScene> Create(int32_t id) override {
            struct Forwarder : CScene {
                explicit Forwarder(int32_t target) : target_(target) {}
                // The scene made for id 1 jumps to 2 during its own init.
                void OnInit() override { if (target_ != 0) JumpScene(target_); }
                int32_t target_;
            };
            ++created;
            return std::make_shared<Forwarder>(id == 1 ? 2 : 0);
        }
        int created = 0;
    };
    auto factory = std::make_shared<JumpingFactory>();
    CSceneManager forwarding(factory);
    forwarding.JumpScene(1);
    // Both scenes are created within one OnDraw, and the jump made from init does not end the
    // loop.
    EXPECT_FALSE(forwarding.OnDraw(target));
    EXPECT_EQ(forwarding.GetCurrentSceneId(), 2);
    EXPECT_EQ(factory->created, 2);
}

TEST_F(SceneManagerTest, DestroyingTheManagerReleasesCurrentAndStackedScenes) {
    Log local;
    std::function<void(LoggingScene&)> none;
    {
        CSceneManager owner(std::make_shared<LoggingFactory>(local, none));
        owner.JumpScene(1);
        owner.OnDraw(target);
        owner.CallSceneFast(2);
        owner.OnDraw(target);
        local.clear();
    }
    // The current scene 2 is destroyed first, then the stacked scene 1.
    EXPECT_EQ(local, (Log{"dtor 2#1", "dtor 1#1"}));
}

} // namespace

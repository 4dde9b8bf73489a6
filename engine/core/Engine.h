#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Object.h"
#include "engine/core/PostQueue.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"

namespace engine {

// The steps of a frame that other parts of the runtime (input, web transfers, layout,
// drawing) plug into.
enum class FramePhase { Input, Transfers, Layout, Render };

class Engine;

// Keeps a frame hook registered while it lives.
class [[nodiscard]] FrameHook {
public:
    FrameHook() = default;
    FrameHook(FrameHook&& other) noexcept;
    FrameHook& operator=(FrameHook&& other) noexcept;
    ~FrameHook();
    void Reset();

private:
    friend class Engine;
    FrameHook(std::weak_ptr<Engine*> engine, int id) : engine_(std::move(engine)), id_(id) {}
    std::weak_ptr<Engine*> engine_;
    int id_ = 0;
};

// The runtime: owns the loaded scene's objects, the task scheduler and the clock, and runs
// the frame loop. One engine is current at a time (the desktop program's, or a test's).
//
// Frame(): input, posted actions, web transfers, starts, updates, due tasks, layout, drawing,
// then a requested scene load. Destructions requested during a step are carried out right
// after it.
class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;
    // Scenes that no code registered (the scene-asset reader): whether it knows a name, and
    // reading one ahead of building it: what builds it, or an empty builder (with an error in
    // the log) when it cannot be read.
    struct SceneSource {
        std::function<bool(const std::string&)> has;
        std::function<SceneBuilder(const std::string&)> prepare;
    };
    // How the last scene load that was carried out went.
    struct SceneLoadOutcome {
        std::string name;
        bool built = false;
    };

    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<SteadyClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    void Frame();
    uint64_t FrameCount() const { return frameCount_; }
    // Unscaled seconds since the engine started, as of the current frame.
    double Time() const { return time_; }
    double DeltaTime() const { return deltaTime_; }
    Clock& GetClock() const { return *clock_; }
    Scheduler& Tasks() { return scheduler_; }

    // Actions from other threads, run on the main thread once per frame, after input. A worker
    // keeps the queue (not the engine): posting after the engine has gone is dropped safely.
    const std::shared_ptr<PostQueue>& Posts() const { return posts_; }
    bool Post(PostQueue::Action action) { return posts_->Post(std::move(action)); }

    // Scenes. A load is carried out at the end of the current frame; false (and an error in the
    // log) when no scene of that name is known. The new scene is read before the old one goes: one
    // that cannot be read leaves the loaded scene and its name as they were, logs an error, and
    // shows in LastSceneLoad().
    void RegisterScene(const std::string& name, SceneBuilder builder);
    void SetSceneSource(SceneSource source) { sceneSource_ = std::move(source); }
    bool LoadScene(const std::string& name);
    const std::string& ActiveSceneName() const { return activeScene_; }
    const std::string& PendingSceneName() const { return pendingScene_; }
    const SceneLoadOutcome& LastSceneLoad() const { return lastLoad_; }
    // Replaces the loaded scene at once (start-up, tests); false when the new scene could not be
    // read. Asked during a frame, or while a scene is being cleared or built (from a hook or a
    // task's first part), it is a LoadScene: the objects being walked, and the code asking,
    // cannot go before that is over. A load asked while this one builds follows right after it.
    bool LoadSceneNow(const std::string& name);

    size_t RootCount() const { return roots_.size(); }
    Object& RootAt(size_t index) const { return *roots_[index]; }
    Object* FindRoot(const std::string& name) const;
    // Finds an object by a '/'-separated path of names from a root.
    Object* Find(const std::string& path) const;

    // Every T in the loaded scenes, in hierarchy order.
    template <class T>
    std::vector<T*> FindObjectsOfType(Inactive inactive = Inactive::Include) const {
        std::vector<T*> found;
        for (const auto& root : roots_) {
            auto part = root->GetComponentsInChildren<T>(inactive);
            found.insert(found.end(), part.begin(), part.end());
        }
        return found;
    }
    template <class T>
    T* FindObjectOfType(Inactive inactive = Inactive::Include) const {
        for (const auto& root : roots_)
            if (T* t = root->GetComponentInChildren<T>(inactive)) return t;
        return nullptr;
    }

    FrameHook AddHook(FramePhase phase, std::function<void()> hook);

    // State that another part of the runtime keeps once per engine (the picture cache): made
    // with its default constructor on first use unless the program installed one, and
    // destroyed with the engine.
    template <class T>
    T& Service() {
        std::shared_ptr<void>& slot = services_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    template <class T>
    void InstallService(std::shared_ptr<T> service) {
        services_[std::type_index(typeid(T))] = std::move(service);
    }
    // Number of live objects (tests, benchmarks).
    size_t LiveObjectCount() const { return liveObjects_; }

    // Carries out the destructions requested so far. During a frame the engine does so itself
    // after each step, and a call from inside the step does nothing; a call while a scene is
    // cleared or built waits (logged) until that is over.
    void FlushDestroys();

private:
    friend class Object;
    friend class Component;
    friend class FrameHook;

    std::int64_t NextInstanceId();
    void AdoptRoot(std::unique_ptr<Object> object);
    void QueueStart(Component& component) { pendingStarts_.emplace_back(component); }
    void QueueDestroy(Object& object) { destroyObjects_.emplace_back(object); }
    void QueueDestroy(Component& component) { destroyComponents_.emplace_back(component); }
    void CarryOutDestroys();
    void DestroyNow(Object& object);
    // Marks `object` and its subtree destroyed and lists them in hierarchy order.
    static void Doom(Object& object, std::vector<Object*>& doomed);
    void DestroyNow(Component& component);
    void RunStarts();
    void RunUpdates();
    void RunHooks(FramePhase phase);
    void RemoveHook(int id);
    void ClearScene();
    bool ReplaceScene(const std::string& name);
    SceneBuilder PrepareScene(const std::string& name);
    // While set, the tree is being cleared or built and must not be freed from under the code doing it.
    bool TreeLocked() const { return inFrame_ || sceneWork_ > 0; }

    std::unique_ptr<Clock> clock_;
    Scheduler scheduler_;
    std::shared_ptr<PostQueue> posts_ = std::make_shared<PostQueue>();
    std::shared_ptr<Engine*> self_;
    double startTime_ = 0;
    double time_ = 0;
    double deltaTime_ = 0;
    uint64_t frameCount_ = 0;
    std::int64_t nextInstanceId_ = 0;
    size_t liveObjects_ = 0;

    ObjectList roots_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Component>> startBatch_;
    std::vector<Component*> updateBatch_;
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;

    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> run;
        bool removed = false;
    };
    // A deque: a hook added while hooks run does not move the one running.
    std::deque<Hook> hooks_;
    bool runningHooks_ = false;
    int nextHookId_ = 0;

    std::map<std::type_index, std::shared_ptr<void>> services_;
    std::map<std::string, SceneBuilder> scenes_;
    SceneSource sceneSource_;
    std::string activeScene_;
    std::string pendingScene_;
    bool loadPending_ = false;
    SceneLoadOutcome lastLoad_;
    bool inFrame_ = false;
    int sceneWork_ = 0;  // scenes being cleared or built
    Engine* previous_ = nullptr;
};

} // namespace engine

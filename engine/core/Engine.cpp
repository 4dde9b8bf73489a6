#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
Engine* current = nullptr;

// Every engine alive, oldest first; the newest is current.
std::vector<Engine*>& Alive() {
    static std::vector<Engine*> engines;
    return engines;
}
}

FrameHook::FrameHook(FrameHook&& other) noexcept
    : engine_(std::move(other.engine_)), id_(std::exchange(other.id_, 0)) {}

FrameHook& FrameHook::operator=(FrameHook&& other) noexcept {
    if (this != &other) {
        Reset();
        engine_ = std::move(other.engine_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

FrameHook::~FrameHook() { Reset(); }

void FrameHook::Reset() {
    if (auto engine = engine_.lock(); engine && id_) (*engine)->RemoveHook(id_);
    engine_.reset();
    id_ = 0;
}

Engine::Engine(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), scheduler_([this] { return clock_->Now() - startTime_; }),
      self_(std::make_shared<Engine*>(this)) {
    startTime_ = clock_->Now();
    Alive().push_back(this);
    MakeCurrent(this);
}

Engine::~Engine() {
    // Its objects' hooks reach the runtime through Current(), also when another engine is current.
    MakeCurrent(this);
    posts_->Close();
    ++sceneWork_;  // for good: nothing may free the tree under the teardown
    ClearScene();
    // Persistent objects last, with their hooks like any other destruction.
    while (!roots_.empty()) {
        DestroyNow(*roots_.back());
        CarryOutDestroys();
    }
    // Parts last: the scene's last hooks still used them.
    while (!parts_.empty()) parts_.pop_back();
    self_.reset();
    std::erase(Alive(), this);
    MakeCurrent(Alive().empty() ? nullptr : Alive().back());
}

void Engine::MakeCurrent(Engine* engine) {
    current = engine;
    Scheduler::SetCurrent(engine ? &engine->scheduler_ : nullptr);
}

size_t Engine::NextPartIndex() {
    static size_t next = 0;
    return next++;
}

Engine& Engine::Current() {
    assert(current && "No hay un motor en marcha");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

std::int64_t Engine::NextInstanceId() {
    // Positive and never 0; 64 bits do not run out, so ids are never reused while the engine lives.
    return ++nextInstanceId_;
}

void Engine::AdoptRoot(std::unique_ptr<Object> object) { roots_.push_back(std::move(object)); }

Object* Engine::FindRoot(const std::string& name) const {
    for (const auto& root : roots_)
        if (root->Name() == name) return root.get();
    return nullptr;
}

Object* Engine::Find(const std::string& path) const {
    const size_t slash = path.find('/');
    Object* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->FindPath(path.substr(slash + 1));
}

FrameHook Engine::AddHook(FramePhase phase, std::function<void()> hook) {
    const int id = ++nextHookId_;
    hooks_.push_back({id, phase, std::move(hook)});
    return FrameHook(self_, id);
}

void Engine::RemoveHook(int id) {
    auto hook = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
    if (hook == hooks_.end()) return;
    // While hooks run, the one removed may be the one running: it is erased once they are done.
    if (runningHooks_)
        hook->removed = true;
    else
        hooks_.erase(hook);
}

void Engine::RunHooks(FramePhase phase) {
    // Ends the pass however it ends, also when a hook throws: the ones removed meanwhile go.
    struct Pass {
        Engine& engine;
        ~Pass() {
            engine.runningHooks_ = false;
            std::erase_if(engine.hooks_, [](const Hook& h) { return h.removed; });
        }
    } pass{*this};
    runningHooks_ = true;
    // Hooks added during the pass wait for the next one.
    const size_t count = hooks_.size();
    for (size_t i = 0; i < count; ++i)
        if (hooks_[i].phase == phase && !hooks_[i].removed) GuardHook(nullptr, "Un gancho del cuadro", hooks_[i].run);
}

void Engine::Frame() {
    ++frameCount_;
    const double now = clock_->Now() - startTime_;
    deltaTime_ = now - time_;
    time_ = now;
    scheduler_.BeginFrame(frameCount_);
    // Set for the whole frame, also when an update throws out of it.
    inFrame_ = true;
    const std::unique_ptr<bool, decltype([](bool* inFrame) { *inFrame = false; })> leaveFrame(&inFrame_);

    RunHooks(FramePhase::Input);
    CarryOutDestroys();
    posts_->Drain();
    CarryOutDestroys();
    RunHooks(FramePhase::Transfers);
    RunStarts();
    RunUpdates();
    CarryOutDestroys();
    // A task's own failure ends in its promise; this catches a wait's condition that throws.
    GuardHook(nullptr, "Una espera de tarea", [this] { scheduler_.RunDue(); });
    CarryOutDestroys();
    RunHooks(FramePhase::Layout);
    RunHooks(FramePhase::Render);

    if (loadPending_) {
        loadPending_ = false;
        GuardHook(nullptr, "La carga de la escena", [this] { ReplaceScene(std::exchange(pendingScene_, "")); });
    }
    CarryOutDestroys();
}

void Engine::RunStarts() {
    // Components enabled while this runs start on the next frame. One switched off again
    // before its start is queued anew when it is next enabled.
    startBatch_.swap(pendingStarts_);
    for (Ref<Component>& ref : startBatch_) {
        Component* c = ref.Get();
        if (!c || c->pendingDestroy_ || c->started_ || !c->IsActiveAndEnabled()) continue;
        c->started_ = true;
        GuardHook(c, "Start", [c] { c->Start(); });
    }
    startBatch_.clear();
}

void Engine::RunUpdates() {
    // Listed before any runs: an update may move or deactivate objects, and walking the tree
    // meanwhile would skip a sibling, reach a moved object twice or update a disabled one.
    // Plain pointers are safe here: nothing is freed during a frame step (destructions wait for
    // the end of the step, and a scene load asked during a frame waits for its end).
    updateBatch_.clear();
    for (const auto& root : roots_) {
        root->Walk(Inactive::Exclude, [this](const Object& o) {
            for (const auto& c : o.components_)
                if (c->started_) updateBatch_.push_back(c.get());
            return true;
        });
    }
    for (Component* c : updateBatch_)
        if (c->enabled_ && !c->pendingDestroy_ && c->object_->ActiveInHierarchy())
            GuardHook(c, "Update", [c] { c->Update(); });
    updateBatch_.clear();
}

void Engine::FlushDestroys() {
    if (sceneWork_ > 0) Log::Info("FlushDestroys pedido mientras se cambia de escena: se hará al terminar.");
    if (!TreeLocked()) CarryOutDestroys();
}

void Engine::CarryOutDestroys() {
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto objects = std::move(destroyObjects_);
        auto components = std::move(destroyComponents_);
        destroyObjects_.clear();
        destroyComponents_.clear();
        for (Ref<Component>& ref : components)
            if (Component* c = ref.Get()) DestroyNow(*c);
        for (Ref<Object>& ref : objects)
            if (Object* o = ref.Get()) DestroyNow(*o);
    }
}

void Engine::DestroyNow(Component& c) {
    c.NotifyActive(false);
    if (!c.held_) GuardHook(&c, "OnDestroy", [&c] { c.OnDestroy(); });  // a held component never ran Awake
    c.tasks_.clear();
    c.Revoke();
    auto& list = c.object_->components_;
    std::erase_if(list, [&c](const auto& p) { return p.get() == &c; });
}

void Engine::Doom(Object& object, std::vector<Object*>& doomed) {
    object.MarkDestroyed();
    object.Walk(Inactive::Include, [&doomed](const Object& o) {
        doomed.push_back(const_cast<Object*>(&o));
        return true;
    });
}

void Engine::DestroyNow(Object& object) {
    // The subtree is listed before any hook runs: an OnDestroy that moves or reorders objects
    // changes neither which objects go nor how often a hook runs. Objects a hook moves into the
    // subtree go too, with their hooks. Plain pointers: nothing is freed before the end.
    std::vector<Object*> doomed;
    Doom(object, doomed);
    for (size_t done = 0; done < doomed.size();) {
        const size_t listed = doomed.size();
        for (; done < listed; ++done) {
            const Object& o = *doomed[done];
            for (size_t i = 0; i < o.components_.size(); ++i) {
                Component& c = *o.components_[i];
                c.NotifyActive(false);
                if (!c.held_) GuardHook(&c, "OnDestroy", [&c] { c.OnDestroy(); });
            }
        }
        for (size_t i = 0; i < listed; ++i)
            for (const auto& child : doomed[i]->children_)
                if (!child->pendingDestroy_) Doom(*child, doomed);
    }
    // Then the tasks end and every handle reads absent before anything is freed.
    for (Object* o : doomed) {
        for (auto& c : o->components_) {
            c->tasks_.clear();
            c->Revoke();
        }
        o->Revoke();
    }
    // Freed from the tops of what is left (a hook may have moved a listed object elsewhere).
    const std::unordered_set<const Object*> all(doomed.begin(), doomed.end());
    std::vector<Object*> tops;
    for (Object* o : doomed)
        if (!all.count(o->parent_)) tops.push_back(o);
    for (Object* top : tops) {
        Object* parent = top->parent_;
        top->Detach().reset();
        if (parent) parent->NotifyChildrenChanged();
    }
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

bool Engine::LoadScene(const std::string& name) {
    if (!scenes_.count(name) && !(sceneSource_.has && sceneSource_.has(name))) {
        Log::Error("No existe la escena \"" + name + "\".");
        return false;
    }
    pendingScene_ = name;
    loadPending_ = true;
    return true;
}

bool Engine::LoadSceneNow(const std::string& name) {
    // Inside a frame, or while a scene is cleared or built, the code asking is itself part of
    // what would go, or is walking it.
    if (TreeLocked()) {
        if (sceneWork_ > 0) Log::Info("La escena \"" + name + "\" se cargará al terminar el cambio de escena en curso.");
        return LoadScene(name);
    }
    bool built = ReplaceScene(name);
    // Loads asked while that scene was built, one after the other.
    while (loadPending_) {
        loadPending_ = false;
        built = ReplaceScene(std::exchange(pendingScene_, ""));
    }
    CarryOutDestroys();
    return built;
}

void Engine::ClearScene() {
    // Last root first, and again until none is left: a root that an OnDestroy creates
    // meanwhile belongs to the scene that goes.
    for (;;) {
        CarryOutDestroys();
        auto last = std::find_if(roots_.rbegin(), roots_.rend(), [](const auto& root) { return !root->persistent_; });
        if (last == roots_.rend()) return;
        DestroyNow(**last);
    }
}

Engine::SceneBuilder Engine::PrepareScene(const std::string& name) {
    if (auto it = scenes_.find(name); it != scenes_.end()) return it->second;
    return sceneSource_.prepare ? sceneSource_.prepare(name) : SceneBuilder();
}

bool Engine::ReplaceScene(const std::string& name) {
    // Read first: a scene that cannot be read leaves the one loaded as it is.
    const SceneBuilder builder = PrepareScene(name);
    lastLoad_ = {name, static_cast<bool>(builder)};
    if (!builder) {
        Log::Error("No se pudo cargar la escena \"" + name + "\"; sigue la escena \"" + activeScene_ + "\".");
        return false;
    }
    ++sceneWork_;
    const std::unique_ptr<int, decltype([](int* work) { --*work; })> done(&sceneWork_);
    ClearScene();
    activeScene_ = name;
    builder(*this);
    return true;
}

} // namespace engine

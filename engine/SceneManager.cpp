/*
 * Keeps a list of live scenes and a queue of load and unload requests, and carries the queued work
 * out in step(), one advance per request per call. The static calls reach the single manager owned
 * by Runtime; they look scenes up or queue requests, while builders run only through build(), from
 * LoadFirst() or from step() once a load may activate. Slot 0 of the list is the persistent first
 * scene, which is created on demand and can't be unloaded by request. While a builder runs,
 * building_ names its scene, so CreationTarget() can point new root objects there.
 */
#include "engine/SceneManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace engine {

// Roots already marked destroyed but still in the list are passed over, so a replacement with the
// same name can be found. The result is a borrowed pointer, null when nothing matches.
GameObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (!r->IsDestroyed() && r->name() == name) return r.get();
    return nullptr;
}

static SceneManager& sm() { return Runtime::Get().scenes(); }

void SceneManager::Register(const std::string& name, Builder builder) {
    sm().builders_[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return sm().builders_.count(name) > 0; }

Scene& SceneManager::First() {
    auto& m = sm();
    if (m.scenes_.empty()) {
        auto s = std::make_unique<Scene>();
        s->name_ = "First";
        s->loaded_ = true;
        m.scenes_.push_back(std::move(s));
    }
    return *m.scenes_[0];
}

Scene& SceneManager::LoadFirst(const std::string& name) {
    auto& m = sm();
    Scene& s = First();
    s.name_ = name;
    m.build(s);
    return s;
}

// With no builder registered under its name, the scene just stays empty. The previous building_ is
// put back afterwards, so a build nested in another returns creation to the outer scene.
void SceneManager::build(Scene& s) {
    auto it = builders_.find(s.name_);
    if (it == builders_.end()) return;
    Scene* prev = building_;
    building_ = &s;
    it->second(s);
    building_ = prev;
}

Scene& SceneManager::CreationTarget() {
    auto& m = sm();
    if (m.building_) return *m.building_;
    return First();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto& m = sm();
    // Fills slot 0 before anything is queued; otherwise the loaded scene would land there and be
    // treated as the first scene.
    First();
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    if (!m.builders_.count(name)) {
        Log::Error("scene \"{}\" is not known; nothing loaded", name);
        op->failed = true;
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    // A scene whose unload is already asked for goes at the next scene step, before this load
    // ends: leaving a scene and entering it again loads it afresh.
    bool leaving = std::any_of(m.pending_.begin(), m.pending_.end(),
                               [&](const Pending& p) { return p.unload && p.op->sceneName == name; });
    if (GetSceneByName(name) && !leaving) {
        Log::Warn("scene \"{}\" is already loaded", name);
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    // An unload of the same name queued earlier sits ahead of this entry, so step() removes the
    // old scene before the new one is built.
    m.pending_.push_back({op, false, 0});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto& m = sm();
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName = name;
    Scene* s = GetSceneByName(name);
    if (!s) {
        // a load not yet activated is given up: its scene never comes up
        auto it = std::find_if(m.pending_.begin(), m.pending_.end(),
                               [&](const Pending& p) { return !p.unload && p.op->sceneName == name; });
        if (it != m.pending_.end()) {
            it->op->failed = true;
            it->op->isDone = true;
            it->op->progress = 1;
            m.pending_.erase(it);
            op->isDone = true;
            op->progress = 1;
            return op;
        }
    }
    if (!s || (!m.scenes_.empty() && s == m.scenes_[0].get())) {
        Log::Warn("unload of scene \"{}\": not loaded or the first scene", name);
        op->failed = true;
        op->isDone = true;
        op->progress = 1;
        return op;
    }
    m.pending_.push_back({op, true, 0});
    return op;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : sm().scenes_)
        if (s->loaded_ && s->name_ == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : sm().scenes_)
        if (s->loaded_) out.push_back(s.get());
    return out;
}

void SceneManager::step() {
    // Each pending operation advances once per frame; a finished one calls back after the step.
    std::vector<std::shared_ptr<AsyncOperation>> done;
    // Indexing and rereading the size let requests queued by a builder during this loop be picked
    // up in the same pass.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending& p = pending_[i];
        if (p.unload) {
            Scene* s = GetSceneByName(p.op->sceneName);
            if (s) {
                // Iterates over a copy of the shared pointers, so changes to roots_ during
                // destruction can't upset the loop. Later roots go first.
                auto roots = s->roots_;
                for (auto it = roots.rbegin(); it != roots.rend(); ++it)
                    GameObject::DestroyImmediate(it->get());
                s->loaded_ = false;
                auto& v = scenes_;
                v.erase(std::remove_if(v.begin(), v.end(), [s](auto& u) { return u.get() == s; }), v.end());
            }
            p.op->progress = 1;
            p.op->isDone = true;
            done.push_back(p.op);
            continue;
        }
        if (p.frames < kLoadFrames) {
            // With kLoadFrames at 3, progress goes 0.3, 0.6, 0.9 over three steps; activation
            // comes in the fourth at the earliest.
            ++p.frames;
            // exactly 0.9 at the hold: a caller waits for progress >= 0.9
            p.op->progress = p.frames == kLoadFrames
                                 ? 0.9f
                                 : 0.9f * static_cast<float>(p.frames) / static_cast<float>(kLoadFrames);
            continue;
        }
        if (!p.op->allowSceneActivation) continue;  // held at 0.9
        auto op = p.op;  // the builder may start more loads and move the pending list
        auto s = std::make_unique<Scene>();
        s->name_ = op->sceneName;
        s->loaded_ = true;
        Scene* raw = s.get();
        // Listed before building, so the builder can already find its scene by name; raw stays
        // valid if the vector grows.
        scenes_.push_back(std::move(s));
        build(*raw);
        op->progress = 1;
        op->isDone = true;
        done.push_back(op);
    }
    pending_.erase(
        std::remove_if(pending_.begin(), pending_.end(), [](const Pending& p) { return p.op->isDone; }),
        pending_.end());
    // Runs after the queue is cleaned up, so a callback can request further loads or unloads
    // without disturbing the loop above.
    for (auto& op : done)
        if (op->completed) op->completed();
}

// Drops queued requests without calling completed, then destroys scenes newest first, leaving the
// first scene until last.
void SceneManager::teardown() {
    pending_.clear();
    for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
        auto roots = (*it)->roots_;
        for (auto r = roots.rbegin(); r != roots.rend(); ++r) GameObject::DestroyImmediate(r->get());
    }
    scenes_.clear();
}

}  // namespace engine

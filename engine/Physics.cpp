/*
 * Keeps lists of the enabled colliders and character controllers in one PhysicsWorld service,
 * which the components join in OnEnable and leave in OnDisable. Once per Physics phase
 * StepTriggers compares present overlaps with the remembered pairs and reports the differences.
 * Move works at once, outside that step: it advances a body in short steps and pushes it out of
 * Solid colliders. Raycast tests the same collider list and keeps the nearest entry. Overlap and
 * movement use only x and z; height matters to ray casts alone.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/Runtime.h"

namespace engine {

namespace {

// Lengths and direction components below this count as zero, so nothing is divided by them.
constexpr float kEps = 1e-6f;

// The system registered in the constructor captures this, so the object must stay at one address
// while that system can run.
struct PhysicsWorld {
    PhysicsWorld() {
        Runtime::Get().AddSystem(Phase::Physics, [this] { StepTriggers(); });
    }

    std::vector<Collider*> colliders;
    std::vector<CharacterController*> bodies;
    struct Pair {
        Collider* trigger;
        CharacterController* body;
    };
    // Pairs overlapping as of the last step, whatever the tag filter says. StepTriggers compares
    // against them to tell an entry from a stay.
    std::vector<Pair> inside;

    template <typename T>
    static void erase(std::vector<T*>& v, T* p) {
        v.erase(std::remove(v.begin(), v.end(), p), v.end());
    }
    // The pairs go along with the list entry, or later steps would compare against a pointer to a
    // component that may be gone.
    void Remove(Collider* c) {
        erase(colliders, c);
        inside.erase(
            std::remove_if(inside.begin(), inside.end(), [c](const Pair& p) { return p.trigger == c; }),
            inside.end());
    }
    void Remove(CharacterController* b) {
        erase(bodies, b);
        inside.erase(std::remove_if(inside.begin(), inside.end(), [b](const Pair& p) { return p.body == b; }),
                     inside.end());
    }
    bool IsInside(const Collider* t, const CharacterController* b) const {
        return std::any_of(inside.begin(), inside.end(),
                           [&](const Pair& p) { return p.trigger == t && p.body == b; });
    }

    // Holds Refs rather than bare pointers, so a report can tell that an earlier one destroyed its
    // trigger or body.
    struct Report {
        Ref<Collider> trigger;
        Ref<GameObject> other;
        bool enter;
    };

    void StepTriggers() {
        // Work out every change first, then report: reports may move, make or destroy anything.
        std::vector<Report> reports;
        for (Collider* t : colliders) {
            if (t->role != Collider::Role::Trigger) continue;
            for (CharacterController* b : bodies) {
                GameObject* bo = b->gameObject();
                // A trigger does not report a body on its own object.
                if (bo == t->gameObject()) continue;
                bool now = t->OverlapsCircle(bo->position() + b->center, b->radius);
                bool was = IsInside(t, b);
                // Only a change counts: outside to inside is an enter, inside to outside an exit,
                // and a body that stays put in either state is silent.
                if (now == was) continue;
                if (now)
                    inside.push_back({t, b});
                else
                    inside.erase(std::remove_if(inside.begin(), inside.end(),
                                                [&](const Pair& p) { return p.trigger == t && p.body == b; }),
                                 inside.end());
                // The filter comes after the pair is updated, so it silences reports without
                // affecting BodiesInside. The tag is read at the moment of the change.
                if (t->tagFilter.empty() || t->tagFilter == bo->tag) reports.push_back({t, bo, now});
            }
        }
        for (auto& r : reports) {
            Collider* t = r.trigger.get();
            GameObject* other = r.other.get();
            if (!t || !other) continue;
            if (auto& fn = r.enter ? t->onEnter : t->onExit) {
                auto call = fn;  // the callback may replace itself
                call(other);
            }
            // The callback may have destroyed either object, so both are checked again before the
            // receivers are called.
            if (!r.trigger || !r.other) continue;
            auto comps = t->gameObject()->components();  // receivers may add or remove components
            for (auto& c : comps) {
                // The list is a snapshot, so it can still hold components that an earlier receiver
                // destroyed.
                if (c->IsDestroyed() || !r.other) continue;
                // TriggerReceiver is not derived from Component, so only a run-time cast can find
                // it beside the component base.
                if (auto* rec = dynamic_cast<TriggerReceiver*>(c.get())) {
                    if (r.enter)
                        rec->OnTriggerEnter(other);
                    else
                        rec->OnTriggerExit(other);
                }
            }
        }
    }
};

PhysicsWorld& world() { return Runtime::Get().Service<PhysicsWorld>(); }
// The result may be null; callers then treat the world as having no colliders or bodies.
PhysicsWorld* existingWorld() { return Runtime::Get().FindService<PhysicsWorld>(); }

// The y of a floor-plane Vec2 carries the world's z, which is why halfSize.y is used as the extent
// along z below.
Vec2 flat(Vec3 v) { return {v.x, v.z}; }

/// Pushes a circle at p (floor plane) out of a solid collider; returns whether they touched.
bool pushOut(const Collider& c, Vec2& p, float r) {
    Vec3 wc = c.WorldCenter();
    Vec2 cc = flat(wc);
    if (c.shape == Collider::Shape::Circle) {
        Vec2 d = p - cc;
        float dist = d.Length();
        float need = r + c.radius;
        // Exact contact does not count as touching, so a circle just pushed to the edge can
        // settle. With both radii 0.5, a centre 0.6 away moves out to 1.0 and is then left alone.
        if (dist >= need) return false;
        // With coinciding centres there is no direction to push in, so +x is chosen.
        p = dist > kEps ? cc + d * (need / dist) : cc + Vec2{need, 0};
        return true;
    }
    Vec2 lo = cc - c.halfSize, hi = cc + c.halfSize;
    // The point of the box nearest to the circle's centre; it equals p when the centre is inside.
    Vec2 q{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
    Vec2 d = p - q;
    float dist = d.Length();
    if (dist > kEps) {
        if (dist >= r) return false;
        // Pushes straight away from the nearest point. For a box edge at x = 1, radius 0.5 and p.x
        // = 1.3, the gap of 0.3 becomes 0.5 and p.x ends at 1.5; near a corner the push is
        // diagonal.
        p = q + d * (r / dist);
        return true;
    }
    // The centre is inside the box: out through the nearest side.
    float left = p.x - lo.x, right = hi.x - p.x, down = p.y - lo.y, up = hi.y - p.y;
    // The minimum is one of the four values unchanged, so the exact comparisons below find it. A
    // tie goes to the first side tested.
    float m = std::min({left, right, down, up});
    if (m == left)
        p.x = lo.x - r;
    else if (m == right)
        p.x = hi.x + r;
    else if (m == down)
        p.y = lo.y - r;
    else
        p.y = hi.y + r;
    return true;
}

/// Entry distance of a ray into a collider, or a negative value for a miss (or a start inside).
float rayEntry(const Collider& c, Vec3 o, Vec3 d) {
    Vec3 wc = c.WorldCenter();
    float inf = std::numeric_limits<float>::infinity();
    if (c.role == Collider::Role::Floor) {
        if (std::fabs(d.y) < kEps) return -1;
        // The plane is hit from above or below alike; a negative t means it lies behind the
        // origin.
        float t = (wc.y - o.y) / d.y;
        if (t < 0) return -1;
        Vec3 p = o + d * t;
        bool in = c.shape == Collider::Shape::Circle
                      ? Vec2{p.x - wc.x, p.z - wc.z}.Length() <= c.radius
                      : std::fabs(p.x - wc.x) <= c.halfSize.x && std::fabs(p.z - wc.z) <= c.halfSize.y;
        return in ? t : -1;
    }
    // The ray is inside the shape where its spans within each bound overlap: the latest entry to
    // the earliest exit.
    float enter = -inf, exit = inf;
    auto slab = [&](float o1, float d1, float lo, float hi) {
        if (std::fabs(d1) < kEps) {
            // A ray parallel to this slab and outside it can never enter, so the span is made
            // empty; inside it, the slab sets no limit.
            if (o1 < lo || o1 > hi) exit = -inf;
            return;
        }
        float a = (lo - o1) / d1, b = (hi - o1) / d1;
        // A ray heading down the axis meets hi first. From 5 with direction -1 through 0 to 2, a =
        // 5 and b = 3 are swapped to enter at 3 and leave at 5.
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        exit = std::min(exit, b);
    };
    slab(o.y, d.y, wc.y, wc.y + std::max(0.0f, c.height));
    if (c.shape == Collider::Shape::Box) {
        slab(o.x, d.x, wc.x - c.halfSize.x, wc.x + c.halfSize.x);
        slab(o.z, d.z, wc.z - c.halfSize.y, wc.z + c.halfSize.y);
    } else {
        float ox = o.x - wc.x, oz = o.z - wc.z;
        // Solves a*t*t + b*t + cc = 0 for the crossings of the circle seen from above; cc is
        // positive when the origin is outside it.
        float a = d.x * d.x + d.z * d.z;
        float cc = ox * ox + oz * oz - c.radius * c.radius;
        if (a < kEps) {
            if (cc > 0) exit = -inf;  // a vertical ray beside the circle
        } else {
            float b = 2 * (ox * d.x + oz * d.z);
            float disc = b * b - 4 * a * cc;
            if (disc < 0) return -1;
            float s = std::sqrt(disc);
            enter = std::max(enter, (-b - s) / (2 * a));
            exit = std::min(exit, (-b + s) / (2 * a));
        }
    }
    // A negative entry means the ray starts inside or the shape is behind it.
    if (enter > exit || enter < 0) return -1;
    return enter;
}

}  // namespace

// ---- Collider ----

Vec3 Collider::WorldCenter() const { return gameObject()->position() + center; }

bool Collider::OverlapsCircle(Vec3 p, float r) const {
    Vec3 wc = WorldCenter();
    if (shape == Shape::Circle) return Vec2{p.x - wc.x, p.z - wc.z}.Length() < r + radius;
    float qx = std::clamp(p.x, wc.x - halfSize.x, wc.x + halfSize.x);
    float qz = std::clamp(p.z, wc.z - halfSize.y, wc.z + halfSize.y);
    // Touching edges do not overlap. A centre inside the box clamps to itself, giving distance 0.
    return Vec2{p.x - qx, p.z - qz}.Length() < r;
}

void Collider::OnEnable() { world().colliders.push_back(this); }
void Collider::OnDisable() {
    if (auto* w = existingWorld()) w->Remove(this);
}

// ---- CharacterController ----

bool CharacterController::Move(Vec3 motion) {
    GameObject* o = gameObject();
    if (!o || IsDestroyed()) return false;
    Vec3 pos = o->position();
    Vec2 p = flat(pos + center);
    Vec2 d{motion.x, motion.z};
    float len = d.Length();
    // Stops NaN and infinity before the conversion to int, which is undefined for them.
    if (!std::isfinite(len)) return false;
    // Short steps, so a fast move cannot pass through a thin wall.
    float stepLen = std::max(radius * 0.5f, 0.05f);
    // With radius 0.5 a step is at most 0.25, so a move of 1 takes 4 steps. A zero motion still
    // takes one, which pushes out a body that a collider has moved into; the cap bounds the work.
    int steps = std::clamp(static_cast<int>(std::ceil(len / stepLen)), 1, 256);
    Vec2 step = d * (1.0f / steps);
    bool touched = false;
    auto* w = existingWorld();
    for (int i = 0; i < steps; ++i) {
        p = p + step;
        if (!w) continue;
        // A few passes settle a circle wedged between two shapes.
        for (int pass = 0; pass < 3; ++pass) {
            bool any = false;
            for (Collider* c : w->colliders) {
                if (c->role != Collider::Role::Solid || c->gameObject() == o) continue;
                // Each push changes p at once, so the next collider sees the corrected place. Only
                // the part of the motion going into a wall is undone, and the rest becomes the
                // slide.
                if (pushOut(*c, p, radius)) any = true;
            }
            touched |= any;
            if (!any) break;
        }
    }
    // Takes the centre offset back out and keeps the original height; the object is moved once,
    // after all steps.
    o->setPosition({p.x - center.x, pos.y, p.y - center.z});
    return touched;
}

void CharacterController::OnEnable() { world().bodies.push_back(this); }
void CharacterController::OnDisable() {
    if (auto* w = existingWorld()) w->Remove(this);
}

// ---- queries ----

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit, bool hitTriggers) {
    auto* w = existingWorld();
    if (!w) return false;
    Vec3 d = ray.direction.Normalized();
    if (d == Vec3{}) return false;
    float best = maxDistance;
    Collider* bestC = nullptr;
    for (Collider* c : w->colliders) {
        if (c->role == Collider::Role::Trigger && !hitTriggers) continue;
        // A layer outside 0 to 31 has no bit, so it is skipped even with kAllLayers.
        if (!(LayerBit(c->gameObject()->layer) & layerMask)) continue;
        float t = rayEntry(*c, ray.origin, d);
        // best shrinks with each hit, starting at maxDistance, which is itself within reach. At
        // equal distances the collider later in the list wins.
        if (t >= 0 && t <= best) {
            best = t;
            bestC = c;
        }
    }
    if (!bestC) return false;
    if (hit) *hit = {bestC, bestC->gameObject(), ray.origin + d * best, best};
    return true;
}

// Counts remembered pairs without testing overlap anew, so moves made since the last step do not
// show yet.
int Physics::BodiesInside(const Collider* trigger) {
    auto* w = existingWorld();
    if (!w) return 0;
    return static_cast<int>(
        std::count_if(w->inside.begin(), w->inside.end(), [&](auto& p) { return p.trigger == trigger; }));
}

}  // namespace engine

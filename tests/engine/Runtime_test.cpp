// Objects, components and the frame order.
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Small object trees are built, stepped by whole frames or seconds, and checked for the order of
// component callbacks and for what can be found, moved, copied or destroyed. Recorder components
// write tagged lines through this pointer into the log of the running test, so the fixture must
// set it after the engine is up and clear it only after the engine is down. Tests clear the log
// between phases to compare just the callbacks of one step.
std::vector<std::string>* journal = nullptr;

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void note(const char* what) {
        // Callbacks can come while no test has its log attached; they are dropped then.
        if (journal) journal->push_back(tag + "." + what);
    }
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
};

// Keeps a reference to a child of its own object; a copy must point at the copy's child.
struct Holder : Component {
    Ref<GameObject> label;
    void OnCloned(const CloneMap& map) override { map.Remap(label); }
};

class RuntimeTest : public testsupport::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        journal = &log;
    }
    void TearDown() override {
        // The engine goes down first, while the log is still attached and alive, so a callback
        // during teardown has a valid vector to write to. Clearing the pointer afterwards keeps it
        // from dangling once the fixture is gone.
        EngineTest::TearDown();
        journal = nullptr;
    }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(RuntimeTest, LifeCycleRunsInOrderAndStartComesBeforeFirstUpdate) {
    auto* o = GameObject::Create("A");
    o->AddComponent<Recorder>();
    // Both callbacks run inside AddComponent, since the object is already active; Start is left to
    // the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
    log.clear();
    o->SetActive(false);
    Frames(1);
    o->SetActive(true);
    // The frame spent inactive gives no Update, and coming back repeats neither Awake nor Start.
    EXPECT_EQ(log, (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
    log.clear();
    GameObject::DestroyImmediate(o);
    // No frame is stepped here: the immediate form runs both callbacks before it returns, and an
    // enabled component is disabled before it is destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(RuntimeTest, InactiveObjectWakesOnFirstActivationOnly) {
    auto* parent = GameObject::Create("P");
    parent->SetActive(false);
    auto* child = GameObject::Create("C", parent);
    child->AddComponent<Recorder>();
    Frames(1);
    EXPECT_TRUE(log.empty());
    // The child's own switch is still on; it is the parent's that holds it, and its Awake, back.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(RuntimeTest, FindByNameSeesInactiveOnlyWhenAsked) {
    auto* hud = GameObject::Create("Hud");
    auto* panel = GameObject::Create("Panel", hud);
    GameObject::Create("Close", panel);
    panel->SetActive(false);
    EXPECT_EQ(GameObject::Find("Panel"), nullptr);
    EXPECT_EQ(GameObject::FindIncludingInactive("Panel"), panel);
    // The path is followed one name per slash, and the inactive Panel on the way does not block
    // it, unlike Find above.
    EXPECT_EQ(hud->FindChild("Panel/Close")->name(), "Close");
    EXPECT_EQ(hud->FindChild("Panel/Missing"), nullptr);
    EXPECT_EQ(hud->FindDescendant("Close")->Path(), "Hud/Panel/Close");
}

TEST_F(RuntimeTest, DestroyTakesEffectAtEndOfFrameAndHandlesGoAbsent) {
    auto* o = GameObject::Create("Gone");
    auto* r = o->AddComponent<Recorder>();
    Ref<GameObject> ho(o);
    Ref<Recorder> hr(r);
    GameObject::Destroy(o);
    EXPECT_TRUE(ho);  // still there until the frame ends
    EXPECT_EQ(GameObject::Find("Gone"), o);
    Frames(1);
    EXPECT_FALSE(ho);
    // The handle to the component empties along with the one to its object, so neither is left
    // pointing at freed memory.
    EXPECT_FALSE(hr);
    EXPECT_EQ(GameObject::Find("Gone"), nullptr);
    EXPECT_EQ(Runtime::Get().LiveComponents(), 0);
}

TEST_F(RuntimeTest, DestroyingChildrenLastFirstWhileIteratingIsSafe) {
    auto* list = GameObject::Create("List");
    for (int i = 0; i < 5; ++i)
        GameObject::Create("Row" + std::to_string(i), list)
            ->AddComponent<Recorder>("row" + std::to_string(i));
    for (int i = list->childCount() - 1; i >= 0; --i) GameObject::Destroy(list->child(i));
    // Destroy only marks the rows, so the count and the indices hold still during the loop; the
    // rows leave at the end of the next frame.
    EXPECT_EQ(list->childCount(), 5);
    Frames(1);
    EXPECT_EQ(list->childCount(), 0);
}

TEST_F(RuntimeTest, InstantiateCopiesSubtreeAndRepointsReferences) {
    auto* tmpl = GameObject::Create("RowTemplate");
    auto* label = GameObject::Create("Label", tmpl);
    tmpl->AddComponent<Holder>()->label = label;
    tmpl->SetActive(false);
    auto* parent = GameObject::Create("Content");
    auto* row = GameObject::Instantiate(tmpl, parent);
    row->SetActive(true);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name(), "RowTemplate(Clone)");
    EXPECT_EQ(row->parent(), parent);
    auto* h = row->GetComponent<Holder>();
    ASSERT_TRUE(h->label);
    // The copied reference first names the template's own label. OnCloned remaps it to the
    // matching object in the copy; without that step both rows would share one label.
    EXPECT_EQ(h->label.get(), row->FindChild("Label"));
    EXPECT_NE(h->label.get(), label);
}

TEST_F(RuntimeTest, SiblingOrderAndReparenting) {
    auto* p = GameObject::Create("P");
    auto* a = GameObject::Create("a", p);
    auto* b = GameObject::Create("b", p);
    auto* c = GameObject::Create("c", p);
    c->SetAsFirstSibling();
    a->SetAsLastSibling();
    // From a, b, c: moving c to the front gives c, a, b, then moving a to the back gives c, b, a.
    EXPECT_EQ(p->child(0), c);
    EXPECT_EQ(p->child(1), b);
    EXPECT_EQ(p->child(2), a);
    auto* q = GameObject::Create("Q");
    q->SetActive(false);
    b->SetParent(q);
    EXPECT_EQ(p->childCount(), 2);
    // The new parent is inactive, so b stops being active in the hierarchy at once, without a
    // frame.
    EXPECT_FALSE(b->activeInHierarchy());
    p->SetParent(b);  // would make a cycle through b? no: p is not b's descendant
    EXPECT_EQ(p->parent(), b);
    b->SetParent(p);  // b under its own descendant: refused
    // The chain is Q, b, P by now. A refused move leaves the old parent in place.
    EXPECT_EQ(b->parent(), q);
}

TEST_F(RuntimeTest, DelayedAndRepeatingCallsByName) {
    auto* o = GameObject::Create("Caller");
    auto* c = o->AddComponent<Component>();
    int once = 0, rep = 0;
    c->Invoke("Once", 1.0f, [&] { ++once; });
    c->InvokeRepeating("Tick", 0.5f, 1.0f, [&] { ++rep; });
    EXPECT_TRUE(c->IsInvoking("Once"));
    EXPECT_FALSE(c->IsInvoking("Other"));
    Seconds(1.0f);
    EXPECT_EQ(once, 1);
    // The first call comes after the delay of 0.5 s and the next a full interval later, at 1.5 s,
    // so one second holds just one.
    EXPECT_EQ(rep, 1);  // at 0.5 s
    EXPECT_FALSE(c->IsInvoking("Once"));
    Seconds(2.0f);
    EXPECT_EQ(rep, 3);  // 1.5 s and 2.5 s
    c->CancelInvoke("Tick");
    // Without a name it asks about pending calls of any name. Once has fired and Tick is
    // cancelled, so none is left.
    EXPECT_FALSE(c->IsInvoking());
    Seconds(2.0f);
    EXPECT_EQ(rep, 3);
}

TEST_F(RuntimeTest, TimeScaleScalesFrameTimeButNotUnscaled) {
    Time::setTimeScale(0.5f);
    Frames(30);
    // 30 frames at 30 per second are 1 s of real time, halved by the scale; the frame count is not
    // scaled.
    EXPECT_NEAR(Time::time(), 0.5f, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4);
    EXPECT_EQ(Time::frameCount(), 30);
    Time::setTimeScale(-2);
    // A negative scale is held at zero, so scaled time can stop but not run backwards.
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(RuntimeTest, InjectedWallClockGivesFixedDate) {
    WallClock::SetFixed({2026, 12, 26, 8, 30, 0});
    auto d = WallClock::Local();
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 26);
    EXPECT_EQ(d.hour, 8);
    // The clock is static and outlives this test, so the fixed date is taken out again for the
    // tests after it.
    WallClock::Set(nullptr);
}

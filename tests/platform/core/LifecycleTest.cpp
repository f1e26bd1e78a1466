/*
 * Tests when the world calls its components and what happens to objects that are switched, moved
 * or destroyed along the way. Recorder components write tag and callback name through Note into
 * the log of the running test; a test steps the world, then compares what Take returns, so wrong
 * order and missing or extra calls show up. Small helper components change the world from inside
 * Update, Start or OnDestroy. Another group compares activeInHierarchy with a walk up the parents
 * after random changes. Destroyed objects are freed at the end of a frame unless DestroyImmediate
 * is used.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "support/WorldFixture.h"

using namespace platform;

namespace {

// Points at the log of the running LifecycleTest. While it is null Note drops its text, so a
// recorder may be called back outside such a test.
std::vector<std::string>* g_log = nullptr;
void Note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

// Appends one entry for each callback it gets, in the order of the calls, as in "A.Start". The tag
// tells the entries of several recorders apart.
class Recorder : public Component {
  public:
    explicit Recorder(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    void Awake() override { Note(tag + ".Awake"); }
    void OnEnable() override { Note(tag + ".OnEnable"); }
    void Start() override { Note(tag + ".Start"); }
    void Update() override { Note(tag + ".Update"); }
    void FixedUpdate() override { Note(tag + ".FixedUpdate"); }
    void LateUpdate() override { Note(tag + ".LateUpdate"); }
    void OnDisable() override { Note(tag + ".OnDisable"); }
    void OnDestroy() override { Note(tag + ".OnDestroy"); }
};

// Looks up its sibling in Awake: only works when the template's parts all exist first.
class NeedsSibling : public Component {
  public:
    bool sawSibling = false;
    int configured = 0;
    // Starts at -1 so that an Awake that did not run differs from one that saw the default 0.
    int configuredSeenInAwake = -1;
    void Awake() override {
        sawSibling = GetComponent<Recorder>() != nullptr;
        configuredSeenInAwake = configured;
    }
};

class LifecycleTest : public WorldFixture {
  protected:
    void SetUp() override {
        WorldFixture::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        // The base goes first while g_log still points at log, so callbacks made during its
        // teardown have somewhere to write; the pointer is cleared before the fixture, and log
        // with it, is gone.
        WorldFixture::TearDown();
        g_log = nullptr;
    }
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, AwakeAtCreationStartBeforeFirstUpdateThenFrameOrder) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>("A");
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));

    // Start comes before the first FixedUpdate, too, not just before the first Update.
    world->Tick(0.02f);  // exactly one fixed step
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));

    world->Tick(0.01f);  // no fixed step this frame
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrder) {
    for (const char* tag : {"C", "A", "B"}) GameObject::Create(tag)->AddComponent<Recorder>(tag);
    // The first tick uses up the Start calls, and its entries are thrown away. LateUpdate is a
    // pass of its own that begins after the last Update.
    world->Tick(0.001f);
    Take();
    world->Tick(0.001f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.Update", "A.Update", "B.Update", "C.LateUpdate",
                                                "A.LateUpdate", "B.LateUpdate"}));
}

class Spawner : public Component {
  public:
    bool spawned = false;
    void Update() override {
        if (spawned) return;
        spawned = true;
        GameObject::Create("child")->AddComponent<Recorder>("New");
    }
};

TEST_F(LifecycleTest, ObjectAddedDuringUpdateStartsOnNextPass) {
    GameObject::Create("s")->AddComponent<Spawner>();
    world->Tick(0.001f);
    // Awake and OnEnable happen at creation, but no Start/Update in the pass that made it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"New.Awake", "New.OnEnable"}));
    world->Tick(0.001f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"New.Start", "New.Update", "New.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplateComponentsAllExistBeforeAnyAwake) {
    World::RegisterTemplate("pair", [] {
        auto* go = GameObject::Create("pair");
        // Added before the Recorder, so an Awake run straight from AddComponent would find no
        // sibling and see configured as 0 instead of 7.
        auto* needs = go->AddComponent<NeedsSibling>();
        needs->configured = 7;  // a template setting, visible in Awake
        go->AddComponent<Recorder>("R");
        return go;
    });
    GameObject* go = world->Instantiate("pair", Vector3(1, 2, 3), Quaternion(1, 0, 0, 0));
    ASSERT_NE(go, nullptr);
    auto* needs = go->GetComponent<NeedsSibling>();
    EXPECT_TRUE(needs->sawSibling);
    EXPECT_EQ(needs->configuredSeenInAwake, 7);
    EXPECT_EQ(go->transform().position(), Vector3(1, 2, 3));
}

TEST_F(LifecycleTest, ActiveFlagAndEnabledFlagDeliverEnableAndDisable) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", &parent->transform());
    auto* rec = child->AddComponent<Recorder>("C");
    Take();

    // Switching the parent off changes the child's state in the hierarchy but not its own flag,
    // which is why activeSelf stays true and the child still gets OnDisable.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnDisable"}));
    world->Tick(0.02f);
    EXPECT_TRUE(Take().empty()) << "inactive objects get no callbacks";

    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnEnable"}));
    rec->SetEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnDisable"}));
    world->Tick(0.02f);
    EXPECT_TRUE(Take().empty()) << "a disabled component is not started or updated";
    // No tick has yet found the component both active and enabled, so its Start is still owed and
    // comes now, after the OnEnable.
    rec->SetEnabled(true);
    world->Tick(0.001f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"C.OnEnable", "C.Start", "C.Update", "C.LateUpdate"}));
}

class DestroysOther : public Component {
  public:
    GameObject* victim = nullptr;
    bool selfToo = false;
    void Update() override {
        if (!victim) return;
        Destroy(victim);
        Destroy(victim);  // a second request is a no-op
        // Cleared so that the requests are made in one Update and not repeated.
        victim = nullptr;
        if (selfToo) Destroy(&gameObject());
    }
};

TEST_F(LifecycleTest, DestroyDuringUpdateSkipsTheRestOfThePassAndFreesAtFrameEnd) {
    // Made before the victim, so its Update runs first and the victim is flagged before its own
    // turn comes.
    auto* killer = GameObject::Create("k")->AddComponent<DestroysOther>();
    auto* victim = GameObject::Create("v");
    victim->AddComponent<Recorder>("V");
    auto* victimChild = GameObject::Create("vc", &victim->transform());
    victimChild->AddComponent<Recorder>("VC");
    // Handles rather than pointers: after the tick the objects are freed, and a raw pointer could
    // no longer be asked.
    Ref<GameObject> victimRef(victim), childRef(victimChild);
    world->Tick(0.001f);
    Take();

    killer->victim = victim;
    killer->selfToo = true;
    Ref<Component> killerRef(killer);
    world->Tick(0.001f);
    auto entries = Take();
    // The victim and its child were flagged before their turn: no Update, no LateUpdate.
    for (auto& e : entries) {
        EXPECT_EQ(e.find("Update"), std::string::npos) << e;
    }
    EXPECT_NE(std::find(entries.begin(), entries.end(), "V.OnDestroy"), entries.end());
    EXPECT_NE(std::find(entries.begin(), entries.end(), "VC.OnDestroy"), entries.end());
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(killerRef);
    EXPECT_TRUE(world->RootObjects().empty());
}

TEST_F(LifecycleTest, HandlesReadEmptyAtOnceAndStaleHandlesNeverReachANewObject) {
    auto* a = GameObject::Create("a");
    Ref<GameObject> ra(a);
    EXPECT_EQ(ra.Get(), a);
    Destroy(a);
    EXPECT_FALSE(ra) << "flagged objects read as gone before the flush";
    world->Tick(0.001f);
    // The slot is reused by the next object; the old handle must stay empty.
    auto* b = GameObject::Create("b");
    Ref<GameObject> rb(b);
    // Equal indices show that b really took a's old slot. Without that, an empty ra would say
    // nothing about telling the old object from the new one in the same place.
    EXPECT_EQ(rb.RawIndex(), ra.RawIndex());
    EXPECT_FALSE(ra);
    EXPECT_TRUE(rb);
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
    auto* a = GameObject::Create("a");
    Ref<GameObject> ra(a);
    world->Destroy(a, 0.5f);
    Seconds(0.4f);
    EXPECT_TRUE(ra);
    Seconds(0.2f);
    EXPECT_FALSE(ra);
}

class DestroyInOnDestroy : public Component {
  public:
    GameObject* other = nullptr;
    void OnDestroy() override {
        if (other) Destroy(other);
    }
};

TEST_F(LifecycleTest, DestroyFromOnDestroyIsFlushedInTheSameFrame) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    b->AddComponent<Recorder>("B");
    // b is not flagged until a's OnDestroy runs, in the middle of the flush, so a single pass over
    // the objects flagged at its start would leave b for the next frame.
    a->AddComponent<DestroyInOnDestroy>()->other = b;
    Ref<GameObject> rb(b);
    Destroy(a);
    world->Tick(0.001f);
    EXPECT_FALSE(rb);
    EXPECT_TRUE(world->RootObjects().empty());
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto* a = GameObject::Create("a");
    auto* rec = a->AddComponent<Recorder>("A");
    world->Tick(0.001f);
    Take();
    Destroy(rec);
    // The flagged component is out of lookups at once, although its callbacks and its removal wait
    // for the tick. No Update appears in the log below, because it was flagged before the pass.
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    world->Tick(0.001f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_TRUE(a->components().empty());
}

TEST_F(LifecycleTest, DestroyingATreeCallsItsPartsDepthFirstInChildOrder) {
    // root -> a -> (a1, a2), root -> b: a parent's subtree ends before its next sibling.
    auto* root = GameObject::Create("root");
    root->AddComponent<Recorder>("root");
    auto* a = GameObject::Create("a", &root->transform());
    a->AddComponent<Recorder>("a");
    GameObject::Create("a1", &a->transform())->AddComponent<Recorder>("a1");
    GameObject::Create("a2", &a->transform())->AddComponent<Recorder>("a2");
    GameObject::Create("b", &root->transform())->AddComponent<Recorder>("b");
    world->Tick(0.001f);
    Take();

    Destroy(root);
    world->Tick(0.001f);
    std::vector<std::string> destroys;
    for (const std::string& e : Take())
        if (e.ends_with(".OnDestroy")) destroys.push_back(e);
    EXPECT_EQ(destroys, (std::vector<std::string>{"root.OnDestroy", "a.OnDestroy", "a1.OnDestroy",
                                                  "a2.OnDestroy", "b.OnDestroy"}));
    EXPECT_TRUE(world->RootObjects().empty());
}

TEST_F(LifecycleTest, DelayedDestroysComeDueInTurnAndTheRestKeepWaiting) {
    struct Case {
        float delay;
        bool goneAt03, goneAt06, goneAt09;
    };
    // The delays are not in rising order: at 0.6 s the object with 0.5 s has to be gone while the
    // one with 0.8 s, asked for before it, still waits. The last outlives the test's 0.9 s.
    const Case cases[] = {{0.2f, true, true, true},
                          {0.8f, false, false, true},
                          {0.5f, false, true, true},
                          {2.0f, false, false, false}};
    std::vector<Ref<GameObject>> refs;
    for (const Case& c : cases) {
        auto* o = GameObject::Create("o");
        refs.emplace_back(o);
        world->Destroy(o, c.delay);
    }
    auto check = [&](auto field, const char* when) {
        for (size_t i = 0; i < refs.size(); ++i)
            EXPECT_EQ(!refs[i], cases[i].*field) << "delay " << cases[i].delay << " at " << when;
    };
    Seconds(0.3f);
    check(&Case::goneAt03, "0.3 s");
    Seconds(0.3f);
    check(&Case::goneAt06, "0.6 s");
    Seconds(0.3f);
    check(&Case::goneAt09, "0.9 s");
}

TEST_F(LifecycleTest, NestedWalksOverTheRootsEachSeeEveryRootInCreationOrder) {
    GameObject::Create("x");
    GameObject* y = GameObject::Create("y");
    GameObject::Create("z");
    GameObject::Create("child", &GameObject::Create("w")->transform());
    std::vector<std::string> outer, inner;
    for (GameObject* o : world->RootObjects()) {
        outer.push_back(o->name());
        for (GameObject* p : world->RootObjects()) inner.push_back(p->name());
    }
    const std::vector<std::string> roots{"x", "y", "z", "w"};
    EXPECT_EQ(outer, roots);
    // Four outer rounds of four names give 16, and each group of four must be the full list, even
    // though the outer walk is still open.
    ASSERT_EQ(inner.size(), roots.size() * roots.size());
    for (size_t i = 0; i < roots.size(); ++i)
        EXPECT_EQ(std::vector<std::string>(inner.begin() + 4 * i, inner.begin() + 4 * (i + 1)), roots);
    // Storage handed back by one walk serves the next without leaking old entries.
    Destroy(y);
    world->Tick(0.001f);
    std::vector<std::string> after;
    for (GameObject* o : world->RootObjects()) after.push_back(o->name());
    EXPECT_EQ(after, (std::vector<std::string>{"x", "z", "w"}));
}

// Destroys another object from its own OnDestroy, so one flush frees objects found in two rounds.
class TakesAlong : public Component {
  public:
    GameObject* other = nullptr;
    void OnDestroy() override { Destroy(other); }
};

TEST_F(LifecycleTest, ObjectsFreedTogetherLeaveTheRestInCreationOrder) {
    std::vector<GameObject*> roots;
    for (int i = 0; i < 10; ++i) roots.push_back(GameObject::Create("r" + std::to_string(i)));
    GameObject* lateChild = GameObject::Create("late");
    // r7 brings r1 down from its OnDestroy, so r1 is flagged while the flush is already running.
    // Of the ten numbered roots 9, 7, 4 and 1 go, which leaves six.
    roots[7]->AddComponent<TakesAlong>()->other = roots[1];
    Destroy(roots[9]);
    Destroy(roots[7]);
    Destroy(roots[4]);
    lateChild->transform().SetParent(&roots[4]->transform());  // goes with its new, dying parent
    Ref<GameObject> gone(lateChild);
    world->Tick(0.001f);
    std::vector<std::string> names;
    for (GameObject* o : world->RootObjects()) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"r0", "r2", "r3", "r5", "r6", "r8"}));
    EXPECT_EQ(gone.Get(), nullptr);
    // The list keeps working for objects made after the flush.
    GameObject::Create("r10");
    Destroy(roots[0]);
    world->Tick(0.001f);
    names.clear();
    for (GameObject* o : world->RootObjects()) names.push_back(o->name());
    EXPECT_EQ(names, (std::vector<std::string>{"r2", "r3", "r5", "r6", "r8", "r10"}));
}

// Turns another object's component on from its own Update, as a pool hands out a piece.
class Waker : public Component {
  public:
    std::function<void()> wake;
    void Update() override {
        // wake is emptied before the function is called, so it runs once however many frames
        // follow.
        if (wake) std::exchange(wake, nullptr)();
    }
};

TEST_F(LifecycleTest, AComponentThatWaitedInactiveStartsOnceItBecomesReadyWhicheverWayItGetsThere) {
    struct Case {
        const char* how;
        std::function<void(GameObject&object, GameObject&holder, Recorder&rec)> sleep, wake;
    };
    const Case cases[] = {
        {"its object activated", [](GameObject& o, GameObject&, Recorder&) { o.SetActive(false); },
         [](GameObject& o, GameObject&, Recorder&) { o.SetActive(true); }},
        {"its parent activated", [](GameObject&, GameObject& h, Recorder&) { h.SetActive(false); },
         [](GameObject&, GameObject& h, Recorder&) { h.SetActive(true); }},
        {"moved out from an inactive parent",
         [](GameObject&, GameObject& h, Recorder&) { h.SetActive(false); },
         [](GameObject& o, GameObject&, Recorder&) { o.transform().SetParent(nullptr); }},
        {"enabled", [](GameObject&, GameObject&, Recorder& r) { r.SetEnabled(false); },
         [](GameObject&, GameObject&, Recorder& r) { r.SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        auto* waker = GameObject::Create("waker")->AddComponent<Waker>();
        auto* holder = GameObject::Create("holder");
        auto* object = GameObject::Create("object", &holder->transform());
        // Asleep from its creation on, and left waiting through frames in which nothing changes.
        Recorder* rec = nullptr;
        world->Build([&] {
            rec = object->AddComponent<Recorder>("P");
            c.sleep(*object, *holder, *rec);
            return object;
        });
        // Frames too short for a fixed step keep the log to the frame's own callbacks.
        Frames(3, 0.001f);
        Take();
        waker->wake = [&] { c.wake(*object, *holder, *rec); };
        // Waking happens in Update, so the first Start, which comes before the updates, has to
        // wait for the next frame.
        Frames(1, 0.001f);
        EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnEnable"})) << c.how;
        Frames(1, 0.001f);
        EXPECT_EQ(Take(), (std::vector<std::string>{"P.Start", "P.Update", "P.LateUpdate"})) << c.how;
        Destroy(&waker->gameObject());
        Destroy(holder);
        // Needed for the case that moved the object out of the holder; in the others it is already
        // flagged along with the holder, and the second request does nothing.
        Destroy(object);
        Frames(1);
        Take();
    }
}

// Pools hand pieces out and take them back from inside other components' updates. The pass
// keeps creation order: a component woken further on runs in it, one woken behind it waits for
// the next pass, one put to sleep further on is skipped. Sleeping pieces lie between the two, more
// than one word of marks' worth of them, as a pool's do.
TEST_F(LifecycleTest, ComponentsWokenOrPutToSleepDuringAPassKeepCreationOrder) {
    enum class Which { Early, Late };
    struct Case {
        const char* how;
        // Early is the recorder made before the waker and Late the one made after it, so they
        // stand behind and ahead of the point the pass has reached when the change comes.
        Which which;
        bool wake;
        std::function<void(Recorder& r, bool on)> set;
        std::vector<std::string> thatFrame, next;
    };
    const auto active = [](Recorder& r, bool on) { r.gameObject().SetActive(on); };
    const auto enabled = [](Recorder& r, bool on) { r.SetEnabled(on); };
    const auto parent = [](Recorder& r, bool on) { r.transform().parent()->gameObject().SetActive(on); };
    using V = std::vector<std::string>;
    const V both{"E.Update", "L.Update", "E.LateUpdate", "L.LateUpdate"};
    // The waker stands between E and L. L is enabled in the waker's turn and its own turn is still
    // to come, so it updates in the same pass.
    const V wokeLate{"E.Update", "L.OnEnable", "L.Update", "E.LateUpdate", "L.LateUpdate"};
    // E's turn has gone by when it wakes, so it has no Update in this frame; the LateUpdate pass
    // begins afterwards and does include it.
    const V wokeEarly{"E.OnEnable", "L.Update", "E.LateUpdate", "L.LateUpdate"};
    const V sleptLate{"E.Update", "L.OnDisable", "E.LateUpdate"};
    // E had its Update before it was put to sleep, so what it misses in this frame is LateUpdate.
    const V sleptEarly{"E.Update", "E.OnDisable", "L.Update", "L.LateUpdate"};
    const Case cases[] = {
        {"object activated", Which::Late, true, active, wokeLate, both},
        {"object activated", Which::Early, true, active, wokeEarly, both},
        {"enabled", Which::Late, true, enabled, wokeLate, both},
        {"enabled", Which::Early, true, enabled, wokeEarly, both},
        {"parent activated", Which::Late, true, parent, wokeLate, both},
        {"object deactivated", Which::Late, false, active, sleptLate, {"E.Update", "E.LateUpdate"}},
        {"object deactivated", Which::Early, false, active, sleptEarly, {"L.Update", "L.LateUpdate"}},
        {"disabled", Which::Late, false, enabled, sleptLate, {"E.Update", "E.LateUpdate"}},
        {"parent deactivated", Which::Early, false, parent, sleptEarly, {"L.Update", "L.LateUpdate"}},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.how) + (c.which == Which::Early ? ", early" : ", late");
        auto* early = GameObject::Create("e", &GameObject::Create("e-holder")->transform())
                          ->AddComponent<Recorder>("E");
        std::vector<GameObject*> pooled;
        for (int i = 0; i < 130; ++i) {
            pooled.push_back(GameObject::Create("pooled"));
            pooled.back()->AddComponent<Recorder>("F");
        }
        auto* waker = GameObject::Create("waker")->AddComponent<Waker>();
        auto* late = GameObject::Create("l", &GameObject::Create("l-holder")->transform())
                         ->AddComponent<Recorder>("L");
        Recorder& target = c.which == Which::Early ? *early : *late;
        Frames(1, 0.001f);  // all started
        for (GameObject* o : pooled) o->SetActive(false);
        // For waking, the target must sleep first; its Start has already run, so no Start shows up
        // in the expected lists.
        if (c.wake) c.set(target, false);
        Frames(3, 0.001f);
        Take();
        waker->wake = [&] { c.set(target, c.wake); };
        Frames(1, 0.001f);
        EXPECT_EQ(Take(), c.thatFrame) << label;
        Frames(1, 0.001f);
        EXPECT_EQ(Take(), c.next) << label;
        for (GameObject* o : pooled) Destroy(o);
        for (Recorder* r : {early, late}) Destroy(&r->transform().parent()->gameObject());
        Destroy(&waker->gameObject());
        Frames(1);
        Take();
    }
}

// Wakes other objects from its own Start.
class WakesInStart : public Recorder {
  public:
    using Recorder::Recorder;
    std::vector<GameObject*> wakes;
    void Start() override {
        // Noted before the others are woken, so S.Start precedes their OnEnable entries.
        Recorder::Start();
        for (GameObject* o : wakes) o->SetActive(true);
    }
};

TEST_F(LifecycleTest, StartsGoInCreationOrderWhateverOrderTheirObjectsWoke) {
    GameObject* objects[4];
    for (int i = 0; i < 4; ++i) {
        objects[i] = GameObject::Create(std::string(1, char('A' + i)));
        objects[i]->AddComponent<Recorder>(std::string(1, char('A' + i)));
        objects[i]->SetActive(false);
    }
    auto* waker = GameObject::Create("waker")->AddComponent<Waker>();
    Frames(1, 0.001f);
    Take();
    waker->wake = [&] {
        // Wakes D, A, C and B in that order; the starts still come as A, B, D, with C destroyed
        // before its turn.
        for (int i : {3, 0, 2, 1}) objects[i]->SetActive(true);
        Destroy(objects[2]);  // woke and went again before its Start
    };
    Frames(2, 0.001f);
    std::vector<std::string> starts;
    for (const std::string& s : Take())
        if (s.ends_with(".Start")) starts.push_back(s);
    EXPECT_EQ(starts, (std::vector<std::string>{"A.Start", "B.Start", "D.Start"}));
}

TEST_F(LifecycleTest, AStartWakingOthersStartsTheLaterMadeInTheSamePassAndTheEarlierInTheNext) {
    GameObject* early = GameObject::Create("early");
    early->AddComponent<Recorder>("E");
    early->SetActive(false);
    auto* starter = GameObject::Create("starter")->AddComponent<WakesInStart>("S");
    GameObject* late = GameObject::Create("late");
    late->AddComponent<Recorder>("L");
    late->SetActive(false);
    // Both get OnEnable at once from S's Start. L stands after S, so the running pass of starts
    // still reaches it; E stands before S and is started in the second frame.
    starter->wakes = {early, late};
    Take();
    Frames(2, 0.001f);
    std::vector<std::string> seen;
    for (const std::string& s : Take())
        if (!s.ends_with("Update")) seen.push_back(s);
    EXPECT_EQ(seen, (std::vector<std::string>{"S.Start", "E.OnEnable", "L.OnEnable", "L.Start", "E.Start"}));
}

// What activeInHierarchy must say, found the slow way: up the parent chain.
bool ActiveByWalk(const GameObject& o) {
    // One link that is switched off or flagged for destruction anywhere from the object up to its
    // root makes it inactive.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf() || t->gameObject().IsDestroyed()) return false;
    return true;
}

// Checks, from inside the callbacks, that every object of the tree reads as the walk does.
std::vector<GameObject*>* g_tree = nullptr;
// Counted, not asserted on the spot, so that mismatches found inside callbacks reach the test,
// which stops at the first step that caused one.
int g_mismatches = 0;
// Does nothing until g_tree is set, which leaves out the OnEnable calls made while the test is
// still building its tree.
void CheckTree() {
    if (!g_tree) return;
    for (GameObject* o : *g_tree)
        if (o->activeInHierarchy() != ActiveByWalk(*o)) ++g_mismatches;
}
// Checks the tree in the middle of a change, when part of it may have been told and part not. Its
// OnDisable switches off the first child, which can start a nested change before the outer one is
// finished.
class ActivityWatcher : public Component {
  public:
    void OnEnable() override { CheckTree(); }
    void OnDisable() override {
        CheckTree();
        // Turning a descendant off from inside OnDisable must leave the tree consistent too.
        if (auto* child = transform().GetChild(0)) child->gameObject().SetActive(false);
        CheckTree();
    }
};
class DestroyWatcher : public WorldSystem {
  public:
    void OnObjectDestroyed(GameObject&) override { CheckTree(); }
};

TEST_F(LifecycleTest, ActivityInTheHierarchyFollowsActivationParentingAndDestruction) {
    std::vector<GameObject*> tree;
    for (int i = 0; i < 12; ++i) {
        // The upper bound is exclusive, so the parent is one of the i objects already made.
        Transform* parent = i == 0 ? nullptr : &tree[Random::Range(0, i)]->transform();
        GameObject* o = GameObject::Create("n" + std::to_string(i), parent);
        o->AddComponent<ActivityWatcher>();
        tree.push_back(o);
    }
    DestroyWatcher watcher;
    world->AddSystem(&watcher);
    g_tree = &tree;
    g_mismatches = 0;
    // No tick runs in this loop, so destroyed objects are flagged but not freed, and the pointers
    // in tree stay valid for the whole test.
    for (int step = 0; step < 400; ++step) {
        GameObject* o = tree[Random::Range(0, static_cast<int>(tree.size()))];
        switch (Random::Range(0, 3)) {
            case 0:
                o->SetActive(!o->activeSelf());
                break;
            case 1: {
                GameObject* p = tree[Random::Range(0, static_cast<int>(tree.size()))];
                // p may be o itself or something below it. The walk up the parents ends only if
                // SetParent makes no ring of them.
                o->transform().SetParent(Random::Range(0, 4) == 0 ? nullptr : &p->transform());
                break;
            }
            default:
                // Reached in about a third of the steps and then taken one time in 20, so 400
                // steps bring at most six or seven destructions on average.
                if (Random::Range(0, 20) == 0 && !o->IsDestroyed()) Destroy(o);
                break;
        }
        CheckTree();
        ASSERT_EQ(g_mismatches, 0) << "after step " << step;
    }
    // A child attached to an object already flagged goes down with it and reads as inactive.
    GameObject* doomed = GameObject::Create("doomed");
    Destroy(doomed);
    GameObject* late = GameObject::Create("late", &doomed->transform());
    tree.push_back(doomed);
    tree.push_back(late);
    EXPECT_FALSE(late->activeInHierarchy());
    CheckTree();
    EXPECT_EQ(g_mismatches, 0);
    // tree and watcher are local to the test while the world lives on until TearDown, so both
    // links are cut here; callbacks made later would otherwise read what is gone.
    g_tree = nullptr;
    world->RemoveSystem(&watcher);
}

}  // namespace

namespace {

// Keeps a static pointer to itself from Awake to OnDestroy. The comparison makes sure that an old
// instance going away does not clear the pointer of a newer one.
class SceneSingleton : public platform::Component {
  public:
    static inline SceneSingleton* instance = nullptr;
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
};

TEST(WorldLifetimeTest, EndingAWorldDestroysItsObjectsWithTheirCallbacks) {
    {
        // A world of its own, not the fixture's, because its end is what is tested. No frame is
        // run, so the OnDestroy has to come from the world's destructor, and reach a component on
        // a child object.
        platform::World world;
        auto* parent = platform::GameObject::Create("p");
        platform::GameObject::Create("c", &parent->transform())->AddComponent<SceneSingleton>();
        ASSERT_NE(SceneSingleton::instance, nullptr);
    }
    EXPECT_EQ(SceneSingleton::instance, nullptr) << "a static must never point into a dead world";
}

}  // namespace

namespace {

// Destroys its targets there and then from its Update, as a level editor or a
// tool might, so the update lists close up while the pass runs over them.
class DestroysAtOnce : public Component {
  public:
    explicit DestroysAtOnce(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    std::vector<GameObject*> targets;
    void Update() override {
        Note(tag + ".Update");
        std::vector<GameObject*> now;
        // The list is moved to a local first: when the component's own object is a target, the
        // loop can go on after the component is gone, since it uses nothing of it any more.
        now.swap(targets);
        for (GameObject* o : now) World::Get().DestroyImmediate(o);
    }
};

}  // namespace

TEST_F(LifecycleTest, ObjectsDestroyedAtOnceDuringAPassLeaveTheRestToRunOnceInCreationOrder) {
    struct Case {
        const char* name;
        // C has index 2. Indices below it have had their Update by then, so they still count as
        // run; those above must drop out, and the remaining ones must run once and not be skipped
        // as the list closes up.
        std::vector<size_t> victims;  // of the row A..F, destroyed at once by C
        std::vector<std::string> updates;
    };
    const Case cases[] = {
        {"earlier ones", {0, 1}, {"A", "B", "C", "D", "E", "F"}},
        {"later ones", {3, 5}, {"A", "B", "C", "E"}},
        {"both sides", {1, 4}, {"A", "B", "C", "D", "F"}},
        {"itself and the next", {2, 3}, {"A", "B", "C", "E", "F"}},
        {"all the rest", {0, 1, 3, 4, 5}, {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GameObject*> row;
        for (std::string tag : {"A", "B", "C", "D", "E", "F"}) {
            row.push_back(GameObject::Create(tag));
            if (tag == "C")
                row.back()->AddComponent<DestroysAtOnce>(tag);
            else
                row.back()->AddComponent<Recorder>(tag);
        }
        world->Tick(0.001f);
        Take();
        auto* killer = row[2]->GetComponent<DestroysAtOnce>();
        for (size_t v : c.victims) killer->targets.push_back(row[v]);
        world->Tick(0.001f);
        std::vector<std::string> updates;
        // Keeps entries such as "A.Update", 8 characters long; "A.LateUpdate" has 12 and drops
        // out.
        for (const std::string& e : Take())
            if (e.size() == 8 && e.compare(1, 7, ".Update") == 0) updates.push_back(e.substr(0, 1));
        EXPECT_EQ(updates, c.updates);
        for (GameObject* o : world->RootObjects()) World::Get().DestroyImmediate(o);
    }
}

/*
 * Runs a World one frame at a time and checks the order in which behaviours wake, start, update
 * and are destroyed. A probe behaviour appends its name and the callback to a shared trace, and
 * tests compare that trace with an expected list, so a step that is missing, doubled or misplaced
 * fails. Hooks on the probe let a test destroy objects, create them or request a scene load from
 * inside a callback. The fixture supplies an entered world with an empty scene already loaded.
 * Other tests cover time scale, the object hierarchy and weak references.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/routine/WaitFor.h"
#include "engine/time/Time.h"

using engine::Behaviour;
using engine::GameObject;
using engine::NextFrame;
using engine::Routine;
using engine::Scene;
using engine::World;

namespace {

using Trace = std::vector<std::string>;

// Records every call it receives, so one assertion shows the frame order.
class Probe : public Behaviour {
 public:
  // Holds the trace by reference, so the trace must outlive the probe. Inside the initializer,
  // std::move(name) takes the parameter, which hides the member of the same name.
  Probe(Trace& t, std::string name) : trace(t), name(std::move(name)) {}
  Trace& trace;
  std::string name;
  // Optional hooks, skipped while empty. Tests set them after AddComponent returns, so onAwake is
  // of use when an AwakeHold is still delaying Awake.
  std::function<void(Probe&)> onAwake, onStart, onUpdate, onDestroy;

  // Never finishes by itself, so a handle to it stops running only when something outside stops
  // it. It waits before its first push, so starting it leaves no entry in the trace.
  Routine EveryFrame() {
    for (;;) {
      co_await NextFrame{};
      trace.push_back(name + ".routine");
    }
  }

 protected:
  // As in the other callbacks, the entry is pushed before the hook runs, so whatever the hook
  // causes appears after the callback that caused it.
  void Awake() override {
    trace.push_back(name + ".Awake");
    if (onAwake) onAwake(*this);
  }
  void Start() override {
    trace.push_back(name + ".Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    trace.push_back(name + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnApplicationPause(bool paused) override { trace.push_back(name + (paused ? ".Pause" : ".Resume")); }
  void OnDestroy() override {
    trace.push_back(name + ".OnDestroy");
    if (onDestroy) onDestroy(*this);
  }
};

// Member order matters here: world_ is built before scope_, which is made from it, and destruction
// runs the other way, so the scope closes first, then the world goes, then the trace.
class WorldTest : public ::testing::Test {
 protected:
  // The world stays entered for the whole test, because calls such as SceneManager::LoadScene and
  // Time::SetTimeScale name no world. Scene 0 has an empty builder, so the trace starts with
  // nothing in it.
  WorldTest() : scope_(world_.Enter()) {
    world_.log().SetEcho(false);
    world_.scenes().Register(0, "Test", [](Scene&) {});
    world_.LoadSceneNow(0);
  }
  // Creates the object in whichever scene is active at the moment of the call, so after a load it
  // lands in the new scene.
  GameObject& Root(std::string name) { return world_.activeScene()->CreateRoot(std::move(name)); }

  Trace t_;  // outlives the world, whose objects write to it on the way out
  World world_;
  engine::ContextScope scope_;
};

// Both starts come before the first update, so the passes run over all behaviours in turn rather
// than finishing a before b. The routine was started before the frame, yet its entry still comes
// after b.Update.
TEST_F(WorldTest, FrameRunsStartThenUpdatesInCreationOrderThenRoutines) {
  auto& a = Root("a").AddComponent<Probe>(t_, "a");
  Root("b").AddComponent<Probe>(t_, "b");
  a.StartCoroutine(a.EveryFrame());
  world_.RunFrame(1.0f / 60);
  EXPECT_EQ(t_, (Trace{"a.Awake", "b.Awake", "a.Start", "b.Start", "a.Update", "b.Update", "a.routine"}));
}

// The hook is set and the child is created after the component was added. Awake sees a child count
// of 1 only because the hold delays it to the end of the block.
TEST_F(WorldTest, HeldAwakeWaitsForTheWholeTree) {
  std::vector<size_t> childrenSeen;
  {
    World::AwakeHold hold(world_);
    GameObject& root = Root("root");
    root.AddComponent<Probe>(t_, "root").onAwake = [&](Probe& p) {
      childrenSeen.push_back(p.gameObject().childCount());
    };
    root.CreateChild("child");
    EXPECT_TRUE(t_.empty());
  }
  EXPECT_EQ(childrenSeen, (std::vector<size_t>{1}));
}

// When the outer hold ends, first wakes and opens a second hold inside its own Awake. That one
// ends with the hook, so made wakes there, while second is still waiting for its turn.
TEST_F(WorldTest, ANestedHoldWakesItsOwnTreeBeforeTheOuterOneGoesOn) {
  {
    World::AwakeHold scene(world_);
    Root("first").AddComponent<Probe>(t_, "first").onAwake = [&](Probe& p) {
      World::AwakeHold prefab(world_);
      p.gameObject().CreateChild("made").AddComponent<Probe>(t_, "made");
    };
    Root("second").AddComponent<Probe>(t_, "second");
  }
  EXPECT_EQ(t_, (Trace{"first.Awake", "made.Awake", "second.Awake"}));
}

// The victim object is created first so that the hook can capture it, but its probe is added after
// the killer's, which puts the killer's Start ahead. The victim has woken by then, so it gets
// OnDestroy but neither Start nor Update.
TEST_F(WorldTest, ABehaviourDestroyedByAnotherStartIsNeverStarted) {
  GameObject& victim = Root("victim");
  Root("killer").AddComponent<Probe>(t_, "killer").onStart = [&](Probe&) { world_.DestroyImmediate(victim); };
  victim.AddComponent<Probe>(t_, "victim");
  world_.RunFrame(0.1f);
  EXPECT_EQ(t_, (Trace{"killer.Awake", "victim.Awake", "killer.Start", "victim.OnDestroy", "killer.Update"}));
}

// The object is made inactive before the component is added, otherwise Awake would run straight
// away. The whole first frame passes it by; activation then gives it the usual sequence from the
// beginning.
TEST_F(WorldTest, InactiveBehaviourWakesAndStartsWhenActivated) {
  GameObject& o = Root("o");
  o.SetActive(false);
  o.AddComponent<Probe>(t_, "p");
  world_.RunFrame(0.1f);
  EXPECT_TRUE(t_.empty());
  o.SetActive(true);
  world_.RunFrame(0.1f);
  EXPECT_EQ(t_, (Trace{"p.Awake", "p.Start", "p.Update"}));
}

TEST_F(WorldTest, DeactivatingAnObjectStopsItsRoutinesAndRefusesNewOnes) {
  GameObject& o = Root("o");
  auto& p = o.AddComponent<Probe>(t_, "p");
  engine::Coroutine h = p.StartCoroutine(p.EveryFrame());
  o.SetActive(false);
  // The handle reads as stopped right after SetActive, with no frame run in between.
  EXPECT_FALSE(h.running());
  // The refused start returns a handle that tests false, and it reports the reason in the world's
  // log instead of throwing.
  EXPECT_FALSE(p.StartCoroutine(p.EveryFrame()));
  EXPECT_TRUE(world_.log().Contains(engine::Log::Level::Error,
                                    "Coroutine couldn't be started because the game object 'o' is inactive!"));
}

TEST_F(WorldTest, DestroyWaitsForTheEndOfTheFrameAndStopsRoutines) {
  GameObject& o = Root("o");
  auto& p = o.AddComponent<Probe>(t_, "p");
  engine::Coroutine h = p.StartCoroutine(p.EveryFrame());
  // Destroy is called in the update pass and only queues the object, so the routine still gets its
  // turn in this frame before OnDestroy.
  p.onUpdate = [&](Probe& self) { world_.Destroy(self.gameObject()); };
  world_.RunFrame(0.1f);
  // Destroyed after the routine pass of that frame, not before it.
  EXPECT_EQ(t_, (Trace{"p.Awake", "p.Start", "p.Update", "p.routine", "p.OnDestroy"}));
  EXPECT_FALSE(h.running());
  EXPECT_EQ(world_.activeScene()->roots().size(), 0u);
}

// In frame one, late is created during a.Update and wakes at once, but that frame's start pass is
// over. In frame two the start pass runs first, which puts late.Start ahead of a.Update.
TEST_F(WorldTest, BehaviourCreatedDuringUpdateStartsNextFrame) {
  auto& a = Root("a").AddComponent<Probe>(t_, "a");
  a.onUpdate = [&](Probe& self) {
    // The lookup keeps the second frame from adding another late object.
    if (!self.gameObject().FindChild("late")) self.gameObject().CreateChild("late").AddComponent<Probe>(t_, "late");
  };
  world_.RunFrame(0.1f);
  world_.RunFrame(0.1f);
  EXPECT_EQ(t_, (Trace{"a.Awake", "a.Start", "a.Update", "late.Awake", "late.Start", "a.Update", "late.Update"}));
}

// LoadScene only records the request. The old scene is destroyed and the new one built after the
// updates, so next has woken when RunFrame returns but has not started.
TEST_F(WorldTest, SceneLoadRequestedDuringAFrameHappensAtItsEnd) {
  world_.scenes().Register(1, "Next", [this](Scene& s) { s.CreateRoot("next").AddComponent<Probe>(t_, "next"); });
  Root("old").AddComponent<Probe>(t_, "old").onUpdate = [](Probe&) { engine::SceneManager::LoadScene(1); };
  world_.RunFrame(0.1f);
  EXPECT_EQ(t_, (Trace{"old.Awake", "old.Start", "old.Update", "old.OnDestroy", "next.Awake"}));
  EXPECT_EQ(world_.activeScene()->name(), "Next");
}

// Uses a world of its own, since the fixture's world already has a scene loaded. The trace has no
// loader.Update: after loader.Start the requested load goes ahead. The frame count still reads 0,
// so the launch is not counted as a frame.
TEST_F(WorldTest, LaunchRunsTheEntrySceneFirstFrameSoItsLoadHasHappened) {
  // Declared before the world so that it is destroyed after it, as the probes write to it while
  // the world goes down.
  Trace t;
  World world;
  auto scope = world.Enter();
  world.log().SetEcho(false);
  world.scenes().Register(0, "Entry", [&t](Scene& s) {
    s.CreateRoot("loader").AddComponent<Probe>(t, "loader").onStart = [](Probe&) {
      engine::SceneManager::LoadScene(1);
    };
  });
  world.scenes().Register(1, "Game", [&t](Scene& s) { s.CreateRoot("game").AddComponent<Probe>(t, "game"); });
  world.Launch(0);
  EXPECT_EQ(world.activeScene()->name(), "Game");
  EXPECT_EQ(t, (Trace{"loader.Awake", "loader.Start", "loader.OnDestroy", "game.Awake"}));
  EXPECT_EQ(engine::Time::frameCount(), 0);
}

TEST_F(WorldTest, SurvivesSceneLoadsWhenKeptAlive) {
  world_.scenes().Register(1, "Next", [](Scene&) {});
  GameObject& kept = Root("kept");
  world_.DontDestroyOnLoad(kept);
  world_.LoadSceneNow(1);
  // An assertion that ends the test on failure, because the next line reads index 1. The kept
  // object lives in that second scene, at the same address as before.
  ASSERT_EQ(world_.loadedScenes().size(), 2u);
  EXPECT_EQ(world_.loadedScenes()[1]->FindRoot("kept"), &kept);
}

// What an OnDestroy destroys while its scene unloads, at the end of the frame
// or at once: an object of that scene goes with it, once; one that survives
// loads goes at the end of the next frame.
class DestroyDuringUnloadTest : public WorldTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The parameter picks the path: true destroys at once, false queues for the end of the frame.
  // Both must produce the same trace.
  void Kill(GameObject& o) {
    if (GetParam())
      world_.DestroyImmediate(o);
    else
      world_.Destroy(o);
  }
};

TEST_P(DestroyDuringUnloadTest, EachObjectGoesOnceAndTheNextFramesRun) {
  world_.scenes().Register(1, "Next", [](Scene&) {});
  Root("first").AddComponent<Probe>(t_, "first");
  GameObject& kept = Root("kept");
  kept.AddComponent<Probe>(t_, "kept");
  world_.DontDestroyOnLoad(kept);
  GameObject& second = Root("second");
  second.CreateChild("child").AddComponent<Probe>(t_, "child");
  Probe& killer = second.AddComponent<Probe>(t_, "killer");
  killer.onUpdate = [](Probe&) { engine::SceneManager::LoadScene(1); };
  killer.onDestroy = [this, &kept](Probe& self) {
    Kill(*self.gameObject().FindChild("child"));
    Kill(*self.gameObject().scene().FindRoot("first"));
    Kill(self.gameObject());
    // Queued for either parameter value. The request comes while frame one is ending, so kept
    // still updates in frame two and goes at its end.
    world_.Destroy(kept);
  };
  world_.RunFrame(0.1f);
  ASSERT_EQ(world_.activeScene()->name(), "Next");
  const Trace unload{"first.Awake",  "kept.Awake",    "child.Awake",     "killer.Awake",     "first.Start",
                     "kept.Start",   "child.Start",   "killer.Start",    "first.Update",     "kept.Update",
                     "child.Update", "killer.Update", "child.OnDestroy", "killer.OnDestroy", "first.OnDestroy"};
  // The child's OnDestroy comes before its parent's, so the killer's hook asks for the child again
  // after it was told. The single child.OnDestroy shows that the repeat has no effect.
  EXPECT_EQ(t_, unload);
  world_.RunFrame(0.1f);
  // The third frame must add nothing to the trace, which would show a leftover queue entry being
  // handled twice.
  world_.RunFrame(0.1f);
  Trace after = unload;
  after.insert(after.end(), {"kept.Update", "kept.OnDestroy"});
  EXPECT_EQ(t_, after);
  EXPECT_EQ(world_.loadedScenes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(AtTheEndOfTheFrameOrAtOnce, DestroyDuringUnloadTest, ::testing::Bool());

// The same outside an unload: what an OnDestroy queues inside its own tree goes with that tree.
TEST_F(WorldTest, AnOnDestroyThatQueuesItsOwnChildLeavesNothingFreedInTheQueue) {
  GameObject& parent = Root("parent");
  parent.CreateChild("child").AddComponent<Probe>(t_, "child");
  parent.AddComponent<Probe>(t_, "parent").onDestroy = [this](Probe& self) {
    world_.Destroy(*self.gameObject().FindChild("child"));
  };
  // The child is destroyed before the parent's hook queues it again. Two frames follow, so that an
  // entry left in the queue would be reached.
  world_.Destroy(parent);
  world_.RunFrame(0.1f);
  world_.RunFrame(0.1f);
  EXPECT_EQ(t_, (Trace{"child.Awake", "parent.Awake", "child.Start", "parent.Start", "child.Update", "parent.Update",
                       "child.OnDestroy", "parent.OnDestroy"}));
  EXPECT_TRUE(world_.activeScene()->roots().empty());
}

TEST_F(WorldTest, PauseReachesEveryBehaviour) {
  Root("a").AddComponent<Probe>(t_, "a");
  world_.SetApplicationPaused(true);
  world_.SetApplicationPaused(false);
  EXPECT_EQ(t_, (Trace{"a.Awake", "a.Pause", "a.Resume"}));
}

// A pause handler runs before the behaviours hear of it (a recorder moves the
// clock there), and a frame-end handler after the frame's scene load, so it
// sees the state the next frame starts from.
TEST_F(WorldTest, PauseAndFrameEndHandlersRunAroundTheBehaviours) {
  world_.scenes().Register(1, "Next", [](Scene&) {});
  auto& a = Root("a").AddComponent<Probe>(t_, "a");
  a.onUpdate = [](Probe&) { engine::SceneManager::LoadScene(1); };
  world_.AddPauseHandler([this](bool paused) { t_.push_back(paused ? "handler.Pause" : "handler.Resume"); });
  world_.AddFrameEndHandler([this] {
    t_.push_back("frameEnd " + std::to_string(world_.time().frameCount()) + " in " + world_.activeScene()->name());
  });
  // No frame has run yet, so pause and resume reach a behaviour that has woken but not started.
  world_.SetApplicationPaused(true);
  world_.SetApplicationPaused(false);
  world_.RunFrame(1.0f / 60);
  EXPECT_EQ(t_, (Trace{"a.Awake", "handler.Pause", "a.Pause", "handler.Resume", "a.Resume", "a.Start", "a.Update",
                       "a.OnDestroy", "frameEnd 1 in Next"}));
}

// With a scale of 0 the 0.5 second frame gives a delta of 0, while the unscaled delta and the real
// time both move on by 0.5.
TEST_F(WorldTest, TimeScaleLeavesUnscaledTimeAlone) {
  engine::Time::SetTimeScale(0.0f);
  world_.RunFrame(0.5f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.5f);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.0f);
  EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), 0.5);
}

TEST_F(WorldTest, HierarchyLookupsAndSiblingOrder) {
  GameObject& root = Root("root");
  GameObject& a = root.CreateChild("a");
  GameObject& b = root.CreateChild("b");
  a.CreateChild("deep");
  b.CreateChild("deep");
  // Both branches contain an object named deep. The search returns the one under a, the earlier
  // sibling, while a path names its branch exactly.
  EXPECT_EQ(root.FindDescendant("deep")->parent(), &a);
  EXPECT_EQ(root.FindPath("b/deep")->parent(), &b);
  EXPECT_EQ(root.FindPath("b/deep")->path(), "root/b/deep");
  // The order goes from a, b to b, a, so b is now at index 0 and a at index 1.
  a.SetAsLastSibling();
  EXPECT_EQ(root.GetChild(0), &b);
  EXPECT_EQ(a.siblingIndex(), 1);
  b.SetParent(&a);
  EXPECT_EQ(root.childCount(), 1u);
  EXPECT_EQ(a.FindChild("b"), &b);
  a.SetParent(&b);  // a cycle: refused
  EXPECT_EQ(a.parent(), &root);
}

// ---- references kept across frames ------------------------------------------

TEST_F(WorldTest, AWeakReadsNullOnceItsObjectOrComponentIsGone) {
  GameObject& parent = Root("parent");
  GameObject& child = parent.CreateChild("child");
  Probe& probe = child.AddComponent<Probe>(t_, "probe");
  engine::Weak<GameObject> object = &child;
  engine::Weak<Probe> component = &probe;
  engine::Weak<Behaviour> base = component;  // from a derived reference
  const engine::Weak<Probe> copy = component;
  EXPECT_TRUE(object && component && base && copy);
  EXPECT_EQ(component, &probe);
  EXPECT_EQ(base.get(), &probe);
  EXPECT_EQ(object->name(), "child");
  // Destroying the parent takes the child and its probe along, so references to either are
  // affected without being named here.
  world_.Destroy(parent);
  EXPECT_TRUE(component) << "gone only at the end of the frame";
  world_.RunFrame(0.1f);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_FALSE(base);
  EXPECT_EQ(copy.get(), nullptr);
  EXPECT_EQ(component, nullptr);
  // A reference whose target is gone reads null but still counts as assigned, which tells it apart
  // from one that was reset or never set.
  EXPECT_TRUE(component.assigned());
  component.reset();
  EXPECT_FALSE(component.assigned());
  EXPECT_FALSE(engine::Weak<Probe>());
}

TEST_F(WorldTest, ARoutineWaitingOnADestroyedBehavioursRoutineGoesOnAtTheNextPass) {
  Probe& doomed = Root("doomed").AddComponent<Probe>(t_, "doomed");
  Probe& waiter = Root("waiter").AddComponent<Probe>(t_, "waiter");
  engine::Coroutine forever = doomed.StartCoroutine(doomed.EveryFrame());
  // The lambda is a coroutine that reads its captures through the closure object, so it is kept in
  // a named local that outlives the wait. Calling a temporary lambda would leave the captures
  // dangling.
  auto wait = [&]() -> Routine {
    co_await engine::WaitFor(forever);
    t_.push_back("wait over");
  };
  waiter.StartCoroutine(wait());
  world_.RunFrame(0.1f);
  world_.Destroy(doomed.gameObject());
  world_.RunFrame(0.1f);  // destroyed at its end
  // Drops the entries of the first two frames, so that only the frame after the destruction is
  // compared.
  t_.clear();
  world_.RunFrame(0.1f);
  EXPECT_EQ(t_, (Trace{"waiter.Update", "wait over"}));
}

}  // namespace

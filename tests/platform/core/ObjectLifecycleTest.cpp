/*
 * Checks when component hooks run and when objects really die, by stepping whole frames through
 * the engine fixture. Recorder components append their name and hook to g_calls, and the tests
 * compare that list with the exact expected sequence. Destroy and LoadScene only make a request,
 * which takes effect at the end of a frame, so tests look both before and after Frames. Refs show
 * whether an object is gone without touching freed memory.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "support/EngineFixture.h"

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Ref;

// Shared by all Recorders in a test and cleared by the fixture's constructor; tests also clear it
// midway to look at one stage alone.
std::vector<std::string> g_calls;

// Logs each hook as "name.Hook", so several recorders can be told apart in one list.
class Recorder : public Component {
 public:
  explicit Recorder(std::string name = "r") : name_(std::move(name)) {}
  void Awake() override { g_calls.push_back(name_ + ".Awake"); }
  void OnEnable() override { g_calls.push_back(name_ + ".OnEnable"); }
  void Start() override { g_calls.push_back(name_ + ".Start"); }
  void Update() override { g_calls.push_back(name_ + ".Update"); }
  void LateUpdate() override { g_calls.push_back(name_ + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(name_ + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(name_ + ".OnDestroy"); }

 private:
  std::string name_;
};

// Has no hooks, for tests that need only a component's identity or lifetime.
class Passive : public Component {};

class ObjectLifecycleTest : public Testing::EngineFixture {
 protected:
  ObjectLifecycleTest() { g_calls.clear(); }
};

TEST_F(ObjectLifecycleTest, HooksRunInLifecycleOrder) {
  GameObject& go = GameObject::Create("a");
  go.AddComponent<Recorder>();
  // Awake and OnEnable run inside AddComponent, while Start waits for the next frame.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
  g_calls.clear();
  Engine::Destroy(go);
  EXPECT_TRUE(g_calls.empty()) << "destruction waits for the end of the frame";
  Frames(1);
  // The object still gets its updates in the frame that destroys it, and OnDisable comes before
  // OnDestroy.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(ObjectLifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  GameObject& go = GameObject::Create("a");
  // Must come before AddComponent, which would otherwise run Awake at once.
  go.SetActive(false);
  go.AddComponent<Recorder>();
  Frames(2);
  EXPECT_TRUE(g_calls.empty());
  go.SetActive(true);
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(ObjectLifecycleTest, DeactivatingParentDisablesChildrenAndReactivatingDoesNotRestart) {
  GameObject& parent = GameObject::Create("p");
  GameObject& child = GameObject::Create("c", &parent.transform());
  child.AddComponent<Recorder>("c");
  Frames(1);
  g_calls.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  // The child's own flag stays set; only its state in the hierarchy follows the parent. That is
  // why reactivating the parent brings it back.
  EXPECT_TRUE(child.ActiveSelf());
  Frames(1);
  parent.SetActive(true);
  Frames(1);
  // No updates from the inactive frame, and no second Awake or Start after reactivation.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST_F(ObjectLifecycleTest, DisabledComponentSkipsUpdatesAndStartWaitsForEnable) {
  GameObject& go = GameObject::Create("a");
  auto& r = go.AddComponent<Recorder>();
  // Awake and OnEnable have already run by now, so disabling adds OnDisable and leaves Start
  // pending until the component is enabled again.
  r.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable"}));
  g_calls.clear();
  r.SetEnabled(true);
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

class Spawner : public Component {
 public:
  void Update() override {
    // Without the flag a new Recorder would be added on each frame and spoil the expected list.
    if (!spawned_) {
      spawned_ = true;
      gameObject().AddComponent<Recorder>("late");
    }
  }
  bool spawned_ = false;
};

TEST_F(ObjectLifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
  GameObject::Create("a").AddComponent<Spawner>();
  Frames(1);
  // The new component gets no LateUpdate in this frame either, since its Start has not run yet.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  g_calls.clear();
  Frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(ObjectLifecycleTest, RefReadsEmptyAfterDestructionEvenWhenSlotIsReused) {
  GameObject& go = GameObject::Create("a");
  auto& comp = go.AddComponent<Passive>();
  Ref<GameObject> objectRef(go);
  Ref<Passive> componentRef(comp);
  Engine::Destroy(go);
  EXPECT_TRUE(objectRef) << "still alive until the end of the frame";
  Frames(1);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  GameObject& reused = GameObject::Create("b");  // likely takes a freed slot
  EXPECT_FALSE(objectRef);
  // Even if the new object sits in the freed slot, the old Ref must not resolve to it.
  EXPECT_NE(objectRef.Get(), &reused);
}

TEST_F(ObjectLifecycleTest, DestroyingParentDestroysChildrenAndComponentDestroyKeepsObject) {
  GameObject& parent = GameObject::Create("p");
  GameObject& child = GameObject::Create("c", &parent.transform());
  Ref<GameObject> childRef(child);
  auto& comp = parent.AddComponent<Recorder>("p");
  Ref<GameObject> parentRef(parent);
  // Destroying a component removes only that component; the object and its child live on until the
  // parent itself is destroyed below.
  Engine::Destroy(comp);
  Frames(1);
  EXPECT_TRUE(parentRef);
  EXPECT_EQ(parent.GetComponent<Recorder>(), nullptr);
  Engine::Destroy(parent);
  Frames(1);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world_->ObjectCount(), 0u);
}

// OnDestroy of a dying object may give it a new child or move one of its children under an object
// that stays. The new child goes with its parent (its own OnDestroy included), and the survivor
// keeps no pointer to a freed child.
class ChildShuffler : public Component {
 public:
  Engine::Transform* moveTo = nullptr;
  void OnDestroy() override {
    // The old child was attached first, so it is still child 0 when the next line moves it.
    GameObject::Create("late child", &transform()).AddComponent<Recorder>("late");
    // moveTo may be null, and then no child is moved.
    if (moveTo && transform().ChildCount() > 0) transform().GetChild(0).SetParent(moveTo);
  }
};

TEST_F(ObjectLifecycleTest, ChildrenAddedOrMovedDuringDestroyLeaveNothingDangling) {
  GameObject& survivor = GameObject::Create("survivor");
  GameObject& dying = GameObject::Create("dying");
  Ref<GameObject> oldChild(GameObject::Create("old child", &dying.transform()));
  // The target is set after AddComponent returns, which is early enough because only OnDestroy
  // reads it.
  dying.AddComponent<ChildShuffler>().moveTo = &survivor.transform();
  Frames(1);
  g_calls.clear();
  Engine::Destroy(dying);
  Frames(1);
  EXPECT_EQ(GameObject::Find("late child"), nullptr);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"}));
  // The move to the survivor does not save the old child: it dies with its former parent and must
  // also vanish from the survivor's child list.
  EXPECT_FALSE(oldChild);
  EXPECT_EQ(survivor.transform().ChildCount(), 0u);
  EXPECT_EQ(world_->ObjectCount(), 1u);
  survivor.SetActive(false);  // walks the survivor's children
  survivor.SetActive(true);
}

TEST_F(ObjectLifecycleTest, DelayedDestroyWaitsForGameTime) {
  GameObject& go = GameObject::Create("a");
  Ref<GameObject> ref(go);
  Engine::Destroy(go, 1.0f);
  // The object must outlive 0.9 s and be gone after 1.2 s. Both checks keep clear of 1.0 s, where
  // rounding in the summed frame times could decide the result.
  Seconds(0.9f, 0.1f);
  EXPECT_TRUE(ref);
  Seconds(0.3f, 0.1f);
  EXPECT_FALSE(ref);
}

TEST_F(ObjectLifecycleTest, ComponentQueriesWalkTheHierarchy) {
  GameObject& root = GameObject::Create("root");
  GameObject& mid = GameObject::Create("mid", &root.transform());
  GameObject& leaf = GameObject::Create("leaf", &mid.transform());
  auto& deep = leaf.AddComponent<Passive>();
  EXPECT_EQ(root.GetComponentInChildren<Passive>(), &deep);
  // The upward search begins with the object itself, so leaf finds its own component, while mid
  // does not see the one below it.
  EXPECT_EQ(leaf.GetComponentInParent<Passive>(), &deep);
  EXPECT_EQ(mid.GetComponentInParent<Passive>(), nullptr);
  EXPECT_EQ(root.transform().Find("mid/leaf"), &leaf.transform());
  // Deactivating mid makes leaf inactive in the hierarchy, so the queries below skip its component
  // unless their extra argument is true.
  mid.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Passive>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Passive>(true), &deep);
  std::vector<Passive*> found;
  world_->FindObjectsOfType(found);
  EXPECT_TRUE(found.empty());
  world_->FindObjectsOfType(found, true);
  EXPECT_EQ(found.size(), 1u);
}

TEST_F(ObjectLifecycleTest, SceneLoadKeepsSurvivorsAndRaisesLoaded) {
  int built = 0;
  Engine::SceneManager::Register("Next", [&] {
    ++built;
    GameObject::Create("fresh");
  });
  GameObject& keeper = GameObject::Create("keeper");
  GameObject& keeperChild = GameObject::Create("keeperChild", &keeper.transform());
  // Called on the child, yet the keeper must survive as well, because the mark goes to the top of
  // the hierarchy.
  keeperChild.DontDestroyOnLoad();  // marks the root
  Ref<GameObject> keeperRef(keeper);
  Ref<GameObject> doomed(GameObject::Create("doomed"));
  std::string loaded;
  // Held in a local because the handler is detached as soon as its Subscription dies.
  auto sub = Engine::SceneManager::SceneLoaded().Subscribe([&](const std::string& name) { loaded = name; });
  Engine::SceneManager::LoadScene("Next");
  EXPECT_TRUE(doomed) << "the change waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(built, 1);
  EXPECT_EQ(loaded, "Next");
  EXPECT_TRUE(keeperRef);
  EXPECT_FALSE(doomed);
  EXPECT_NE(GameObject::Find("fresh"), nullptr);
  EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Next");
}

TEST_F(ObjectLifecycleTest, UnknownSceneIsLoggedAndIgnored) {
  // Must exist before LoadScene so that the message is captured whether it is logged at once or
  // during the frame.
  Engine::LogCapture log;
  Engine::SceneManager::LoadScene("Nowhere");
  Frames(1);
  EXPECT_TRUE(log.Contains("no scene named 'Nowhere'"));
  // A rejected name must not stay queued, or the load would remain pending after the frame.
  EXPECT_FALSE(Engine::SceneManager::HasPendingLoad());
}

}  // namespace

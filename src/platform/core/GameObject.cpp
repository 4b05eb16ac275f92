/*
 * Implements world objects: lookup, activation, component ownership and survival across scene
 * loads. Creation and destruction are handed to the World, which is also told about activation
 * changes and new components. An object's effective active state is cached and pushed down the
 * hierarchy whenever its own flag or its parent changes.
 */
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace Engine {

GameObject& GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view name) {
  GameObject* found = nullptr;
  World::Current().ForEachObject([&](GameObject& go) {
    // The visit has no early exit, so the !found test is what keeps the first match.
    if (!found && go.ActiveInHierarchy() && go.Name() == name) found = &go;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  World::Current().ForEachObject([&](GameObject& go) {
    if (!found && go.ActiveInHierarchy() && go.CompareTag(tag)) found = &go;
  });
  return found;
}

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  for (Transform* child : transform_.Children()) child->gameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || IsDestroying()) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const Transform* parent = transform_.Parent();
  // Reads the parent's cached flag, so a parent has to be refreshed before its children.
  const bool now = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // An unchanged state ends the walk, since the children depend on this object only through that
  // flag.
  if (now == activeInHierarchy_) return;
  // Stored before the world is told, so callbacks already see the new state.
  activeInHierarchy_ = now;
  world_->ActivationChanged(*this, now);
  // Children may be reparented by the callbacks above; walk a copy.
  const std::vector<Transform*> children = transform_.Children();
  for (Transform* child : children) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged() { RefreshActiveInHierarchy(); }

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner and list entry are set before the world hears of the component. The reference stays
  // valid because moving the pointer does not move the component.
  c.owner_ = this;
  components_.push_back(std::move(component));
  world_->ComponentAttached(c);
}

void GameObject::DontDestroyOnLoad() { transform_.Root().gameObject().survivesSceneLoad_ = true; }

bool GameObject::SurvivesSceneLoad() const {
  const Transform* t = &transform_;
  while (t->Parent()) t = t->Parent();
  // The flag is read from the present root, so moving the object under another root can change the
  // answer.
  return t->gameObject().survivesSceneLoad_;
}

void Destroy(GameObject& object, float delay) { object.world().Destroy(object, delay); }

void Destroy(Component& component, float delay) { component.gameObject().world().Destroy(component, delay); }

}  // namespace Engine

/*
 * Keeps the scene tree. An object owns its children and components, and a root is owned by its
 * scene's root list; Siblings picks the list that holds an object, and reordering or reparenting
 * moves the owning pointer within or between such lists. Whether an object is active in the
 * hierarchy is cached, recomputed down the tree by SetActive and SetParent, and the world is told
 * when it changes.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, Scene& scene, std::string name)
    : world_(&world), scene_(&scene), name_(std::move(name)) {
  // The transform skips Attach and becomes the first component, so the destructor, which pops from
  // the back, destroys it after those attached later.
  auto t = std::make_unique<RectTransform>();
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  destroying_ = true;
  life_.reset();  // a Weak to this object reads null while its parts go
  while (!children_.empty()) children_.pop_back();
  while (!components_.empty()) components_.pop_back();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  component->gameObject_ = this;
  answersRaycasts_ = answersRaycasts_ || component->AnswersRaycasts();
  Component* raw = component.get();
  // The component has its owner and its place in the list before the world hears of it.
  components_.push_back(std::move(component));
  if (auto* b = dynamic_cast<Behaviour*>(raw)) world_->OnBehaviourAdded(*b);
}

GameObject& GameObject::CreateChild(std::string name) {
  children_.push_back(std::make_unique<GameObject>(*world_, *scene_, std::move(name)));
  GameObject& child = *children_.back();
  child.parent_ = this;
  // Copied without telling the world: the child holds nothing but its transform yet.
  child.activeInHierarchy_ = activeInHierarchy_;
  return child;
}

GameObject* GameObject::GetChild(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
  return parent_ ? parent_->children_ : scene_->roots_;
}

int GameObject::siblingIndex() const {
  auto& list = const_cast<GameObject*>(this)->Siblings();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = Siblings();
  int from = siblingIndex();
  if (from < 0) return;
  int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (to == from) return;
  // The target is the index after removal: moving A to 2 in A B C D leaves B C D, and inserting at
  // 2 gives B C A D.
  std::unique_ptr<GameObject> self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(Siblings().size()) - 1); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// The caller must store the returned pointer, or the object is destroyed with it.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
  auto& list = Siblings();
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  assert(it != list.end());
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  return self;
}

void GameObject::SetSceneRecursive(Scene& scene) {
  scene_ = &scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) {
    SetAsLastSibling();
    return;
  }
  if (parent && parent->IsDescendantOf(*this)) return;  // would make a cycle
  Vector3 world = transform_->position();
  // Detaching comes before parent_ changes, since Siblings finds the old list through parent_. The
  // world position is likewise read under the old parent.
  std::unique_ptr<GameObject> self = DetachFromParent();
  parent_ = parent;
  if (parent) {
    if (parent->scene_ != scene_) SetSceneRecursive(*parent->scene_);
    parent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) transform_->SetPosition(world);
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// An object counts as its own descendant, so SetParent also refuses to put one under itself.
bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

GameObject* GameObject::FindChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Depth first: a match deep under the first child wins over a second child of that name.
GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (auto& c : children_) {
    if (c->name_ == name) return c.get();
    if (GameObject* found = c->FindDescendant(name)) return found;
  }
  return nullptr;
}

// Empty parts are skipped, so "a//b/" finds the same object as "a/b", and an empty path gives this
// object. A part that is not found ends the walk with null.
GameObject* GameObject::FindPath(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    at = part.empty() ? at : at->FindChild(part);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at);
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

// An unchanged result ends the walk: below a child that is itself switched off, nothing is visited
// when its parent goes active. The cached value is set before the world is told.
void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Children first when going inactive, this object first when going active, as a
  // tree switched on reads top down and switched off bottom up.
  if (now) {
    world_->OnObjectActivated(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(true);
  } else {
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(false);
    world_->OnObjectDeactivated(*this);
  }
}

}  // namespace engine

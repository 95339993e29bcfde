#pragma once
#include <cassert>
#include <cstdint>
#include <type_traits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class App;
class Scene;

// A node of the scene tree: a name, an own active flag, ordered children addressed by index and the
// components on it. Position and scale are local to the parent. Objects are owned by their parent or
// their scene; create them with Scene::spawn, addChild or App::instantiate, remove them with destroy().
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    // Active itself and through every parent.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Enable and disable hooks run synchronously inside this call, parents before children.
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    // The child at `index`, or null past the last one, in every build: a view whose object tree
    // lacks a child it addresses gets nothing to write to, never some other object of the tree.
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    GameObject* findChild(std::string_view name) const;
    // Adds an active child at the end. Outside a creation batch its components wake as they are added.
    GameObject& addChild(std::string name);
    // Moves this object under `newParent` (null: to the root of its scene), at the end of its children.
    void setParent(GameObject* newParent);
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        const int k = detail::componentTypeIndex<T>();
        static_cast<Component&>(ref).typeIndex_ = k;
        typeMask_ |= maskBit(k);
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* get() const {
        if constexpr (kExact<T>) {
            // A final class has one number: compare numbers, and skip objects that never held one.
            const int k = detail::componentTypeIndex<T>();
            if (!(typeMask_ & maskBit(k))) return nullptr;
            for (auto& c : components_)
                if (c->typeIndex_ == k && !c->destroyed()) return static_cast<T*>(c.get());
            return nullptr;
        } else {
            for (auto& c : components_)
                if (!c->destroyed())
                    if (T* t = c->template as<T>()) return t;
            return nullptr;
        }
    }
    // Searches this object, then its children depth-first; inactive objects only when asked to.
    template <class T>
    T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = get<T>()) return t;
        for (auto& c : children_)
            if (auto* t = c->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* getInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    template <class T>
    void getAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        if (typeMask_ & maskFor<T>())
            for (auto& c : components_)
                if (!c->destroyed())
                    if (T* t = c->template as<T>()) out.push_back(t);
        for (auto& c : children_) c->getAllInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // One bit per class number (modulo 64) of every component ever added here: when none of the bits
    // of `classes` is set, no component of those classes is on this object.
    bool mayHold(std::uint64_t classes) const { return (typeMask_ & classes) != 0; }
    static std::uint64_t classBit(int typeIndex) { return maskBit(typeIndex); }

    Vec2 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec2 p) { localPosition_ = p; }
    Vec2 localScale() const { return localScale_; }
    void setLocalScale(Vec2 s) { localScale_ = s; }
    Vec2 position() const;  // world
    void setPosition(Vec2 world);
    Vec2 lossyScale() const;

    // Marks the object for destruction at the end of the frame. Until then it keeps running.
    void destroy();
    bool destroyPending() const { return destroyPending_; }
    bool destroyed() const { return destroyed_; }

    // Moves the object to the keep-alive scene: it survives every scene change.
    void setKeepAlive();

    // Grows whenever a child joins or leaves this object or any object below it, or a component is
    // added to one of them: what a system learnt about the shape of the subtree (which objects, in
    // which order, with which components) holds while this stays the same. Activity is not shape.
    unsigned long long subtreeVersion() const { return subtreeVersion_; }

    Scene& scene() const { return *scene_; }
    App& app() const;
    Handle<GameObject> handle() const { return Handle<GameObject>(const_cast<GameObject*>(this), life_); }

private:
    friend class Scene;
    friend class SceneManager;
    friend class App;
    GameObject(std::string name, Scene& scene, GameObject* parent);

    template <class T>
    static constexpr bool kExact = std::is_final_v<T>&& std::is_base_of_v<Component, T>;
    static std::uint64_t maskBit(int typeIndex) { return std::uint64_t(1) << (unsigned(typeIndex) & 63u); }
    // The bits a component of type T may have set: its own for a final class, any otherwise.
    template <class T>
    static std::uint64_t maskFor() {
        if constexpr (kExact<T>) return maskBit(detail::componentTypeIndex<T>());
        else return ~std::uint64_t(0);
    }

    void attach(std::unique_ptr<Component> component);
    void propagateActive(bool nowActive);
    void tearDown();  // onDisable if needed, onDestroy, cut from the frame; memory stays until freed
    std::unique_ptr<GameObject> detachFromOwner();
    void setSceneRecursive(Scene& scene);
    void touchSubtree();  // this object and every one above it

    std::string name_;
    Scene* scene_;
    GameObject* parent_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec2 localPosition_{};
    Vec2 localScale_{1.0f, 1.0f};
    // One bit per class number (modulo 64) of every component ever added: a clear bit proves that
    // no component of that class is here, so most lookups by a final class end without a walk.
    std::uint64_t typeMask_ = 0;
    unsigned long long subtreeVersion_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace eng

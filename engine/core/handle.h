#pragma once
#include <memory>

namespace eng {

// A reference that may outlive its target: get() is null once the object or component is destroyed.
// Used for everything that points across scenes, because the stage scene is rebuilt often.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target, std::weak_ptr<const void> life) : target_(target), life_(std::move(life)) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        target_ = nullptr;
        life_.reset();
    }

    template <class U>
    Handle<U> as() const {
        return Handle<U>(dynamic_cast<U*>(get()), life_);
    }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace eng

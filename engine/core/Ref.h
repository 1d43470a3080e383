#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Shared by an object and every Ref to it; cleared when the object is destroyed, so a Ref
// never dangles and reads as absent from then on.
struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object() : life_(std::make_shared<ObjectLife>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<ObjectLife>& life() const { return life_; }
    bool alive() const { return life_->alive; }

protected:
    void markDead() { life_->alive = false; }

private:
    std::shared_ptr<ObjectLife> life_;
};

// The one way to hold another scene object or component. Absent when never set, and once the
// target has been destroyed (also when its scene was unloaded).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), life_(target ? target->life() : nullptr) {}
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.get()), life_(ptr_ ? other.lifeToken() : nullptr) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool valid() const { return get() != nullptr; }
    void reset() { ptr_ = nullptr; life_.reset(); }

    // Downcast to a derived class; absent when the target is not one.
    template <class U>
    Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

    template <class U>
    bool operator==(const Ref<U>& other) const { return static_cast<const void*>(get()) == static_cast<const void*>(other.get()); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    const std::shared_ptr<ObjectLife>& lifeToken() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace engine

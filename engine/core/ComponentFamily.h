#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

// The few component kinds that the frame's walks look for on every object (drawers,
// rectangles, layout controllers, graphics): each has a bit, which its members carry from
// construction, so "is this a Graphic?" is a mask test. A dynamic_cast would walk the type
// tree and compare type names, for every component of every object, every frame.
//
// A family is a class that names itself, `using Family = Graphic;`, and joins in its
// constructor, `joinFamily(this)`. getComponent<T> tests the bit for a family and casts
// as before for any other class (a subclass of a family is not one itself).
class ComponentFamily {
public:
    template <class T>
    static uint64_t bit() {
        static const uint64_t taken = take();
        return taken;
    }

private:
    // The next free bit; none (0) once all are taken, and the family's members are then found
    // the slow way.
    static uint64_t take();
};

template <class T>
concept ComponentFamilyClass = requires { typename T::Family; } && std::is_same_v<typename T::Family, T>;

}  // namespace engine

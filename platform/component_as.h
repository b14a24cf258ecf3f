#pragma once
// Telling a component's class on the paths that run every frame: the
// renderer looks for its shapes among a race's thousands of components.
#include <type_traits>
#include <typeinfo>

namespace gg {

// `component` as a T, or nullptr when it is not one. A final class is told
// by the component's exact type, which costs a fraction of a dynamic_cast
// and its walk through the class tree; any other class by that cast.
template <class T, class C> T* componentAs(C* component) {
  if constexpr (std::is_final_v<T>)
    return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
  else
    return dynamic_cast<T*>(component);
}

} // namespace gg

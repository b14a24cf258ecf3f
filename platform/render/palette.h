#pragma once
// The game's comic colours: bold, flat, and inked in one dark line colour.
#include <glm/vec4.hpp>

namespace gg::palette {

inline constexpr glm::vec4 ink{0.10f, 0.06f, 0.14f, 1.0f};
inline constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 sky{0.36f, 0.78f, 0.96f, 1.0f};
inline constexpr glm::vec4 night{0.16f, 0.10f, 0.32f, 1.0f};
inline constexpr glm::vec4 yellow{1.0f, 0.84f, 0.10f, 1.0f};
inline constexpr glm::vec4 orange{1.0f, 0.52f, 0.08f, 1.0f};
inline constexpr glm::vec4 red{0.93f, 0.16f, 0.20f, 1.0f};
inline constexpr glm::vec4 pink{1.0f, 0.42f, 0.70f, 1.0f};
inline constexpr glm::vec4 purple{0.56f, 0.28f, 0.86f, 1.0f};
inline constexpr glm::vec4 blue{0.16f, 0.42f, 0.95f, 1.0f};
inline constexpr glm::vec4 green{0.30f, 0.80f, 0.30f, 1.0f};
// The title logo's own colours, used nowhere else, so a picture of the menu
// tells whether the logo is showing.
inline constexpr glm::vec4 logoLime{0.62f, 1.0f, 0.0f, 1.0f};
inline constexpr glm::vec4 logoMagenta{0.93f, 0.0f, 0.93f, 1.0f};
inline constexpr glm::vec4 grey{0.62f, 0.62f, 0.66f, 1.0f};

} // namespace gg::palette

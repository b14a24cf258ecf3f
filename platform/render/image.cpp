/*
 * Composes the burst from two starbursts; the second is drawn over the first at 72% of its size,
 * turned 11 degrees, leaving the outer one as a rim.
 */
#include "platform/render/image.h"

namespace gg {

ImageSettings kapowBurst(glm::vec4 outer, glm::vec4 inner) {
  return {.parts = {
              {.shape = ImageShape::Starburst, .fill = outer, .outlineWidth = 10.0f, .points = 16, .innerRatio = 0.7f},
              {.shape = ImageShape::Starburst,
               .size = {0.72f, 0.72f},
               .rotation = 11.0f,
               .fill = inner,
               .outlineWidth = 8.0f,
               .points = 12,
               .innerRatio = 0.8f},
          }};
}

} // namespace gg

#include "placement.h"

#include <algorithm>

namespace platform {

QPoint PlaceOnScreen(const QRect &window, const QRect &available)
{
    if (available.isEmpty() || available.contains(window))
        return window.topLeft();
    const auto place = [](int pos, int size, int start, int length) {
        pos = std::min(pos, start + length - size); // pull back from the far edge
        return std::max(pos, start);                // the near edge wins
    };
    return {place(window.x(), window.width(), available.x(), available.width()),
            place(window.y(), window.height(), available.y(), available.height())};
}

} // namespace platform

#include "minigames/MessageEffectManager.h"

#include "sketch/Processing.h"

namespace Orrin {

void MessageEffectManager::add(float x, float y, const std::string& message) { itemList.push_back({x, y, message, 0}); }

void MessageEffectManager::update(Brakken::Processing& app) {
    for (size_t i = 0; i < itemList.size();) {
        Item& item = itemList[i];
        item.t += 1;
        app.textAlign(Brakken::Processing::CENTER, Brakken::Processing::CENTER);
        app.textSize(24);
        app.fill(0, 200, 255, (1 - item.t / 60) * 255);
        app.text(item.message, item.x, item.y - item.t * 0.5f);
        // The texts age together, so the one past its time is the oldest, at the front.
        if (item.t > 60) {
            itemList.erase(itemList.begin() + std::ptrdiff_t(i));
            continue;
        }
        ++i;
    }
}

}  // namespace Orrin

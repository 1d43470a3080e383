#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Quillory {

// One bonus card board (in "BonusConcentrationDataList"). The lists are shared: a holder of
// the same list object sees every change to it.
class BonusConcentrationData {
public:
    static constexpr std::string_view TYPE_NAME = "BonusConcentrationData";
    int32_t bonus_id = 0;
    // The card face of each position.
    std::shared_ptr<std::vector<int32_t>> cardIds = std::make_shared<std::vector<int32_t>>();
    // The state of each position.
    std::shared_ptr<std::vector<int32_t>> cardStatuses = std::make_shared<std::vector<int32_t>>();
    // BonusDataLogic::STATUS_OPENED or STATUS_CLEARED.
    int32_t status = 0;

    template <class Self, class Fields>
    static void fields(Self& self, Fields& f) {
        f("bonus_id", self.bonus_id);
        f("cardIds", self.cardIds);
        f("cardStatuses", self.cardStatuses);
        f("status", self.status);
    }
};

}  // namespace Quillory

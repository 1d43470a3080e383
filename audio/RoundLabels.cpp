#include "audio/RoundLabels.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/LoadContext.h"
#include "engine/resources/LayoutBuilder.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Quillory::RoundLabels, "RoundLabels")

namespace Quillory {

using engine::GameObject;
using engine::Ref;

namespace {
// The characters of a UTF-8 text (code points), so a Japanese title is not cut mid-glyph.
std::vector<std::string> characters(const std::string& body) {
    std::vector<std::string> out;
    for (size_t i = 0; i < body.size();) {
        unsigned char c = static_cast<unsigned char>(body[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        out.push_back(body.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

void RoundLabels::showText(const std::string& body) {
    for (auto& label : labelList)
        if (label) label->setActive(false);
    auto chars = characters(body);
    int step = length > 0 ? 360 / length : 0;
    for (int i = 0; i < length && i < int(chars.size()); ++i) {
        if (size_t(i) >= labelList.size()) {
            if (!labelTemplate) return;
            labelList.push_back(engine::LayoutBuilder::instantiate(labelTemplate, Ref<GameObject>(&gameObject())));
        }
        auto label = labelList[size_t(i)];
        if (!label) continue;
        label->setActive(true);
        float b = float(180 - step * i);
        float radians = b * 3.14159265f / 180.f;
        label->transform().setLocalPosition({r * std::cos(radians), r * std::sin(radians), 0});
        // Each glyph stands with its top pointing away from the centre, so the title reads
        // clockwise over the top of the disc.
        label->transform().setLocalEulerAngles({0, 0, b - 90.f});
        if (auto text = label->getComponent<engine::Text>()) {
            if (baseSize_ == 0) {
                baseSize_ = text->fontSize;
                baseBold_ = text->bold;
            }
            // The note is a slight glyph in the interface font: larger and bold it reads as a
            // note at the footer's size.
            const bool note = chars[size_t(i)] == "♪";
            text->fontSize = note ? int(float(baseSize_) * NOTE_SCALE + 0.5f) : baseSize_;
            text->bold = note || baseBold_;
            text->setText(chars[size_t(i)]);
        }
    }
}

void RoundLabels::loadProperties(const nlohmann::json& p, const engine::LoadContext& context) {
    length = p.value("length", length);
    r = p.value("r", r);
    if (auto t = p.find("labelTemplate"); t != p.end() && t->is_string()) labelTemplate = context.resolveFrom(gameObject(), t->get<std::string>());
}

}  // namespace Quillory

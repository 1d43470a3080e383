/*
 * Drives a showcase page of the interface: list rows made from a template, looping tweens, a
 * slider tied to a label, a status line that reports clicks, and a debug panel. loadProperties
 * supplies the paths and rows; start reads its share once, so they must be set before it runs,
 * while the status path is looked up anew for each click. Parts are found by path from this
 * object, and one that is missing is skipped.
 */
#include "engine/ui/ToolkitSheet.h"

#include <cmath>

#include <imgui.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/devgui/DevGui.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(engine::ToolkitSheet, "ToolkitSheet")

namespace engine {

namespace {
void setText(Ref<GameObject> root, const char* path, const std::string& text) {
    // Each step passes a null reference on, so a row lacking this child or its Text is simply left
    // without that text.
    auto o = root ? root->find(path) : Ref<GameObject>();
    if (auto t = o ? o->getComponent<Text>() : Ref<Text>()) t->setText(text);
}
}  // namespace

void ToolkitSheet::awake() {
    on("onClickButton", [this](const Message& m) {
        auto button = m.sender.as<GameObject>();
        if (auto status = gameObject().find(statusPath))
            if (auto t = status->getComponent<Text>()) t->setText("Pressed " + (button ? button->name() : std::string("?")));
    });
}

void ToolkitSheet::start() {
    Ref<GameObject> self(&gameObject());
    if (auto content = gameObject().find(contentPath)) {
        auto tmpl = Resources::loadTemplate(rowTemplate);
        // Without a template the loop body never runs, and the rest of the page still starts.
        for (size_t i = 0; tmpl && i < rows.size(); ++i) {
            auto row = tmpl->instantiate(content);
            row->setName("Row" + std::to_string(i));
            setText(row, "Title", rows[i].title);
            setText(row, "Caption", rows[i].caption);
        }
    }
    if (auto pulse = gameObject().find(pulsePath))
        Tween::scale(pulse, 1.06f, 0.6f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
    // A full turn ends in the pose it began in, so the restart shows no jump, and linear easing
    // keeps the speed even across it.
    if (auto spin = gameObject().find(spinPath))
        Tween::localRotate(spin, {0, 0, -360}, 8.f).setEase(Ease::Linear).setLoops(-1, LoopType::Restart);
    if (auto meter = gameObject().find(meterPath)) {
        Ref<Image> image = meter->getComponent<Image>();
        Tween::value(meter, 0.f, 1.f, 3.f, [image](float v) {
            if (image) image->setFillAmount(v);
        }).setEase(Ease::InOutSine).setLoops(-1, LoopType::Restart);
    }
    auto sliderObject = gameObject().find(sliderPath);
    auto labelObject = gameObject().find(sliderLabelPath);
    if (sliderObject && labelObject) {
        Ref<Text> label = labelObject->getComponent<Text>();
        Ref<Slider> slider = sliderObject->getComponent<Slider>();
        auto show = [label](float v) {
            // The percentage takes the slider to run from 0 to 1: 0.756 shows as 76 %.
            if (label) label->setText(std::to_string(int(std::lround(v * 100))) + " %");
        };
        if (slider) {
            slider->onValueChanged.addListener(show);
            // The listener hears only later changes, so the starting value is shown by hand.
            show(slider->value());
        }
    }
}

void ToolkitSheet::update() {
    if (Input::getKeyDown(KeyCode::F1)) devPanel = !devPanel;
    if (devPanel && DevGui::ready()) drawPanel();
}

void ToolkitSheet::drawPanel() {
    ImGui::SetNextWindowPos(ImVec2(12, 12), ImGuiCond_FirstUseEver);
    // ImGui needs an End for each Begin whatever Begin returns, so nothing between them may return
    // early.
    ImGui::Begin("Toolkit");
    Vec2 pointer = Input::mousePosition().xy();
    ImGui::Text("pointer %.0f, %.0f", pointer.x, pointer.y);
    if (auto canvas = gameObject().getComponent<Canvas>()) ImGui::Text("canvas %.0f x %.0f, %.2f px/unit", canvas->size().x, canvas->size().y, canvas->scaleFactor());
    if (auto* events = EventSystem::current()) {
        auto hits = events->raycastAll(pointer);
        ImGui::Text("%d hits under the pointer", int(hits.size()));
        // The count above covers every hit, while the list stops at six.
        for (size_t i = 0; i < hits.size() && i < 6; ++i)
            ImGui::BulletText("%s (%s)", hits[i].gameObject ? hits[i].gameObject->name().c_str() : "?", hits[i].tag.c_str());
    }
    ImGui::End();
}

void ToolkitSheet::loadProperties(const nlohmann::json& p, const LoadContext&) {
    rowTemplate = p.value("rowTemplate", rowTemplate);
    contentPath = p.value("content", contentPath);
    pulsePath = p.value("pulse", pulsePath);
    spinPath = p.value("spin", spinPath);
    meterPath = p.value("meter", meterPath);
    sliderPath = p.value("slider", sliderPath);
    sliderLabelPath = p.value("sliderLabel", sliderLabelPath);
    statusPath = p.value("status", statusPath);
    devPanel = p.value("devPanel", devPanel);
    if (auto r = p.find("rows"); r != p.end() && r->is_array()) {
        // A rows array replaces the whole list; without one the present rows stay. Entries that
        // are not objects are skipped, and a missing title or caption becomes an empty string.
        rows.clear();
        for (const auto& row : *r)
            if (row.is_object()) rows.push_back({row.value("title", std::string()), row.value("caption", std::string())});
    }
}

}  // namespace engine

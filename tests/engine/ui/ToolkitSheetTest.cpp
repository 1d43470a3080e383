/*
 * Loads the ToolkitSheet scene and works through its widgets in one running session: list,
 * buttons, slider, meter, scrolling, developer panel and dropdown. Each step acts on the state the
 * earlier ones left, so their order matters; the disabled button, for one, is judged by the status
 * text of the tap before it.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;

TEST(ToolkitSheet, ShowsEveryWidgetAndAnswersTaps) {
    Harness h;
    ASSERT_TRUE(h.loadScene("ToolkitSheet"));
    h.stepSeconds(0.5);
    h.saveScreenshot("toolkit_sheet");
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(h.warnings().empty()) << h.warnings().front();
    // Rows copied from the row template fill the scroll list.
    auto content = h.find("Sheet/Lists/Right/ScrollView/Viewport/Content");
    ASSERT_TRUE(content);
    EXPECT_EQ(content->childCount(), 8u);
    EXPECT_EQ(content->find("Row1/Caption")->getComponent<Text>()->text(), "焚き火のワルツ");

    ASSERT_TRUE(h.tapUI("Sheet/Buttons/ButtonRow/OkButton"));
    auto status = h.find("Sheet/Header/Status")->getComponent<Text>();
    EXPECT_EQ(status->text(), "Pressed OkButton");
    h.tapUI("Sheet/Buttons/ButtonRow/OffButton");
    EXPECT_EQ(status->text(), "Pressed OkButton") << "the disabled button does nothing";

    // The slider's label follows it; the meter keeps filling.
    auto slider = h.find("Sheet/Controls/Slider")->getComponent<Slider>();
    slider->setValue(0.4f);
    EXPECT_EQ(h.find("Sheet/Controls/SliderValue")->getComponent<Text>()->text(), "40 %");
    auto meter = h.find("Sheet/Controls/Meter/Fill")->getComponent<Image>();
    float before = meter->fillAmount();
    // Nothing touches the meter here; time alone has to change it, in either direction.
    h.stepSeconds(0.5);
    EXPECT_NE(meter->fillAmount(), before);

    // The position has to leave the top end, and the extra second lets the scrolling settle first.
    ASSERT_TRUE(h.dragScroll("Sheet/Lists/Right/ScrollView", {0, 200}, 5));
    h.stepSeconds(1);
    EXPECT_LT(h.find("Sheet/Lists/Right/ScrollView")->getComponent<ScrollRect>()->verticalNormalizedPosition(), 0.99f);

    // F1 opens the developer panel over the sheet.
    h.pointerMove({320, 1000});
    h.pressKey(KeyCode::F1);
    h.step();
    h.saveScreenshot("toolkit_sheet_devgui");

    h.tapUI("Sheet/Controls/Dropdown");
    // The open list hangs directly under "Sheet", not inside the dropdown, hence the different
    // path.
    h.tapUI("Sheet/Dropdown List/Panel/Viewport/Content/Item 1");
    EXPECT_EQ(h.find("Sheet/Controls/Dropdown/Label")->getComponent<Text>()->text(), "日本語");
}

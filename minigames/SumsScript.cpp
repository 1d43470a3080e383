/*
 * Runs a drag puzzle on one list of 50 numbers: the first 25 entries are the upper grid, the rest
 * the lower one, and zero is an empty slot. A press stores the index of the lifted number, and a
 * release over a slot exchanges the two entries. The win is not stored anywhere; input and drawing
 * compare the two sums afresh, so changing the list is enough to change the outcome. On a solved
 * board the next press deals again, one level higher until the cap.
 */
#include "minigames/SumsScript.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "minigames/CommonHeaderCanvas.h"
#include "sketch/PSound.h"

ENGINE_REGISTER_COMPONENT(Orrin::SumsScript, "SumsScript")

namespace Orrin {

void SumsScript::setup() {
    size(640, 1136);
    textFont(loadFont("Fonts/NotoSans-Thin"), 32);
    bgm = loadSound("Sounds/Sums/FunkBgm");
    click = loadSound("Sounds/Sums/HiHatSe");
    jingle = loadSound("Sounds/Sums/OptionJingle01");
    if (auto header = CommonHeaderCanvas::getInstance()) {
        header->init();
        header->show();
    }
    slotList = createSlotList(level);
}

void SumsScript::init() { createSlotList(level); }

std::vector<int>& SumsScript::createSlotList(int level) {
    do {
        // Each try starts from zeros, because a deal writes only the first 3 * level slots and the
        // swaps of a rejected try have left numbers elsewhere.
        std::fill(slotList.begin(), slotList.end(), 0);
        // Each triple holds a number and two parts adding up to it, so the total is even and
        // can always be split equally between the grids.
        for (int k = 0; k < level; ++k) {
            int d = engine::Random::range(5, 3 * level);
            slotList[size_t(3 * k)] = d;
            // For d = 11 the triple is 11, 5, 6: the division rounds one part down and the
            // subtraction gives the other the remainder.
            slotList[size_t(3 * k + 1)] = d / 2;
            slotList[size_t(3 * k + 2)] = d - d / 2;
        }
        // The deal fills slots from the front, at level 4 just slots 0 to 11, so these swaps are
        // what carries numbers into the lower grid.
        for (int n = 0; n < 50; ++n) {
            int a = engine::Random::range(0, SLOT_COUNT);
            int b = engine::Random::range(0, SLOT_COUNT);
            exchange(slotList, a, b);
        }
    } while (isClear(slotList));
    return slotList;
}

int SumsScript::getSum(const std::vector<int>& list, int from, int to) {
    int sum = 0;
    for (int i = from; i < to && i < int(list.size()); ++i)
        if (i >= 0) sum += list[size_t(i)];
    return sum;
}

bool SumsScript::isClear(const std::vector<int>& list) { return getSum(list, 0, 25) == getSum(list, 25, 50); }

void SumsScript::exchange(std::vector<int>& list, int from, int to) { std::swap(list[size_t(from)], list[size_t(to)]); }

float SumsScript::slotX(int i) { return 120.f + 80.f * float(i % 5); }

// Slot 37 is in the lower grid: 37 % 25 = 12, row 12 / 5 = 2, so y = 600 + 160 = 760.
float SumsScript::slotY(int i) { return i <= 24 ? 50.f + 80.f * float(i / 5) : 600.f + 80.f * float((i % 25) / 5); }

bool SumsScript::isOver(int i) const {
    float x = slotX(i), y = slotY(i);
    return x < mouseX && mouseX < x + 80 && y < mouseY && mouseY < y + 80;
}

void SumsScript::mousePressed() {
    if (isClear(slotList)) {
        level = level >= MAX_LEVEL - 1 ? MAX_LEVEL : level + 1;
        createSlotList(level);
        return;
    }
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (!isOver(i)) continue;
        // An empty slot cannot be lifted, yet it accepts a drop, which is how a number moves to a
        // free place.
        if (selected == -1 && slotList[size_t(i)] > 0) {
            if (click) click->play();
            selected = i;
        }
    }
}

void SumsScript::mouseReleased() {
    if (isClear(slotList)) return;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        // A release outside the slots leaves the number in hand, and a later release over a slot
        // drops it. Dropping it on its own slot swaps it with itself and changes nothing.
        if (!isOver(i) || selected == -1) continue;
        if (click) click->play();
        exchange(slotList, selected, i);
        selected = -1;
    }
    if (isClear(slotList)) {
        if (jingle) jingle->play();
        for (int k = 0; k < 100; ++k) addItem(320, 568);
    }
}

void SumsScript::draw() {
    background(255, 200, 0);
    bool clear = isClear(slotList);
    textAlign(CENTER, CENTER);
    textSize(64);
    fill(30);
    text(getSum(slotList, 0, 25), 170, 530);
    text(getSum(slotList, 25, 50), 460, 530);
    text(clear ? "\xEF\xBC\x9D" : "\xE2\x89\xA0", 320, 530);

    for (int i = 0; i < SLOT_COUNT; ++i) {
        float x = slotX(i), y = slotY(i);
        fill(255);
        if (selected != -1 && isOver(i)) fill(200);
        if (clear) fill(0, 220, 220);
        rect(x, y, 79, 79);
        int value = slotList[size_t(i)];
        // The lifted number is only hidden here; it stays in the list, so the totals count it in
        // its old slot until the release.
        if (i != selected && value > 0) {
            textSize(36);
            fill(30);
            text(value, x + 40, y + 40);
        }
    }

    if (selected != -1) {
        fill(255, 150, 0);
        rect(mouseX - 40, mouseY - 40, 79, 79);
        textSize(36);
        fill(30);
        text(slotList[size_t(selected)], mouseX, mouseY);
    }

    textSize(36);
    fill(100);
    text(level > MAX_LEVEL - 1 ? std::string("Level MAX") : "Level " + std::to_string(level), 320, 1086);

    updateItemList();
}

void SumsScript::addItem(float x, float y) {
    Item item;
    item.x = x;
    item.y = y;
    // Upwards on screen: the sketch's y grows downwards.
    float direction = radians(random(-120, -60));
    float speed = random(5, 20);
    item.dx = speed * cos(direction);
    item.dy = speed * sin(direction);
    item.t = int(random(0, 100));
    item.angle = random(0, 360);
    item.alpha = random(0.3f, 0.8f);
    item.red = random(150, 255);
    item.green = random(150, 255);
    item.blue = random(150, 255);
    itemList.push_back(item);
}

void SumsScript::updateItemList() {
    for (size_t i = 0; i < itemList.size();) {
        Item& item = itemList[i];
        if (item.y > 1136) {
            // The next piece slides into index i, so i must not advance.
            itemList.erase(itemList.begin() + std::ptrdiff_t(i));
            continue;
        }
        item.t += 1;
        pushMatrix();
        translate(item.x, item.y);
        rotate(radians(item.angle));
        item.dx *= 0.99f;
        item.dy = min(item.dy + 0.1f, 5);
        item.x += item.dx;
        item.y += item.dy;
        fill(item.red, item.green, item.blue);
        // The width follows the cosine of t, 40 at t = 0 and 20 at t = 60, so the strip seems to
        // turn over as it falls.
        rect(0, 0, cos(radians(float(item.t))) * 40, 10);
        popMatrix();
        ++i;
    }
}

}  // namespace Orrin

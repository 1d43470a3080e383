#include "LandscapePainter.h"

#include <algorithm>
#include <cmath>

namespace Picgen {

namespace {

Color hx(uint32_t v) { return Color::hex(v); }

float lowest(const Profile& p) { return *std::min_element(p.y.begin(), p.y.end()); }

struct Mood {
    std::vector<std::pair<float, Color>> sky;
    Vec2 light;  // as fractions of the picture
    Color glow;
    float glowStrength;
    Color farTop, farBottom, haze, midTop, midBottom, forestBody, forestLight, water, cloudLight,
        cloudShadow;
};

Mood moodFor(int timeOfDay) {
    switch (timeOfDay) {
        case 0:
            return {{{0, hx(0x5E8FD0)}, {0.35f, hx(0x9DC3E6)}, {0.6f, hx(0xF7D9B5)}},
                    {0.25f, 0.42f}, hx(0xFFD9A0), 0.7f,
                    hx(0x8A94B8), hx(0xA7A9C4), hx(0xC9D3E8), hx(0x5C6B8A), hx(0x4B5B6E),
                    hx(0x23402F), hx(0x5F8A52), hx(0x7FA3C8), hx(0xFFF6EC), hx(0xC9B7C8)};
        case 1:
            return {{{0, hx(0x2F6FCF)}, {0.4f, hx(0x6FA6E3)}, {0.62f, hx(0xCFE6F5)}},
                    {0.78f, 0.12f}, hx(0xFFF6D0), 0.5f,
                    hx(0x7D8AA3), hx(0x9AA6BA), hx(0xBFD5EA), hx(0x5A7562), hx(0x3E5A48),
                    hx(0x1E4A2A), hx(0x6AA852), hx(0x4F86C0), hx(0xFFFFFF), hx(0xAFBFD6)};
        case 2:
            return {{{0, hx(0x2A2F6A)}, {0.3f, hx(0x7A4B8C)}, {0.5f, hx(0xE9775A)}, {0.62f, hx(0xFFC46B)}},
                    {0.62f, 0.5f}, hx(0xFF9A50), 1.0f,
                    hx(0x6A4F7A), hx(0x8E5F7E), hx(0xE69A7E), hx(0x43355A), hx(0x2E2640),
                    hx(0x1E1A2E), hx(0x5A3A52), hx(0xD98A6A), hx(0xFFB37A), hx(0x8A4F7A)};
        default:
            return {{{0, hx(0x070B24)}, {0.4f, hx(0x16214A)}, {0.62f, hx(0x34497A)}},
                    {0.72f, 0.16f}, hx(0x9FB4FF), 0.35f,
                    hx(0x2C3656), hx(0x3A4568), hx(0x3D4F7E), hx(0x1C2440), hx(0x141A30),
                    hx(0x0E1524), hx(0x2A3D58), hx(0x203058), hx(0x5B6A9A), hx(0x2A3560)};
    }
}

}  // namespace

std::vector<std::string> LandscapePainter::styles() {
    return {"mountain_morning", "mountain_noon", "mountain_sunset", "mountain_night"};
}

bool LandscapePainter::paint(const std::string& style, Scenery& s) {
    if (style == "mountain_morning") mountainLake(s, 0);
    else if (style == "mountain_noon") mountainLake(s, 1);
    else if (style == "mountain_sunset") mountainLake(s, 2);
    else if (style == "mountain_night") mountainLake(s, 3);
    else return false;
    return true;
}

void LandscapePainter::mountainLake(Scenery& s, int timeOfDay) {
    Rng& r = s.rng();
    const float W = s.w(), H = s.h();
    const Mood m = moodFor(timeOfDay);
    const float hy = H * (s.portrait() ? 0.56f : 0.6f);
    const Vec2 light{W * (m.light.x + r.range(-0.08f, 0.08f)), H * m.light.y};
    s.sky(m.sky, light, m.glow, W * 0.45f, m.glowStrength);
    if (timeOfDay == 3) {
        s.stars(700, hy, 1.0f);
        s.moon(light, W * 0.035f, m.glow);
    } else {
        s.sun(light, W * (timeOfDay == 1 ? 0.03f : 0.04f), hx(0xFFF6DA), m.glow);
    }
    s.stratus(hy - H * 0.25f, hy - H * 0.05f, m.cloudLight, 0.35f);
    s.cloudBand(H * 0.06f, H * 0.3f, 3 + r.below(4), m.cloudLight, m.cloudShadow, timeOfDay == 3 ? 0.55f : 0.92f);

    const float lightDir = light.x < W * 0.5f ? 1.0f : -1.0f;
    const Profile far = s.ridgeProfile(hy - H * 0.04f, H * 0.36f, 3.2f / W, 0.75f);
    s.mountains(far, m.farTop, m.farBottom, m.haze, 0.45f, lowest(far) + H * 0.1f, lightDir);
    const Profile mid = s.ridgeProfile(hy + 2, H * 0.2f, 5.5f / W, 0.6f);
    s.mountains(mid, m.midTop, m.midBottom, m.haze, 0.2f, lowest(mid) + H * 0.035f, lightDir);

    const float shore = hy + H * 0.035f;
    const Profile treeline = s.hillProfile(hy + H * 0.01f, H * 0.05f, 8.0f / W);
    s.ground(treeline, m.forestBody, m.forestBody * 0.8f, 0.2f, shore);
    s.forest(treeline, W / 60.0f, H * 0.035f, H * 0.085f, m.forestBody, m.forestLight, 0.85f);
    if (timeOfDay == 3) {
        const float x = W * r.range(0.15f, 0.8f);
        s.house({x, shore}, W * 0.04f, H * 0.035f, hx(0x3B3F5C), hx(0x2A2238), true);
    }
    s.canvas().fillRect(0, shore - 2, W, 3, m.forestBody * 0.7f);
    s.reflect(shore, m.water, 0.3f, 2.2f);
    s.waves(shore + 4, H, m.cloudLight.mix(m.glow, 0.5f), timeOfDay == 3 ? 0.25f : 0.4f);

    const Profile meadow = s.hillProfile(H * 0.86f, H * 0.07f, 2.5f / W);
    const Color grassTop = timeOfDay == 3 ? hx(0x1B2A3A) : m.forestLight;
    s.ground(meadow, grassTop, m.forestBody, 0.35f);
    s.grass(lowest(meadow), H + 8, static_cast<int>(W * 5), m.forestBody * 0.8f, grassTop.shifted(0, 0, 0.1f));
    if (timeOfDay != 3)
        s.flowers(lowest(meadow) + 6, H, static_cast<int>(W * 0.5f),
                  {hx(0xF2E6A0), hx(0xE86F8A), hx(0xFFFFFF), hx(0xB18CE0), hx(0xF2A65A)});

    s.brushStrokes(static_cast<int>(W * H / 45), 9.0f, 2.4f, 0.3f);
    s.finish(0.05f, 0.22f);
}

}  // namespace Picgen

#pragma once
#include <vector>

#include "Canvas.h"
#include "Noise.h"
#include "Rng.h"

namespace Picgen {

// A skyline or ground line: one height per pixel column.
struct Profile {
    std::vector<float> y;
    float at(float x) const;
};

// The shared vocabulary of the scene painters: skies, terrain, trees, water and the finish.
class Scenery {
public:
    Scenery(Canvas& canvas, Rng& rng);

    Canvas& canvas() { return canvas_; }
    Rng& rng() { return rng_; }
    const Noise& noise() const { return noise_; }
    float w() const { return static_cast<float>(canvas_.width()); }
    float h() const { return static_cast<float>(canvas_.height()); }
    bool portrait() const { return canvas_.height() > canvas_.width(); }

    // Vertical gradient with a warm glow around `glowAt` and a slight mottling.
    void sky(const std::vector<std::pair<float, Color>>& stops, Vec2 glowAt, Color glow,
             float glowRadius, float glowStrength);
    void sun(Vec2 c, float r, Color core, Color halo);
    void moon(Vec2 c, float r, Color halo);
    void stars(int count, float yMax, float brightness);
    void milkyWay(Vec2 a, Vec2 b, float width, Color tint);
    void aurora(float baseY, float height, Color low, Color high);
    // Cumulus puffs; `light` is the sunlit side colour.
    void cloud(Vec2 c, float width, Color light, Color shadow, float alpha = 1.0f);
    void cloudBand(float y0, float y1, int count, Color light, Color shadow, float alpha = 1.0f);
    void stratus(float y0, float y1, Color tint, float alpha);

    Profile ridgeProfile(float baseY, float amplitude, float frequency, float sharpness);
    Profile hillProfile(float baseY, float amplitude, float frequency);
    // Rock faces lit from the side, snow above `snowLine`, hazed toward `haze` by `hazeAmount`.
    void mountains(const Profile& p, Color rockTop, Color rockBottom, Color haze, float hazeAmount,
                   float snowLine, float lightDir);
    void ground(const Profile& p, Color top, Color bottom, float texture, float bottomY = 1e9f);

    void pine(Vec2 base, float height, Color body, Color light);
    void broadleaf(Vec2 base, float height, Color body, Color light, Color trunk);
    void forest(const Profile& p, float spacing, float minH, float maxH, Color body, Color light,
                float pineShare);
    void grass(float y0, float y1, int blades, Color dark, Color bright);
    void flowers(float y0, float y1, int count, const std::vector<Color>& colours);
    // Tall spikes of lupins, butterflies and dandelion clocks scattered over a meadow, so that
    // one stretch of grass never looks like the next.
    void meadowDetails(float y0, float y1, int count);
    void house(Vec2 base, float width, float height, Color wall, Color roof, bool lit);

    // Mirrors everything above `waterY` below it with ripples, then tints; a `stretch` above 1
    // reaches higher up the picture, so clouds show in short water.
    void reflect(float waterY, Color tint, float tintAmount, float ripple, float stretch = 0.9f);
    void waves(float y0, float y1, Color crest, float alpha);
    // The broken bright path a low sun or moon lays across water.
    void glitter(float x, float y0, float y1, Color colour, float spread);
    void rowBoat(Vec2 c, float size, Color hull);
    void sailboat(Vec2 waterline, float size, Color hull, Color sail);
    void rock(Vec2 c, float size, Color colour);
    // A wooded islet sitting on the water at `waterline`, with its reflection below it.
    void islet(Vec2 waterline, float width, Color ground, Color trees, Color light, float reflection);
    void gulls(int count, float y0, float y1, Color colour);

    // Painterly strokes that follow a flow field; sampled from the picture itself.
    void brushStrokes(int count, float length, float width, float alpha);
    // Paper grain, fibres and a soft vignette: the last step of every picture.
    void finish(float grain, float vignette);

private:
    Canvas& canvas_;
    Rng& rng_;
    Noise noise_;
};

}  // namespace Picgen

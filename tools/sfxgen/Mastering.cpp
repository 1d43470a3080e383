#include "Mastering.h"

#include "Dsp.h"
#include "OnePole.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace Sfxgen {

void Mastering::normalizeMusic(AudioBuffer& buffer, double targetRmsDb, double ceilingDb)
{
    removeDc(buffer, true);
    double rms = buffer.rms();
    if (rms > 1e-9)
        buffer.scale(static_cast<float>(Dsp::dbToGain(targetRmsDb) / rms));
    // The limiter sees the loop with its end before its start and its start after its end, so
    // its gain at the join is the same from both sides: a peak on the first beat is not met by
    // a sudden cut on the first sample while the last one went out at full gain.
    const size_t n = buffer.frames();
    const size_t wrap = std::min(n, Dsp::frames(0.5));
    AudioBuffer around(n + 2 * wrap);
    for (size_t i = 0; i < around.frames(); ++i) {
        const size_t from = (i + n - wrap) % n;
        around.left[i] = buffer.left[from];
        around.right[i] = buffer.right[from];
    }
    limit(around, ceilingDb);
    for (size_t i = 0; i < n; ++i) {
        buffer.left[i] = around.left[i + wrap];
        buffer.right[i] = around.right[i + wrap];
    }
}

void Mastering::normalizeEffect(AudioBuffer& buffer, double targetRmsDb, double ceilingDb)
{
    removeDc(buffer);
    // Limiting a sharp click lowers its loudness again, so gain and limit until both hold.
    for (int pass = 0; pass < 10; ++pass) {
        const double level = effectLoudnessDb(buffer);
        if (level < -180.0 || std::fabs(level - targetRmsDb) < 0.25)
            break;
        buffer.scale(static_cast<float>(Dsp::dbToGain(targetRmsDb - level)));
        limit(buffer, ceilingDb);
    }
    limit(buffer, ceilingDb);
}

double Mastering::effectLoudnessDb(const AudioBuffer& buffer)
{
    auto db = [](double rms) { return 20.0 * std::log10(std::max(rms, 1e-10)); };
    return 0.5 * (db(loudestWindowRms(buffer, 0.05)) + db(loudestWindowRms(earWeighted(buffer), 0.05)));
}

AudioBuffer Mastering::earWeighted(const AudioBuffer& buffer)
{
    AudioBuffer out = buffer;
    for (auto* channel : { &out.left, &out.right }) {
        OnePole low(80.0), presence(1500.0);
        for (float& s : *channel) {
            float x = low.highpass(s);
            // Adding the high-passed signal to itself doubles the top, and a factor of 2 is 6 dB.
            s = x + presence.highpass(x);
        }
    }
    return out;
}

double Mastering::loudestWindowRms(const AudioBuffer& buffer, double windowSeconds)
{
    size_t n = buffer.frames();
    // A sound shorter than the window is measured over its whole length.
    size_t w = std::max<size_t>(1, std::min(n, Dsp::frames(windowSeconds)));
    if (n == 0)
        return 0.0;
    double sum = 0.0;
    double best = 0.0;
    for (size_t i = 0; i < n; ++i) {
        sum += double(buffer.left[i]) * buffer.left[i] + double(buffer.right[i]) * buffer.right[i];
        // Drops the sample that left the window, so the sum covers i - w + 1 to i and the cost
        // does not grow with the window.
        if (i >= w)
            sum -= double(buffer.left[i - w]) * buffer.left[i - w] + double(buffer.right[i - w]) * buffer.right[i - w];
        if (i + 1 >= w)
            best = std::max(best, sum);
    }
    return std::sqrt(std::max(0.0, best) / (2.0 * w));
}

void Mastering::limit(AudioBuffer& buffer, double ceilingDb)
{
    const size_t n = buffer.frames();
    if (n == 0)
        return;
    const float ceiling = static_cast<float>(Dsp::dbToGain(ceilingDb));
    // 88 samples at 44100 Hz, which makes the span below 176.
    const size_t look = Dsp::frames(0.002);
    std::vector<float> required(n);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        float p = std::max(std::fabs(buffer.left[i]), std::fabs(buffer.right[i]));
        required[i] = p > ceiling ? ceiling / p : 1.0f;
        any = any || p > ceiling;
    }
    if (!any)
        return;

    // Minimum of the required gain over the next 2 * look samples...
    std::vector<float> minimum(n);
    std::deque<size_t> window;
    size_t span = 2 * look;
    for (size_t j = n; j-- > 0;) {
        // Keeps the gains in the queue rising from front to back, so the front is the minimum of
        // the span.
        while (!window.empty() && required[window.back()] >= required[j])
            window.pop_back();
        window.push_back(j);
        while (window.front() > j + span)
            window.pop_front();
        minimum[j] = required[window.front()];
    }
    // ...averaged over the previous `look` samples, so it never exceeds what any peak needs.
    std::vector<float> smooth(n);
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        sum += minimum[i];
        if (i > look)
            sum -= minimum[i - look - 1];
        // Near the start fewer than look + 1 values exist, so the average divides by what is
        // there.
        size_t count = std::min(i + 1, look + 1);
        smooth[i] = static_cast<float>(sum / count);
    }
    const float release = static_cast<float>(1.0 - std::exp(-1.0 / (0.08 * Dsp::kSampleRate)));
    float gain = 1.0f;
    for (size_t i = 0; i < n; ++i) {
        // Follows a falling gain at once but climbs back with an 80 ms time constant.
        gain = std::min(smooth[i], gain + release * (1.0f - gain));
        // This and the clamps catch rounding in the running sum.
        gain = std::min(gain, required[i]);
        buffer.left[i] = std::clamp(buffer.left[i] * gain, -ceiling, ceiling);
        buffer.right[i] = std::clamp(buffer.right[i] * gain, -ceiling, ceiling);
    }
}

void Mastering::removeDc(AudioBuffer& buffer, bool looped)
{
    // A 15 Hz high-pass: kicks and sub-bass sweeps leave an offset otherwise.
    const double a = std::exp(-Dsp::kTwoPi * 15.0 / Dsp::kSampleRate);
    for (auto* channel : { &buffer.left, &buffer.right }) {
        double xPrev = 0.0, yPrev = 0.0;
        auto step = [&](float x) {
            double y = a * (yPrev + x - xPrev);
            xPrev = x;
            yPrev = y;
            return static_cast<float>(y);
        };
        // A loop's start follows its end: the filter first runs over the end (half a second,
        // some fifty time constants), so that the start picks up where the end leaves off.
        if (looped)
            for (size_t i = channel->size() - std::min(channel->size(), Dsp::frames(0.5)); i < channel->size(); ++i)
                step((*channel)[i]);
        for (float& s : *channel)
            s = step(s);
    }
}

void Mastering::fadeEdges(AudioBuffer& buffer, double fadeInSeconds, double fadeOutSeconds)
{
    size_t n = buffer.frames();
    size_t in = std::min(n, Dsp::frames(fadeInSeconds));
    size_t out = std::min(n, Dsp::frames(fadeOutSeconds));
    for (size_t i = 0; i < in; ++i) {
        // Starts at exactly 0. In a short buffer the two fades may overlap, and their gains then
        // multiply.
        float g = static_cast<float>(i) / static_cast<float>(in);
        buffer.left[i] *= g;
        buffer.right[i] *= g;
    }
    for (size_t i = 0; i < out; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(out);
        buffer.left[n - 1 - i] *= g;
        buffer.right[n - 1 - i] *= g;
    }
}

}

/*
 * Blurs an image by running box averages over float copies of its channels. gaussianBlur() unpacks
 * the pixels into one buffer, sends them through boxBlurPass() to a second buffer and back three
 * times, then packs them into the image with noise added.
 */
#include "theme/SoftBlur.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Three box blurs approximate a Gaussian of the given sigma (in pixels) on
// premultiplied ARGB, horizontally then vertically.
void boxBlurPass(std::vector<float> &src, std::vector<float> &dst, int w, int h, int radius,
                 bool horizontal)
{
    const int len = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    const float norm = 1.0f / float(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        for (int c = 0; c < 4; ++c) {
            auto at = [&](int i) -> float & {
                const int x = horizontal ? i : line;
                const int y = horizontal ? line : i;
                return src[std::size_t((y * w + x) * 4 + c)];
            };
            auto out = [&](int i) -> float & {
                const int x = horizontal ? i : line;
                const int y = horizontal ? line : i;
                return dst[std::size_t((y * w + x) * 4 + c)];
            };
            float sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum += (i >= 0 && i < len) ? at(i) : 0.0f;
            for (int i = 0; i < len; ++i) {
                out(i) = sum * norm;
                const int add = i + radius + 1;
                const int remove = i - radius;
                if (add < len)
                    sum += at(add);
                if (remove >= 0)
                    sum -= at(remove);
            }
        }
    }
}

} // namespace

void gaussianBlur(QImage &image, double sigma)
{
    // Too small a sigma leaves the image untouched, without noise either.
    if (sigma <= 0.5)
        return;
    const int w = image.width();
    const int h = image.height();
    std::vector<float> a(std::size_t(w * h * 4)), b(a.size());
    for (int y = 0; y < h; ++y) {
        // Pixels are read as 32-bit QRgb, so the image must have such a format.
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            float *p = &a[std::size_t((y * w + x) * 4)];
            p[0] = float(qRed(line[x]));
            p[1] = float(qGreen(line[x]));
            p[2] = float(qBlue(line[x]));
            p[3] = float(qAlpha(line[x]));
        }
    }
    // Box width for three passes: sqrt(12 sigma^2 / 3 + 1).
    const int radius = std::max(1, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1.0) - 1.0) / 2.0)));
    // Sigma 2 gives radius 2, a box of 5 pixels, and three rounds reach 6 pixels each way. Each
    // round ends in a, which is what gets packed below.
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurPass(a, b, w, h, radius, true);
        boxBlurPass(b, a, w, h, radius, false);
    }
    // A faint gradient has few steps of colour; a little noise before rounding
    // turns its rings into grain the upscaling smooths away.
    QRandomGenerator noise(0x5eed);
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const float *p = &a[std::size_t((y * w + x) * 4)];
            // One offset from -0.5 up to 0.5 serves all four channels of a pixel. A value of 10.3
            // becomes 11 about three times in ten and 10 otherwise, keeping the average. The fixed
            // seed makes equal input give equal grain.
            const float dither = float(noise.generateDouble()) - 0.5f;
            auto clampByte = [dither](float v) {
                return int(std::clamp(std::lround(v + dither), 0L, 255L));
            };
            // Alpha comes first because it caps the colours: a premultiplied channel may not
            // exceed it.
            const int alpha = clampByte(p[3]);
            line[x] = qRgba(std::min(clampByte(p[0]), alpha), std::min(clampByte(p[1]), alpha),
                            std::min(clampByte(p[2]), alpha), alpha);
        }
    }
}

#pragma once

#include <QImage>

// Blurs a premultiplied ARGB image in place with (nearly) a Gaussian of the
// given sigma in pixels, then rounds with a little noise so faint gradients
// show grain instead of rings. For soft shapes drawn once on the CPU (the
// backdrop's blobs, a ring's glow) rather than blurred by the renderer on
// every frame.
void gaussianBlur(QImage &image, double sigma);

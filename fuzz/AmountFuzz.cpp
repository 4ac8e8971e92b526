// Any text an amount field can receive: never a crash, and an amount read
// is always a finite number within the bound (anything else would poison
// every sum).
#include "platform/NumberText.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<double> amount = parseAmount(text)) {
        if (!std::isfinite(*amount) || std::fabs(*amount) > kMaxAmount)
            std::abort();
        // What is shown of it is defined for every amount too.
        (void)wholePercent(*amount);
        (void)roundToInt64(*amount);
    }
    return 0;
}

// Any stored colour text: never a crash, and the colour read survives the
// way back to text and in again unchanged.
#include "theme/ColorConversion.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QColor colour = colorFromHex(text);
    const QString hex = hexString(colour);
    if (hex.size() != 7 || !hex.startsWith(QLatin1Char('#')))
        std::abort();
    const QColor again = colorFromHex(hex);
    if (again.red() != colour.red() || again.green() != colour.green() || again.blue() != colour.blue())
        std::abort();
    return 0;
}

// Any value text of the settings file (a person may edit it): never a crash,
// and whatever reads as a value can be written back.
#include "platform/IniUserDefaults.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QVariant value = IniUserDefaults::decode(text);
    if (value.isValid() && !IniUserDefaults::encode(value))
        std::abort();
    return 0;
}

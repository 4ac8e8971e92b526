/*
 * Sets environment variables that are still absent and remembers their names, so
 * forOtherPrograms() can drop just those from a copy.
 */
#include "platform/OwnEnvironment.h"

#include <QList>

namespace {

// Built on first use, so static initialisation order does not matter.
QList<QString> &setByUs()
{
    static QList<QString> names;
    return names;
}

} // namespace

void OwnEnvironment::setDefault(const char *name, const QByteArray &value)
{
    if (qEnvironmentVariableIsSet(name))
        return;
    qputenv(name, value);
    setByUs().append(QString::fromLatin1(name));
}

QProcessEnvironment OwnEnvironment::forOtherPrograms()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name : setByUs())
        environment.remove(name);
    return environment;
}

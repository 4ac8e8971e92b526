#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class Goal;
class ObjectContext;

// The Markdown report of every goal with its milestones and steps.
namespace ProgressExport {

// "Velmora-Export.md" in the user's desktop folder.
[[nodiscard]] QString defaultPath();

// The document for these goals, in their order; UTF-8, every line ending in
// one line feed. `generatedAt` is shown in the user's locale.
[[nodiscard]] QByteArray document(const QList<Goal *> &goals, const QDateTime &generatedAt);
// Every goal of the context, archived ones included.
[[nodiscard]] QByteArray document(const ObjectContext &context, const QDateTime &generatedAt);

// Replaces the file at path only once the whole content is written; on
// failure an earlier file stays as it was and error says why.
[[nodiscard]] bool write(const QString &path, const QByteArray &content, QString *error);

} // namespace ProgressExport

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

class Goal;
class ObjectContext;

// The Markdown report of every goal with its milestones and steps.
namespace ProgressExport {

// The user's desktop folder as the desktop session names it (the XDG
// desktop directory), "~/Desktop" when none is named.
[[nodiscard]] QString desktopFolder();
// "Velmora-Export.md" in the user's desktop folder.
[[nodiscard]] QString defaultPath();
// A fresh home has no desktop folder until something makes one: when path
// lies in the desktop folder, that folder is created if it is missing.
// Any other folder is left alone. False, with the reason, when it cannot be.
[[nodiscard]] bool makeDesktopFolderFor(const QString &path, QString *error);

// The document for these goals, in their order; UTF-8, every line ending in
// one line feed. `generatedAt` is shown in the user's locale.
[[nodiscard]] QByteArray document(const QList<Goal *> &goals, const QDateTime &generatedAt);
// Every goal of the context, archived ones included.
[[nodiscard]] QByteArray document(const ObjectContext &context, const QDateTime &generatedAt);

// Replaces the file at path only once the whole content is written; on
// failure an earlier file stays as it was and error says why.
[[nodiscard]] bool write(const QString &path, const QByteArray &content, QString *error);

} // namespace ProgressExport

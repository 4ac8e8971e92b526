/*
 * Builds the Markdown report in memory and, as a separate step, writes it to disk. The document
 * overload that takes a context fetches its goals and passes them to the one that takes a list. A
 * caller saving to the desktop calls makeDesktopFolderFor before write, because that is the step
 * that creates a missing desktop folder.
 */
#include "settings/ProgressExport.h"

#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/Step.h"
#include "platform/AtomicFile.h"
#include "platform/Formatting.h"
#include "platform/NumberText.h"
#include "platform/SingleLine.h"
#include "platform/store/ObjectContext.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Whatever a stored title holds, it stays on its own line.
void line(QByteArray &out, const QString &text)
{
    out += text.toUtf8();
    out += '\n';
}

} // namespace

QString ProgressExport::desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

QString ProgressExport::defaultPath()
{
    return QDir(desktopFolder()).filePath(QStringLiteral("Velmora-Export.md"));
}

bool ProgressExport::makeDesktopFolderFor(const QString &path, QString *error)
{
    const QString desktop = QDir::cleanPath(desktopFolder());
    const QString folder = QFileInfo(path).absolutePath();
    // Both sides are cleaned, so a trailing slash or a ".." does not hide a match. True here means
    // there is nothing to create, not that the folder exists: a missing folder elsewhere also
    // returns true.
    if (desktop.isEmpty() || QDir::cleanPath(folder) != desktop || QFileInfo(folder).isDir())
        return true;
    if (QDir().mkpath(folder))
        return true;
    if (error)
        *error = QStringLiteral("Couldn't create the folder %1").arg(QDir::toNativeSeparators(folder));
    return false;
}

QByteArray ProgressExport::document(const QList<Goal *> &goals, const QDateTime &generatedAt)
{
    QByteArray out;
    line(out, QStringLiteral("# Velmora Export"));
    line(out, {});
    line(out, QStringLiteral("Generated: ") + Formatting::dateFromSkeleton(generatedAt, QStringLiteral("yMdjmm")));
    line(out, {});
    for (const Goal *goal : goals) {
        // The fallback replaces only a missing title; one stored as empty text stays empty. The
        // same holds for the other fallbacks below.
        line(out, QStringLiteral("## ") + SingleLine::from(goal->title().value_or(QStringLiteral("Untitled Goal"))));
        line(out, QStringLiteral("Category: ") + SingleLine::from(goal->category().value_or(QStringLiteral("Personal"))));
        line(out, QStringLiteral("Progress: %1%").arg(wholePercent(goal->overallProgress())));
        line(out, QStringLiteral("Streak: %1 days").arg(goal->streak()));
        line(out, {});
        for (const Milestone *milestone : goal->sortedMilestones()) {
            // A completed milestone "Book" with an open step "Pay" becomes "### Book [✓]" followed
            // by "- [ ] Pay".
            line(out, QStringLiteral("### ") + SingleLine::from(milestone->title().value_or(QStringLiteral("Untitled Milestone")))
                          + QStringLiteral(" [") + (milestone->isCompleted() ? QStringLiteral("✓") : QStringLiteral("○"))
                          + QStringLiteral("]"));
            for (const Step *step : milestone->sortedSteps())
                line(out, QStringLiteral("- [") + (step->isCompleted() ? QStringLiteral("x") : QStringLiteral(" "))
                              + QStringLiteral("] ") + SingleLine::from(step->title().value_or(QStringLiteral("Untitled Step"))));
            // The blank line closes the step list, so the next heading starts a block of its own.
            line(out, {});
        }
    }
    return out;
}

QByteArray ProgressExport::document(const ObjectContext &context, const QDateTime &generatedAt)
{
    // No sort is passed, so the goals appear in whatever order fetch returns them.
    return document(context.fetch<Goal>(), generatedAt);
}

bool ProgressExport::write(const QString &path, const QByteArray &content, QString *error)
{
    return AtomicFile::write(path, content, error);
}

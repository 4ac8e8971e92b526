// Saves to the store at argv[1] in a loop until it is killed: each round adds
// a goal numbered one past the last, gives it a milestone and raises a tally
// goal's streak to that number, all in one save, and says "saved N" only once
// the save returned. The crash test kills it at random moments.
#include "model/Goal.h"
#include "model/Milestone.h"
#include "model/PersistenceController.h"

#include <QCoreApplication>
#include <QUuid>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    PersistenceController persistence(QString::fromLocal8Bit(argv[1]));
    if (!persistence.isOpen() || !persistence.movedAsideTo().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(persistence.openError()));
        return 2;
    }
    ObjectContext &context = *persistence.viewContext();
    const QString tallyTitle = QStringLiteral("tally");
    auto tallies = context.fetch<Goal>([&](const Goal *g) { return g->title() == tallyTitle; });
    Goal *tally = tallies.isEmpty() ? nullptr : tallies.first();
    if (!tally) {
        tally = context.insert<Goal>();
        tally->setId(QUuid::createUuid());
        tally->setTitle(tallyTitle);
    }
    for (qint32 n = qint32(context.count<Goal>());; ++n) {
        Goal *goal = context.insert<Goal>();
        goal->setId(QUuid::createUuid());
        goal->setTitle(QStringLiteral("goal %1").arg(n));
        goal->setStreak(n);
        Milestone *milestone = context.insert<Milestone>();
        milestone->setId(QUuid::createUuid());
        milestone->setTitle(QStringLiteral("milestone %1").arg(n));
        milestone->setGoal(goal);
        tally->setStreak(n);
        QString error;
        if (!context.save(&error)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
            return 3;
        }
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}

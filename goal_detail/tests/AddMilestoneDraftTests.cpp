#include "goal_detail/AddMilestoneDraft.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

QStringList titles(const AddMilestoneDraft &draft)
{
    QStringList out;
    for (const PendingStep &step : draft.pendingSteps())
        out << step.title;
    return out;
}

// Drafts and confirms one step with the given title.
void addStep(AddMilestoneDraft &draft, const QString &title, const QString &type = "Complete")
{
    draft.addPendingStep();
    draft.setDraftInputType(type);
    draft.setDraftTitle(title);
    draft.confirmPendingStep();
}

QString idAt(const AddMilestoneDraft &draft, int row)
{
    return draft.pendingSteps().at(row).id.toString(QUuid::WithoutBraces);
}

} // namespace

TEST(StepInputType, RawValuesRoundTripOnlyOnExactText)
{
    EXPECT_EQ(stepInputTypeRawValue(StepInputType::Checkbox), "Complete");
    EXPECT_EQ(stepInputTypeRawValue(StepInputType::InputField), "Write a note");
    EXPECT_EQ(stepInputTypeFromRawValue("Complete"), StepInputType::Checkbox);
    EXPECT_EQ(stepInputTypeFromRawValue("Write a note"), StepInputType::InputField);
    for (const char *raw : {"complete", "write a note", " Complete", "Write a note ", ""})
        EXPECT_FALSE(stepInputTypeFromRawValue(raw).has_value()) << raw;

    EXPECT_EQ(stepInputTypeOfStored(QString("Write a note")), StepInputType::InputField);
    for (const std::optional<QString> &stored :
         {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("Write a Note"),
          std::optional<QString>("Complete")})
        EXPECT_EQ(stepInputTypeOfStored(stored), StepInputType::Checkbox);
    EXPECT_NE(PendingStep().id, PendingStep().id);
}

TEST(AddMilestoneDraft, FrequencyToggleAndPhases)
{
    AddMilestoneDraft draft;
    EXPECT_FALSE(draft.hasFrequency());
    draft.continueToSteps(); // disabled without a frequency
    EXPECT_FALSE(draft.frequencySaved());

    draft.toggleFrequency("Daily");
    draft.toggleFrequency("Weekly");
    EXPECT_EQ(draft.selectedFrequency(), "Weekly");
    draft.toggleFrequency("Weekly");
    EXPECT_FALSE(draft.hasFrequency());

    draft.toggleFrequency("Monthly");
    draft.continueToSteps();
    ASSERT_TRUE(draft.frequencySaved());
    addStep(draft, "Read");
    draft.addPendingStep(); // card left open
    draft.setDraftTitle("Wri");

    // Going back and on again keeps the rows, the card and allows a new frequency.
    draft.backToSchedule();
    EXPECT_FALSE(draft.frequencySaved());
    draft.toggleFrequency("Quarterly");
    draft.continueToSteps();
    EXPECT_EQ(draft.selectedFrequency(), "Quarterly");
    EXPECT_TRUE(draft.addingStep());
    EXPECT_EQ(titles(draft), (QStringList{"Read", "Wri"}));
    EXPECT_EQ(draft.draftTitle(), "Wri");
}

TEST(AddMilestoneDraft, DraftEditsItsOwnRowLive)
{
    AddMilestoneDraft draft;
    QSignalSpy changed(&draft, &QAbstractItemModel::dataChanged);
    draft.addPendingStep();
    EXPECT_TRUE(draft.addingStep());
    EXPECT_EQ(draft.rowCount(), 1);
    EXPECT_FALSE(draft.canConfirmDraft());
    EXPECT_EQ(draft.draftInputType(), "Complete");

    draft.setDraftTitle(" "); // blanks count as a title
    EXPECT_TRUE(draft.canConfirmDraft());
    draft.setDraftInputType("Write a note");
    EXPECT_EQ(draft.data(draft.index(0), AddMilestoneDraft::TitleRole).toString(), " ");
    EXPECT_EQ(draft.data(draft.index(0), AddMilestoneDraft::InputTypeRole).toString(), "Write a note");
    EXPECT_GE(changed.count(), 2); // the row redraws as the card is edited

    draft.confirmPendingStep();
    EXPECT_FALSE(draft.addingStep());
    EXPECT_EQ(draft.rowCount(), 1);
    // With the card closed, nothing edits the confirmed row any more.
    draft.setDraftTitle("changed");
    draft.setDraftInputType("Complete");
    EXPECT_EQ(draft.pendingSteps().at(0).title, " ");
    EXPECT_EQ(draft.pendingSteps().at(0).inputType, StepInputType::InputField);
}

TEST(AddMilestoneDraft, CancelRemovesOnlyTheDraft)
{
    AddMilestoneDraft draft;
    addStep(draft, "A");
    draft.addPendingStep();
    draft.setDraftTitle("B");
    draft.cancelPendingStep();
    EXPECT_EQ(titles(draft), QStringList{"A"});
    EXPECT_FALSE(draft.addingStep());
}

// The fault: with the card open, removing the drafted row used to make the card
// edit the confirmed row above it, and "Cancel" then deleted that row.
TEST(AddMilestoneDraft, RemovingTheDraftRowNeverReachesConfirmedSteps)
{
    AddMilestoneDraft draft;
    addStep(draft, "A");
    addStep(draft, "B");
    draft.addPendingStep();
    draft.setDraftTitle("C");
    draft.removePendingStep(idAt(draft, 2));

    EXPECT_FALSE(draft.addingStep());
    EXPECT_TRUE(draft.draftTitle().isEmpty());
    draft.setDraftTitle("typed after removal");
    draft.setDraftInputType("Write a note");
    draft.cancelPendingStep();
    EXPECT_EQ(titles(draft), (QStringList{"A", "B"}));
    EXPECT_EQ(draft.pendingSteps().at(1).inputType, StepInputType::Checkbox);

    // Removing another row while drafting keeps the draft and its card.
    draft.addPendingStep();
    draft.setDraftTitle("D");
    draft.removePendingStep(idAt(draft, 0));
    EXPECT_TRUE(draft.addingStep());
    EXPECT_EQ(draft.draftTitle(), "D");
    draft.cancelPendingStep();
    EXPECT_EQ(titles(draft), QStringList{"B"});
}

TEST(AddMilestoneDraft, KeptStepsDropEmptyTitlesAndIncludeTheOpenDraft)
{
    struct Case {
        const char *name;
        QString draftTitle; // title typed into a card left open; null = no open card
        QStringList expected;
    };
    const Case cases[] = {
        {"no open card", QString(), {"A", " "}},
        {"open card, empty title", QString(""), {"A", " "}},
        {"open card, with title", QString("C"), {"A", " ", "C"}},
    };
    for (const Case &c : cases) {
        AddMilestoneDraft draft;
        addStep(draft, "A");
        draft.addPendingStep(); // an empty row that was confirmed anyway is impossible; cancel-free draft
        draft.setDraftTitle(" ");
        draft.confirmPendingStep();
        if (!c.draftTitle.isNull()) {
            draft.addPendingStep();
            draft.setDraftTitle(c.draftTitle);
        }
        QStringList kept;
        for (const PendingStep &step : draft.keptSteps())
            kept << step.title;
        EXPECT_EQ(kept, c.expected) << c.name;
    }
}

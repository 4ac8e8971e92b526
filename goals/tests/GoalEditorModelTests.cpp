/*
 * Drives the goal editor as its form would, through setters and saveGoal, then reads the goals
 * back from the in-memory context. A new goal needs only a view model and a title; an edited one
 * needs setGoalToEdit and then loadGoalForEditing before any field is changed, because loading
 * fills the form from the goal. The fixture's editor serves the single-goal tests, while the
 * table-driven ones build a fresh editor per case so that no form state leaks from one to the
 * next.
 */
#include "goals/GoalEditorModel.h"
#include "goals/GoalsViewModel.h"
#include "goals/tests/GoalsFixture.h"

#include <QSignalSpy>

class GoalEditorTest : public GoalsFixture
{
protected:
    GoalEditorTest()
        : vm(&context())
    {
        editor.setViewModel(&vm);
    }

    // Null stands for no goal as well as for several, so a test that asserts a non-null result
    // also proves that exactly one goal exists.
    Goal *onlyGoal()
    {
        const auto goals = context().fetch<Goal>();
        return goals.size() == 1 ? goals.first() : nullptr;
    }

    // Declared before the editor, which keeps a pointer to it: members are destroyed in reverse
    // order, so the view model is still there when the editor goes.
    GoalsViewModel vm;
    GoalEditorModel editor;
};

TEST_F(GoalEditorTest, NewGoalStartsFromTheDefaults)
{
    EXPECT_EQ(editor.headerTitle(), "New Goal");
    EXPECT_EQ(editor.saveTitle(), "Create Goal");
    EXPECT_EQ(editor.category(), "Personal");
    EXPECT_FALSE(editor.isCustomCategory());
    EXPECT_EQ(editor.selectedColorHex(), "#4F46E5");
    EXPECT_EQ(editor.priority(), 2);
    EXPECT_FALSE(editor.hasDeadline());
    // 7,776,000 seconds are 90 days. The clock is pinned, so the comparison can be exact.
    EXPECT_EQ(editor.deadline(), Clock::now().addSecs(7'776'000));
    EXPECT_FALSE(editor.canSave());
    editor.loadGoalForEditing(); // nothing to load
    EXPECT_EQ(editor.title(), "");
}

TEST_F(GoalEditorTest, TitleValidationTrimsSpacesAndTabsButStoresAsTyped)
{
    // The two flags part ways on purpose: `gradient` is true as soon as the title holds any
    // character, `canSave` only when something is left besides spaces and tabs. Three spaces give
    // true and false, and a lone newline passes both.
    struct Case { const char *title; bool canSave; bool gradient; };
    const Case cases[] = {
        {"", false, false}, {"   ", false, true}, {"\t \t", false, true},
        {"  Run  ", true, true}, {"\n", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        editor.setTitle(QString::fromUtf8(c.title));
        EXPECT_EQ(editor.canSave(), c.canSave);
        EXPECT_EQ(!editor.titleIsEmpty(), c.gradient);
    }
    // saveGoal checks the title itself and does not rely on a disabled button to keep a blank one
    // out.
    editor.setTitle("   ");
    EXPECT_FALSE(editor.saveGoal()) << "a blank title cannot be saved";
    EXPECT_EQ(context().count<Goal>(), 0);

    editor.setTitle("  Run  ");
    QSignalSpy finished(&editor, &GoalEditorModel::finished);
    EXPECT_TRUE(editor.saveGoal());
    EXPECT_EQ(finished.count(), 1);
    Goal *g = onlyGoal();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->title(), "  Run  ");
}

TEST_F(GoalEditorTest, CategoryChipsAndCustomText)
{
    // effectiveCategory is what gets stored. An empty custom field falls back to Personal, but
    // text made of spaces counts as typed and is kept untrimmed, as is the trailing space of
    // "Travel ".
    struct Case { const char *name; std::function<void(GoalEditorModel &)> act; QString expected; };
    const Case cases[] = {
        {"default", [](auto &) {}, "Personal"},
        {"suggestion", [](auto &e) { e.chooseSuggestion("Career"); }, "Career"},
        {"custom left empty", [](auto &e) { e.chooseCustom(); }, "Personal"},
        {"custom of spaces", [](auto &e) { e.chooseCustom(); e.setCustomCategory("  "); }, "  "},
        {"custom typed", [](auto &e) { e.chooseCustom(); e.setCustomCategory("Travel "); }, "Travel "},
        {"suggestion after custom clears it",
         [](auto &e) { e.chooseCustom(); e.setCustomCategory("Travel"); e.chooseSuggestion("Health"); },
         "Health"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GoalEditorModel e;
        c.act(e);
        EXPECT_EQ(e.effectiveCategory(), c.expected);
    }
    // The table above sees only the effective category. This sequence shows that choosing a
    // suggestion discards the custom text rather than hiding it until Custom is chosen again.
    GoalEditorModel e;
    e.chooseCustom();
    e.setCustomCategory("Travel");
    e.chooseSuggestion("Health");
    e.chooseCustom();
    EXPECT_EQ(e.customCategory(), "") << "Custom again shows an empty field";
}

TEST_F(GoalEditorTest, CreatingWritesEveryFieldAndAmountTexts)
{
    // An amount that cannot be read keeps Create disabled instead of
    // storing 0; none at all is 0.
    struct Case { const char *text; std::optional<double> stored; };
    // Besides unreadable text, the table pins an upper limit: 1e12 is accepted, while 1e13 and
    // 1e308 are refused although a double can hold them. The empty text is the one case with no
    // number in it that still saves, as 0.
    const Case cases[] = {
        {"5000", 5000}, {"5e3", 5000}, {"", 0}, {"2500.5", 2500.5}, {"1e12", 1e12},
        {"5,000", std::nullopt}, {"1 000", std::nullopt}, {"12,50", std::nullopt}, {" 5000", std::nullopt},
        {"5000 ", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"1e400", std::nullopt},
        {"1e308", std::nullopt}, {"1e13", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        GoalEditorModel e;
        e.setViewModel(&vm);
        e.setTitle("Save");
        // Attached after the title is set, so the signals it counts come from the money toggle and
        // the amount, not from the title making the form valid.
        QSignalSpy canSaveChanged(&e, &GoalEditorModel::canSaveChanged);
        e.setNeedsMoney(true);
        e.setTargetAmountText(QString::fromUtf8(c.text));
        EXPECT_EQ(e.canSave(), c.stored.has_value());
        if (!c.stored) {
            EXPECT_GE(canSaveChanged.count(), 1) << "the button hears of it";
            EXPECT_FALSE(e.saveGoal());
            EXPECT_EQ(context().count<Goal>(), 0);
            // The unreadable text stays in the field; only the toggle changes, and that alone
            // makes the form valid again.
            e.setNeedsMoney(false);
            EXPECT_TRUE(e.canSave()) << "an amount the goal does not need does not hold it back";
            continue;
        }
        ASSERT_TRUE(e.saveGoal());
        const auto goals = context().fetch<Goal>([](const Goal *g) { return g->title() == "Save"; });
        ASSERT_EQ(goals.size(), 1);
        EXPECT_EQ(goals.first()->targetAmount(), *c.stored);
        // The next case expects either no goals at all or exactly one titled "Save", so the goal
        // must go before the loop continues.
        context().deleteObject(goals.first());
    }

    // The loop removed its own goals, so onlyGoal below can find just this one. The values set
    // here differ from the form's defaults, so a field that saveGoal failed to copy would show.
    editor.setTitle("Trip");
    editor.chooseSuggestion("Finance");
    editor.setSelectedColorHex("#E11D48");
    editor.setPriority(3);
    editor.setHasDeadline(true);
    editor.setDeadlineDate(2025, 6, 1);
    editor.setNotes(" ");
    editor.setTargetAmountText("500"); // the toggle is off, the amount is kept
    ASSERT_TRUE(editor.saveGoal());
    Goal *g = onlyGoal();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->id().has_value());
    EXPECT_EQ(g->category(), "Finance");
    EXPECT_EQ(g->colorHex(), "#E11D48");
    EXPECT_EQ(g->priority(), 3);
    EXPECT_EQ(g->deadline()->date(), QDate(2025, 6, 1));
    EXPECT_EQ(g->notes(), " ");
    EXPECT_FALSE(g->needsMoney());
    EXPECT_EQ(g->targetAmount(), 500);
    // The fields from here down have no setter call above; they are the starting values saveGoal
    // gives a new goal.
    EXPECT_EQ(g->createdAt(), Clock::now());
    EXPECT_EQ(g->streak(), 0);
    EXPECT_EQ(g->momentumState(), "coasting");
    EXPECT_FALSE(g->isArchived());
    EXPECT_EQ(g->manualProgress(), 0);
    // No pending changes means saveGoal also saved the context instead of leaving that to the
    // caller.
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(GoalEditorTest, EmptyNotesAreStoredAsNone)
{
    // Notes are never set here. The single space in the test above counts as notes and is stored;
    // only the empty text becomes no value.
    editor.setTitle("x");
    ASSERT_TRUE(editor.saveGoal());
    EXPECT_FALSE(onlyGoal()->notes().has_value());
}

TEST_F(GoalEditorTest, EditingPrefillsTheFormFromTheGoal)
{
    // `setup` alters a goal made by addGoal, and `check` sees the editor after loading. What a
    // case leaves alone keeps the fixture's values, such as category Health and priority 2.
    struct Case {
        const char *name;
        std::function<void(Goal *)> setup;
        std::function<void(const GoalEditorModel &)> check;
    };
    const Case cases[] = {
        {"untitled, uncategorised",
         [](Goal *g) { g->setTitle(std::nullopt); g->setCategory(std::nullopt); g->setColorHex(std::nullopt); },
         [](const auto &e) {
             EXPECT_EQ(e.title(), "Untitled Goal");
             EXPECT_EQ(e.category(), "Personal");
             EXPECT_FALSE(e.isCustomCategory());
             EXPECT_EQ(e.selectedColorHex(), "#4F46E5");
         }},
        {"category outside the suggestions",
         [](Goal *g) { g->setCategory(QStringLiteral("Travel")); },
         [](const auto &e) {
             // A category that is not among the suggestions is opened as custom text, which keeps
             // it visible and editable.
             EXPECT_TRUE(e.isCustomCategory());
             EXPECT_EQ(e.customCategory(), "Travel");
         }},
        {"suggestions compare exactly", [](Goal *g) { g->setCategory(QStringLiteral("career")); },
         [](const auto &e) { EXPECT_TRUE(e.isCustomCategory()); }},
        {"amount 100000", [](Goal *g) { g->setNeedsMoney(true); g->setTargetAmount(100000); },
         [](const auto &e) { EXPECT_TRUE(e.needsMoney()); EXPECT_EQ(e.targetAmountText(), "100000.0"); }},
        {"amount 1e16", [](Goal *g) { g->setTargetAmount(1e16); },
         [](const auto &e) { EXPECT_EQ(e.targetAmountText(), "1e+16"); }},
        {"amount 0", [](Goal *g) { g->setTargetAmount(0); },
         [](const auto &e) { EXPECT_EQ(e.targetAmountText(), ""); }},
        {"priority outside the cases", [](Goal *g) { g->setPriority(0); },
         [](const auto &e) { EXPECT_EQ(e.priority(), 0); }},
        {"deadline", [](Goal *g) { g->setDeadline(QDateTime(QDate(2025, 5, 5), QTime(9, 0))); },
         [](const auto &e) {
             EXPECT_TRUE(e.hasDeadline());
             EXPECT_EQ(e.deadline(), QDateTime(QDate(2025, 5, 5), QTime(9, 0)));
         }},
        {"notes", [](Goal *g) { g->setNotes(QStringLiteral("n")); },
         [](const auto &e) { EXPECT_EQ(e.notes(), "n"); }},
    };
    // Goals of earlier cases stay in the context. They don't interfere, because each editor is
    // given its own goal and nothing here counts them.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Goal *g = addGoal(QStringLiteral("Edit me"), QStringLiteral("Health"));
        c.setup(g);
        GoalEditorModel e;
        e.setViewModel(&vm);
        e.setGoalToEdit(g);
        e.loadGoalForEditing();
        EXPECT_EQ(e.headerTitle(), "Edit Goal");
        EXPECT_EQ(e.saveTitle(), "Save Changes");
        c.check(e);
    }
}

TEST_F(GoalEditorTest, SavingAnEditedGoalWritesBackWithoutTouchingItsHistory)
{
    Goal *g = addGoal(QStringLiteral("Old"), QStringLiteral("Travel"));
    // Priority 0 and the category Travel are outside what the form offers, so they show whether an
    // edit preserves values it could not have produced.
    g->setPriority(0);
    g->setStreak(4);
    g->setManualProgress(0.3);
    g->setNeedsMoney(true);
    g->setTargetAmount(100000);
    g->setDeadline(Clock::now().addDays(3));
    // Saved before editing, so that the clean context checked at the end is the work of saveGoal
    // and the goal is already a stored one.
    ASSERT_TRUE(context().save());
    const auto id = g->id();
    const auto created = g->createdAt();

    editor.setGoalToEdit(g);
    editor.loadGoalForEditing();
    editor.setTitle("New");
    editor.setHasDeadline(false);
    ASSERT_TRUE(editor.saveGoal());

    EXPECT_EQ(g->title(), "New");
    EXPECT_EQ(g->category(), "Travel");
    EXPECT_EQ(g->priority(), 0);
    EXPECT_FALSE(g->deadline().has_value()) << "switching the toggle off removes the deadline";
    // The form shows this amount as the text "100000.0"; saving must still leave the number
    // 100000.
    EXPECT_EQ(g->targetAmount(), 100000);
    EXPECT_EQ(g->id(), id);
    EXPECT_EQ(g->createdAt(), created);
    EXPECT_EQ(g->streak(), 4);
    EXPECT_EQ(g->manualProgress(), 0.3);
    // Still one goal: saving wrote into the existing object and did not create a second.
    EXPECT_EQ(context().count<Goal>(), 1);
    EXPECT_FALSE(context().hasChanges());
}

TEST_F(GoalEditorTest, FailedSaveStillClosesAndKeepsTheGoalPending)
{
    editor.setTitle("Pending");
    // Must come right before saveGoal, since it is the next save of this context that fails.
    context().failNextSaveForTesting();
    QSignalSpy finished(&editor, &GoalEditorModel::finished);
    // True means the form was accepted, not that the store took it. The goal remains in the
    // context as an unsaved change, and count includes it.
    EXPECT_TRUE(editor.saveGoal());
    EXPECT_EQ(finished.count(), 1);
    EXPECT_TRUE(context().hasChanges());
    EXPECT_EQ(context().count<Goal>(), 1);
}

TEST_F(GoalEditorTest, GoalCreatedCarriesTheStoredCategoryAndOnlyForNewGoals)
{
    // Created before the first save so that it is there to receive that save's event.
    AnalyticsRecorder recorder;
    editor.setTitle("A");
    editor.chooseCustom(); // left empty: stored and sent as Personal
    ASSERT_TRUE(editor.saveGoal());

    // The failing save still has to send its event, which is why the Health entry is expected
    // below.
    GoalEditorModel failing;
    failing.setViewModel(&vm);
    failing.setTitle("B");
    failing.chooseSuggestion("Health");
    context().failNextSaveForTesting();
    ASSERT_TRUE(failing.saveGoal());

    // Goal B is in the context as well, although its save failed, so the goal to edit has to be
    // picked by title.
    Goal *g = context().fetch<Goal>([](const Goal *x) { return x->title() == "A"; }).first();
    EXPECT_EQ(g->category(), "Personal");
    GoalEditorModel edit;
    edit.setViewModel(&vm);
    edit.setGoalToEdit(g);
    edit.loadGoalForEditing();
    edit.setTitle("A2");
    ASSERT_TRUE(edit.saveGoal());

    // Three calls to saveGoal, two events: the rename to A2 sends none.
    ASSERT_EQ(recorder.events().size(), 2);
    EXPECT_EQ(recorder.events().at(0).name, "goal_created");
    // Compares the whole parameter map, so an additional parameter would fail the test too.
    EXPECT_EQ(recorder.events().at(0).parameters, (AnalyticsParameters{{"category", "Personal"}}));
    EXPECT_EQ(recorder.events().at(1).parameters, (AnalyticsParameters{{"category", "Health"}}));
}

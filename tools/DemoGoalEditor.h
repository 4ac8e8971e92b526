#pragma once

#include "goals/GoalEditorModel.h"

// The goal the pictures of the goal editor show as typed in.
inline void fillDemoGoalEditor(GoalEditorModel &editor)
{
    editor.setTitle(QStringLiteral("Run a half marathon"));
    editor.chooseCustom();
    editor.setCustomCategory(QStringLiteral("Running"));
    editor.setSelectedColorHex(QStringLiteral("#059669"));
    editor.setPriority(3);
    editor.setHasDeadline(true);
    editor.setNeedsMoney(true);
    editor.setTargetAmountText(QStringLiteral("25000"));
    editor.setNotes(QStringLiteral("Three runs a week, one long run on Sunday."));
}
